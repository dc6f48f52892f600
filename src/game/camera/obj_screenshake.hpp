#pragma once
// Shakes the view for 30 steps, from anywhere it is created: each step it
// pushes the view by up to `shake` pixels each way, and the push decays by a
// fifth every step (8 pixels down to about 0.9 after ten).
#include "game/core/object.hpp"

namespace gemlash {

class obj_screenshake : public Object {
  GEM_KIND(obj_screenshake, Object)
 public:
  static constexpr int kShakeSteps = 30;
  static constexpr double kDecay = 0.8;

  double shake = 8;
  GEM_FIELDS(shake)
  void step() override;

 private:
  int steps_left_ = kShakeSteps;
};

}  // namespace gemlash
