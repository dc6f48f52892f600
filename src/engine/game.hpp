#pragma once
// The runtime: instances of kinds living in the current room, stepped in a
// fixed order. One Game is one run of the game; Game::current() is the game
// whose events are running (gameplay's free functions use it).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio.hpp"
#include "engine/collision.hpp"
#include "engine/draw.hpp"
#include "engine/input.hpp"
#include "engine/instance.hpp"
#include "engine/platform.hpp"
#include "engine/random.hpp"
#include "engine/render.hpp"
#include "engine/room.hpp"

namespace engine {

// The game's global state: a struct of its own that lists its fields for the
// dump.
class GlobalState {
 public:
  virtual ~GlobalState() = default;
  virtual void visit_fields(FieldVisitor&) = 0;
};

struct View {
  double x = 0, y = 0;  // top-left corner in room pixels
  double width = 384, height = 216;
};

class Game {
 public:
  struct DrawItem {
    int depth;
    int type;  // 0 background, 1 tiles, 2 instance: layers go behind instances of equal depth
    InstanceId id;
    void* ptr;
    bool front = false;  // a tile layer's second drawing, in front (TileLayerDef::front_alpha)
  };
  Game(Platform& platform, RoomLibrary& rooms, std::uint64_t seed = 1);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  static Game& current();
  static Game* current_or_null();

  // ---- running ----
  // Enters the first room: its instances are created, then the game-start
  // event runs, then the room-start event. Returns false if the room cannot
  // be built (see error()).
  bool start(int room);
  // One step: input, every event in order, drawing, then a pending room change.
  void step();
  std::uint64_t step_count() const { return step_count_; }
  // Steps run in the current room so far; its first frame is drawn at 0.
  // Tile animations play by it, so a room always looks the same at step n.
  std::uint64_t room_step_count() const { return room_steps_; }
  // Ends the game at the end of this step; the game-end event runs first.
  void end_game() { end_requested_ = true; }
  bool ended() const { return ended_; }
  // Skip the world and GUI drawing (the draw events still run).
  void set_present(bool on) { present_ = on; }

  // ---- rooms (changes take effect at the end of the step) ----
  int room() const { return room_; }
  const std::string& room_name() const;
  const RoomDef& room_def() const { return rooms_[room_]; }
  RoomLibrary& rooms() { return rooms_; }
  int room_find(const std::string& name) const { return rooms_.find(name); }
  bool room_exists(int r) const { return r >= 0 && r < rooms_.size(); }
  int room_next(int r) const { return rooms_.next(r); }
  int room_previous(int r) const { return rooms_.previous(r); }
  void room_goto(int r);
  void room_goto(const std::string& name);
  void room_goto_next();
  void room_restart();
  int room_width() const { return room_width_; }
  int room_height() const { return room_height_; }
  double room_speed() const { return room_speed_; }
  void set_room_speed(double s) { room_speed_ = s; }
  bool room_change_pending() const { return pending_room_ >= 0; }
  // Carries out a pending room change now instead of at the end of a step
  // (headless runs that go straight to a room).
  void enter_pending_room();

  // ---- instances ----
  Instance* create(KindId kind, double x, double y);
  template <class T>
  T* create(double x, double y) {
    return static_cast<T*>(create(kind_of<T>(), x, y));
  }
  Instance* find(InstanceId id) const;
  template <class T>
  T* find(InstanceId id) const {
    Instance* i = find(id);
    return i && i->is<T>() ? static_cast<T*>(i) : nullptr;
  }
  // Active, living instances of the kind and its descendants, by id. The list
  // is a copy: creating or destroying during a loop over it is safe.
  std::vector<Instance*> all(KindId kind) const;
  template <class T>
  std::vector<T*> all() const {
    std::vector<T*> out;
    for (Instance* i : all(kind_of<T>())) out.push_back(static_cast<T*>(i));
    return out;
  }
  Instance* first(KindId kind) const;
  template <class T>
  T* first() const {
    return static_cast<T*>(first(kind_of<T>()));
  }
  int count(KindId kind) const;
  template <class T>
  int count() const {
    return count(kind_of<T>());
  }
  template <class T>
  bool exists() const {
    return first(kind_of<T>()) != nullptr;
  }
  Instance* nearest(KindId kind, double x, double y) const;
  int instance_total() const;
  // Every living instance, active or not, by id.
  std::vector<Instance*> all_instances() const;

