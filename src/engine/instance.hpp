#pragma once
// The instance: one live game object. Every kind derives from Instance (or
// from a kind that does) and overrides the events it handles. Scripts that run
// "on behalf of the caller" are member functions, so gameplay code reads like
// the design: place_meeting<oParSolid>(x, y + 2), instance_create<obj_splash>(x, y).
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets.hpp"
#include "engine/fields.hpp"
#include "engine/input.hpp"
#include "engine/kind.hpp"
#include "engine/types.hpp"

namespace engine {

class Game;

inline constexpr int kTimers = 12;

class Instance {
 public:
  Instance();
  virtual ~Instance() = default;
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  // ---- common fields ----
  double x = 0, y = 0;
  double xprevious = 0, yprevious = 0;  // position at the start of the step
  double xstart = 0, ystart = 0;        // position at creation
  Sprite sprite_index;
  double image_index = 0;  // frame, fractional while animating
  double image_speed = 1;  // frames per step; starts at the sprite's own speed
  double image_xscale = 1, image_yscale = 1;
  double image_angle = 0;  // degrees, counterclockwise
  double image_alpha = 1;
  Color image_blend = c_white;
  bool visible = true;
  int depth = 0;                   // larger is drawn first (further back)
  bool persistent = false;         // carried across room changes
  Sprite mask_index;               // collision mask; none: the sprite's own
  std::array<int, kTimers> timer;  // steps left; -1 idle
  double hspeed = 0, vspeed = 0;   // built-in motion, applied after the step

  // ---- events (override the ones a kind handles) ----
  virtual void create() {}
  virtual void destroy() {}
  virtual void early_step() {}
  virtual void step() {}
  virtual void late_step() {}
  virtual void draw() { draw_self(); }
  virtual void draw_gui() {}
  virtual void room_start() {}
  virtual void room_end() {}
  virtual void game_start() {}
  virtual void game_end() {}
  virtual void animation_end() {}
  virtual void outside_room() {}
  virtual void outside_view() {}
  virtual void tap() {}
  virtual void key_press(Key) {}
  virtual void timer_event(int) {}
  // Numbered handlers 0..15, run by other code by number; unknown ones are ignored.
  virtual void handler(int) {}
  // The kind's design-named fields (GEM_FIELDS).
  virtual void visit_fields(FieldVisitor&) {}

  // ---- identity ----
  InstanceId id() const { return id_; }
  KindId kind() const { return kind_; }
  const std::string& kind_name() const;
  bool exists() const { return alive_; }
  bool active() const { return active_ && alive_; }
  template <class T>
  bool is() const;
  template <class T>
  T* as();
  Game& game() const { return *game_; }

  // ---- life ----
  void instance_destroy();
  template <class T>
  T* instance_create(double x, double y);
  template <class T>
  T* instance_create_depth(double x, double y, int depth);

  // ---- built-in motion ----
  double speed() const;
  double direction() const;
  void motion_set(double direction, double speed);
  void set_speed(double s) { motion_set(direction(), s); }
  void set_direction(double d) { motion_set(d, speed()); }

  // ---- collision (the caller's mask placed at (px, py)) ----
  template <class T>
  bool place_meeting(double px, double py) const;
  bool place_meeting(double px, double py, KindId kind) const;
  bool place_meeting(double px, double py, const Instance* other) const;
  template <class T>
  T* instance_place(double px, double py) const;
  Instance* instance_place(double px, double py, KindId kind) const;
  // Every instance of the kind that the caller at (px, py) overlaps, by id.
  std::vector<Instance*> instance_place_list(double px, double py, KindId kind) const;
  // Does the mask at its own position cover the point?
  bool covers_point(double px, double py) const;
  // The covered room pixels, both ends included (like the design's bounding
  // box edges). Empty masks give left > right.
  int bbox_left() const;
  int bbox_right() const;
  int bbox_top() const;
  int bbox_bottom() const;

