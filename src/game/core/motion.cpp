/*
 * Steps values and angles toward targets and tests overlaps for ground and kinds.
 */
#include <cmath>

#include "game/core/object.hpp"
#include "game/level/terrain.hpp"

namespace gemlash {

double Approach(double value, double target, double amount) {
  if (value < target) return std::min(value + amount, target);
  return std::max(value - amount, target);
}

double cycle(double value, double low, double high) {
  const double r = std::fmod(value - low, high - low);  // keeps the sign of its left operand
  // A negative remainder wraps from the top: -340 in -180..180 leaves -160, giving 20.
  return r < 0 ? r + high : r + low;
}

double angle_rotate(double angle, double target, double step) {
  const double diff = cycle(target - angle, -180, 180);
  // From 350 to 10 by 5 the short way gives 355; the sum itself is not wrapped.
  return angle + std::clamp(diff, -step, step);
}

bool Object::OnGround() const {
  // The last test keeps a body still passing through a one-way platform from counting as grounded.
  return place_meeting<oParSolid>(x, y + 2) ||
         (place_meeting<oParJumpThru>(x, y + 2) && !place_meeting<oParJumpThru>(x, y));
}

bool Object::PlaceMeetingException(double px, double py, KindId kind,
                                   const engine::Instance* exception) const {
  for (engine::Instance* i : instance_place_list(px, py, kind))
    if (i != exception) return true;
  return false;
}

}  // namespace gemlash