  // ---- activation ----
  void deactivate(Instance* i);
  void activate(Instance* i);
  void deactivate_kind(KindId kind);
  void activate_kind(KindId kind);
  // Deactivates every instance but the listed ones.
  void deactivate_all_except(const std::vector<Instance*>& keep);
  void activate_all();

  // ---- collision, on behalf of a caller (which is never counted itself) ----
  bool overlap(const Instance& who, double x, double y, KindId kind) const;
  Instance* first_overlap(const Instance& who, double x, double y, KindId kind) const;
  std::vector<Instance*> overlaps(const Instance& who, double x, double y, KindId kind) const;
  Instance* at_point(double px, double py, KindId kind) const;
  // Instances whose masks cover a room pixel (i, j) with x1 <= i <= x2 and
  // y1 <= j <= y2.
  Instance* in_rectangle(double x1, double y1, double x2, double y2, KindId kind,
                         const Instance* notme) const;

  // ---- view, GUI, window ----
  View& view() { return view_; }
  const View& view() const { return view_; }
  double gui_width() const { return gui_width_; }
  double gui_height() const { return gui_height_; }
  void set_gui_size(double w, double h);
  // Size of the world drawing surface in room pixels (one pixel each).
  void set_world_size(double w, double h);
  double world_width() const { return world_width_; }
  double world_height() const { return world_height_; }
  SurfaceId world_surface() const { return world_surface_; }
  SurfaceId gui_surface() const { return gui_surface_; }
  // A copy of the last finished world frame (made on request).
  SurfaceId last_frame_copy();

  // ---- layers and paths of the current room ----
  BackgroundLayer* background(std::string_view name);
  std::vector<BackgroundLayer>& backgrounds() { return backgrounds_; }
  TileLayer* tile_layer(std::string_view name);
  const Path* path(std::string_view name) const;
  const Path* path(int index) const;

  DrawState& draw_state() { return draw_state_; }

  // ---- services ----
  Platform& platform() { return platform_; }
  Renderer& renderer() { return platform_.renderer(); }
  Audio& audio() { return platform_.audio(); }
  Input& input() { return input_; }
  const Input& input() const { return input_; }
  Random& random() { return random_; }

  // ---- messages: message boxes and debug lines, in order ----
  void message_box(const std::string& text);
  void debug_message(const std::string& text);
  const std::vector<std::string>& messages() const { return messages_; }
  // Headless runs keep every message for their dump; the game only passes them
  // on, so a long session does not pile them up.
  void set_keep_messages(bool on) { keep_messages_ = on; }
  // A fault in data (room, asset) that a headless run reports with exit code 2.
  void report_error(const std::string& text);
  const std::string& error() const { return error_; }

  // ---- the game's own global state ----
  void set_state(std::unique_ptr<GlobalState> s) { state_ = std::move(s); }
  GlobalState* state() const { return state_.get(); }

  // ---- used by Instance ----
  void destroy(Instance* i);

 private:
  friend class Instance;
  Instance* spawn(KindId kind, double x, double y, const InstanceDef* def);
  bool build_room(int r);
  void change_room();
  void leave_room();
  void flush();
  template <class F>
  void each_active(F&& f);
  void run_pass(std::uint32_t bit, void (Instance::*event)());
  void run_timers();
  void run_motion();
  void run_animation();
  void run_outside();
  void run_taps();
  void run_key_presses();
  void draw_frame();
  void draw_background(const BackgroundLayer& b);
  void draw_tiles(const TileLayer& t, bool front);
  void build_tilesets(const RoomDef& def);
  void advance_tile_animations();
  void ensure_kind_slots();
  std::vector<Instance*>& scratch();
  enum class Find { any, first, all };
  template <class Pred>
  Instance* search(const Instance* who, const PixelBox& box, KindId kind, Find mode, Pred&& hit,
                   std::vector<Instance*>* all = nullptr) const;
  void apply_properties(Instance& inst, const InstanceDef& def);

  Platform& platform_;
  RoomLibrary& rooms_;
  Input input_;
  Random random_;
  std::unique_ptr<GlobalState> state_;