  // ---- sprite ----
  const SpriteData* sprite_data() const { return sprite_info(sprite_index); }
  int image_number() const;
  int sprite_width() const;
  int sprite_height() const;
  int sprite_xoffset() const;
  int sprite_yoffset() const;
  void draw_self();

 private:
  friend class Game;
  friend class StaticGrid;
  Game* game_;
  InstanceId id_ = kNoone;
  KindId kind_ = kNoKind;
  const KindInfo* info_ = nullptr;
  bool alive_ = true;
  bool active_ = true;
  bool created_ = false;
  bool was_outside_room_ = false;
  bool was_outside_view_ = false;
};

// ---- kind registration (needs the complete Instance) ----

template <class T>
constexpr std::uint32_t kind_events() {
  using I = Instance;
  std::uint32_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::create), void (I::*)()>) m |= ev_create;
  if constexpr (!std::is_same_v<decltype(&T::destroy), void (I::*)()>) m |= ev_destroy;
  if constexpr (!std::is_same_v<decltype(&T::early_step), void (I::*)()>) m |= ev_early_step;
  if constexpr (!std::is_same_v<decltype(&T::step), void (I::*)()>) m |= ev_step;
  if constexpr (!std::is_same_v<decltype(&T::late_step), void (I::*)()>) m |= ev_late_step;
  if constexpr (!std::is_same_v<decltype(&T::draw), void (I::*)()>) m |= ev_draw;
  if constexpr (!std::is_same_v<decltype(&T::draw_gui), void (I::*)()>) m |= ev_draw_gui;
  if constexpr (!std::is_same_v<decltype(&T::room_start), void (I::*)()>) m |= ev_room_start;
  if constexpr (!std::is_same_v<decltype(&T::room_end), void (I::*)()>) m |= ev_room_end;
  if constexpr (!std::is_same_v<decltype(&T::game_start), void (I::*)()>) m |= ev_game_start;
  if constexpr (!std::is_same_v<decltype(&T::game_end), void (I::*)()>) m |= ev_game_end;
  if constexpr (!std::is_same_v<decltype(&T::animation_end), void (I::*)()>) m |= ev_animation_end;
  if constexpr (!std::is_same_v<decltype(&T::outside_room), void (I::*)()>) m |= ev_outside_room;
  if constexpr (!std::is_same_v<decltype(&T::outside_view), void (I::*)()>) m |= ev_outside_view;
  if constexpr (!std::is_same_v<decltype(&T::tap), void (I::*)()>) m |= ev_tap;
  if constexpr (!std::is_same_v<decltype(&T::key_press), void (I::*)(Key)>) m |= ev_key_press;
  if constexpr (!std::is_same_v<decltype(&T::timer_event), void (I::*)(int)>) m |= ev_timer;
  if constexpr (!std::is_same_v<decltype(&T::handler), void (I::*)(int)>) m |= ev_handler;
  return m;
}

template <class T>
KindId Kinds::add() {
  static_assert(std::is_base_of_v<Instance, T>, "a kind derives from engine::Instance");
  static_assert(std::is_same_v<typename T::KindSelf, T>, "the kind lacks its GEM_KIND line");
  if (kind_id_v<T> != kNoKind) return kind_id_v<T>;
  KindInfo info;
  info.name = T::kKindName;
  using P = typename T::Parent;
  if constexpr (requires {
                  P::kKindName;
                  typename P::KindSelf;
                }) {
    if constexpr (std::is_same_v<typename P::KindSelf, P>) info.parent = add<P>();
  }
  info.make = [] { return std::unique_ptr<Instance>(new T()); };
  info.events = kind_events<T>();
  if constexpr (requires { T::kUpdateOrder; }) info.update_order = T::kUpdateOrder;
  if constexpr (requires { T::kStatic; }) {
    info.is_static = T::kStatic;
    if (info.is_static && (info.events & ~ev_draw) != 0)
      throw std::logic_error(std::string("static kind ") + T::kKindName + " handles events");
  }
  kind_id_v<T> = add_info(std::move(info));
  return kind_id_v<T>;
}

}  // namespace engine
