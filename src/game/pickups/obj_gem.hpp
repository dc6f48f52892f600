#pragma once
// A gem: the currency. It pops out of a defeated enemy's puff, falls, slides
// to a stop, rides belts, and is taken by touch. A small gem is worth 1, a big
// one 5 and a piece of health; every 100 gems become a life. It lives 10
// seconds: steady for 5, blinking slowly for 3 and quickly for 2. A gem the
// room places (one there when the room starts) hangs where it is and lasts,
// tracing the route and paying for detours.
#include "game/core/object.hpp"

namespace gemlash {

class obj_gem : public Object {
  GEM_KIND(obj_gem, Object)
 public:
  // ---- worth ----
  static constexpr double kSmallWorth = 1, kBigWorth = 5;
  static constexpr double kGemsPerLife = 100;
  static constexpr double kMaxLives = 99;
  static constexpr double kMaxLife = 5;
  // ---- motion, pixels per step ----
  static constexpr double kFall = 8, kGrav = 1;
  static constexpr double kWaterFall = 2, kWaterGrav = 0.5;
  static constexpr double kSandFall = 1, kSandGrav = 1;
  static constexpr double kBeltSpeed = 2;  // whatever the belt's own speed
  static constexpr double kFriction = 0.1;
  // ---- lifetime, in seconds of the room's frame rate ----
  static constexpr double kDuration = 10, kSlowBlinkFrom = 5, kFastBlinkFrom = 8;
  static constexpr double kSlowBlink = 0.3, kFastBlink = 0.1;

  double vx = 0, vy = 0;
  double vyMax = kFall;
  double grav = kGrav;
  int onGround = 0;
  double duration = 0, slow_blink = 0, fast_blink = 0;

  obj_gem();
  void create() override;
  void room_start() override;
  void step() override;
  void timer_event(int n) override;
  GEM_FIELDS(vx, vy, vyMax, grav, onGround, duration, slow_blink, fast_blink)

  bool is_big() const;

 private:
  void medium();
  void step_vertical();
  void collect();

  bool placed_ = false;
};

}  // namespace gemlash