  std::vector<std::unique_ptr<Instance>> instances_;  // creation order
  std::unordered_map<InstanceId, Instance*> by_id_;
  std::vector<std::vector<Instance*>> by_kind_;  // exact kind, creation order
  std::vector<Instance*> update_;                // dynamic instances by (order, id)
  std::vector<std::vector<Instance*>> scratch_;  // pass snapshots, by nesting
  int pass_depth_ = 0;
  mutable StaticGrid grid_;
  struct StaticDrawn {
    Instance* inst;
    double left, top, right, bottom;  // where its sprite is drawn; statics never move
  };
  std::vector<StaticDrawn> static_drawn_;  // static instances visible at creation
  std::vector<DrawItem> draw_items_;       // static instances visible at creation
  InstanceId next_id_ = 100000;
  bool any_destroyed_ = false;

  int room_ = -1;
  int pending_room_ = -1;
  bool first_room_ = true;
  bool end_requested_ = false;
  bool ended_ = false;
  bool present_ = true;
  int room_width_ = 384, room_height_ = 216;
  double room_speed_ = 60;
  std::uint64_t step_count_ = 0;
  std::uint64_t room_steps_ = 0;
  std::vector<BackgroundLayer> backgrounds_;
  std::vector<TileLayer> tile_layers_;

  View view_;
  double gui_width_ = 384, gui_height_ = 216;
  double world_width_ = 384, world_height_ = 216;
  SurfaceId world_surface_ = kNoSurface;
  SurfaceId gui_surface_ = kNoSurface;
  SurfaceId frame_copy_ = kNoSurface;

  DrawState draw_state_;
  // The current room's tilesets as drawn: the picture, and the animated
  // tiles with the tile each shows this frame. A tile that does not animate
  // costs one look-up when drawn and nothing per step.
  struct TilesetRun {
    Sprite sprite;
    struct Animation {
      std::vector<int> tiles;
      std::vector<std::uint64_t> ends;  // the step at which each frame ends, from 0
      int shown = 0;                    // the tile shown this frame
    };
    std::vector<int> animation_of;  // per tile: its animation, or -1
    std::vector<Animation> animations;
  };
  std::vector<TilesetRun> tilesets_;
  std::vector<std::string> messages_;
  bool keep_messages_ = true;
  std::string error_;
  Game* previous_current_ = nullptr;
};

// Makes a game current outside its own steps (tests, tools).
class CurrentGameScope {
 public:
  explicit CurrentGameScope(Game& g);
  ~CurrentGameScope();

 private:
  Game* saved_;
};

// ---- Instance templates that need the Game ----

template <class T>
bool Instance::is() const {
  return Kinds::registry().is_a(kind_, kind_of<T>());
}

template <class T>
T* Instance::as() {
  return is<T>() ? static_cast<T*>(this) : nullptr;
}

template <class T>
T* Instance::instance_create(double px, double py) {
  return game_->create<T>(px, py);
}

template <class T>
T* Instance::instance_create_depth(double px, double py, int d) {
  T* t = game_->create<T>(px, py);
  t->depth = d;
  return t;
}

template <class T>
bool Instance::place_meeting(double px, double py) const {
  return game_->overlap(*this, px, py, kind_of<T>());
}

template <class T>
T* Instance::instance_place(double px, double py) const {
  return static_cast<T*>(game_->first_overlap(*this, px, py, kind_of<T>()));
}

// ---- free functions for gameplay code, on the current game ----

template <class T>
bool instance_exists() {
  return Game::current().exists<T>();
}
template <class T>
int instance_number() {
  return Game::current().count<T>();
}
template <class T>
T* instance_first() {
  return Game::current().first<T>();
}
template <class T>
std::vector<T*> instances_of() {
  return Game::current().all<T>();
}
template <class T>
T* instance_position(double px, double py) {
  return static_cast<T*>(Game::current().at_point(px, py, kind_of<T>()));
}
template <class T>
bool position_meeting(double px, double py) {
  return Game::current().at_point(px, py, kind_of<T>()) != nullptr;
}
template <class T>
T* collision_rectangle(double x1, double y1, double x2, double y2,
                       const Instance* notme = nullptr) {
  return static_cast<T*>(Game::current().in_rectangle(x1, y1, x2, y2, kind_of<T>(), notme));
}

double random_range(double lo, double hi);
int irandom(int n);
int irandom_range(int lo, int hi);
template <class T>
T choose(std::initializer_list<T> values) {
  return Game::current().random().choose(values);
}
void randomize();

}  // namespace engine
