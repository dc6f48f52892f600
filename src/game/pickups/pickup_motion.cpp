#include "game/pickups/pickup_motion.hpp"

#include "game/level/terrain.hpp"

namespace gemlash {

void step_horizontal(Object& self, double& vx) {
  const double s = engine::sign(vx);
  for (int i = engine::pixel_steps(vx); i > 0; --i) {
    const double ahead = self.x + s;
    if (self.place_meeting<oParSolid>(ahead, self.y) &&
        !self.place_meeting<oParSolid>(ahead, self.y - 1))
      self.y -= 1;  // a one-pixel rise or a 45-degree slope
    if (self.place_meeting<oParSolid>(ahead, self.y)) {
      vx = -vx;  // a wall
      return;
    }
    if (!self.place_meeting<oParSolid>(ahead, self.y + 1) &&
        self.place_meeting<oParSolid>(ahead, self.y + 2))
      self.y += 1;  // down along a descending slope
    self.x = ahead;
  }
}

}  // namespace gemlash
