#pragma once
// Sprites made in code with the shapes of the game's own art, and the check
// that the built art still has them, so that the positions and timings of a
// scenario test are the real game's.
#include <vector>

namespace testing_support {

struct SpriteShape {
  const char* name;
  int width, height, xorigin, yorigin, frames;
  double speed;
  int bbox_left, bbox_top, bbox_right, bbox_bottom;  // right and bottom exclusive
  bool collides = true;                              // the box matters; an effect's is never asked
};

// Adds every shape as a block sprite with its box.
void add_shaped_sprites(const std::vector<SpriteShape>& shapes);

// The built art has every shape: its size, origin and frames, its animation
// speed, its box where it collides, and something to see on every frame.
void expect_built_shapes(const std::vector<SpriteShape>& shapes);

}  // namespace testing_support
