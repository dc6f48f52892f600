#pragma once
// Screen transitions. Each is carried across the room change it causes
// (persistent) and removes itself after its second half.
#include <string>

#include "game/core/object.hpp"

namespace gemlash {

// The circular wipe of a door: a black disc grows from the centre until the
// screen is covered (14 steps), the room changes on the 15th, then a hole grows
// out of the black (as long again).
class sys_transition : public Object {
  GEM_KIND(sys_transition, Object)
 public:
  static constexpr double kCoverFraction = 0.9;  // of the width: covers every GUI shape

  double time = 30;  // nominal length in steps
  double width = 0, height = 0;
  double rad_cover = 0, rad_subtract = 0;
  int subtracting = 0;
  engine::SurfaceId surface = engine::kNoSurface;
  std::string next_room;  // set by a door that names its room; "": the next in the order

  sys_transition() { persistent = true; }
  ~sys_transition() override;
  void create() override;
  void step() override;
  void draw_gui() override;
  void handler(int n) override;
  GEM_FIELDS(time, width, height, rad_cover, rad_subtract, subtracting, next_room)

 protected:
  // What happens once the screen is covered.
  virtual void covered() { handler(0); }

 private:
  void make_surface();
};

// The same wipe after a pause of 3 seconds, ending in a fixed room with the
// heads-up display gone.
class sys_map_transition : public sys_transition {
  GEM_KIND(sys_map_transition, sys_transition)
 public:
  static constexpr double kDelaySeconds = 3;
  int delay = 0;
  void create() override;
  void step() override;
  void draw_gui() override;
  void timer_event(int n) override;
  GEM_FIELDS(delay)

 protected:
  void covered() override;
  virtual const char* destination() const { return "rm_map"; }
};

class sys_ending_transition : public sys_map_transition {
  GEM_KIND(sys_ending_transition, sys_map_transition)

 protected:
  const char* destination() const override { return "rm_ending_cinematic"; }
};

// Fade to black (13 steps), the next room, and back (13 steps).
class obj_fade : public Object {
  GEM_KIND(obj_fade, Object)
 public:
  static constexpr double kSpeed = 0.08;
  double a = 0;
  double fade = 1;
  obj_fade() { persistent = true; }
  void create() override;
  void draw_gui() override;
  GEM_FIELDS(a, fade)
};

// Fade to black (20 steps), the room in `destination`, and back (20 steps).
class obj_custom_room_transition : public Object {
  GEM_KIND(obj_custom_room_transition, Object)
 public:
  std::string destination;
  double fade_alpha = 0;
  double fade_speed = 0.05;
  obj_custom_room_transition();
  void create() override;
  void room_start() override;
  void timer_event(int n) override;
  void draw_gui() override;
  GEM_FIELDS(destination, fade_alpha, fade_speed)
};

// A black cover over the whole GUI layer at the given opacity.
void cover_gui(engine::Game& game, double alpha);
// Removes the heads-up display and every gem and lives counter.
void remove_heads_up_display(engine::Game& game);
// Adds to an opacity and keeps it in 0..1; values within a hair of an end are
// that end, so twenty steps of 0.05 reach 0 and 1 exactly.
double step_opacity(double a, double delta);

}  // namespace gemlash
