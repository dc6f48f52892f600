/*
 * Stands in for the game's art with solid blocks of the same measurements, and checks those
 * measurements against the built assets. Both functions take the same list of shapes, so a test
 * that positions things by the blocks can also prove that the real sprites still agree.
 */
#include "support/sprite_shapes.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/assets.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "support/fixture.hpp"

namespace testing_support {

void add_shaped_sprites(const std::vector<SpriteShape>& shapes) {
  for (const SpriteShape& s : shapes)
    block_sprite(s.name, s.width, s.height, s.xorigin, s.yorigin, s.frames, s.speed,
                 {s.bbox_left, s.bbox_top, s.bbox_right, s.bbox_bottom});
}

void expect_built_shapes(const std::vector<SpriteShape>& shapes) {
  // A separate set of assets, so the built art does not mix with the blocks in the shared one.
  engine::Assets built;
  std::string error;
  ASSERT_TRUE(built.load(GEMLASH_DEFAULT_ASSETS, platform::decode_image, error)) << error;
  for (const SpriteShape& want : shapes) {
    SCOPED_TRACE(want.name);
    const engine::Sprite s = built.sprite(want.name);
    ASSERT_TRUE(s);
    const engine::SpriteData& d = built.sprite_data(s);
    EXPECT_EQ(
        (std::array<int, 5>{d.width, d.height, d.xorigin, d.yorigin, d.frames}),
        (std::array<int, 5>{want.width, want.height, want.xorigin, want.yorigin, want.frames}));
    EXPECT_DOUBLE_EQ(d.speed, want.speed);
    if (want.collides) {
      EXPECT_EQ(
          (std::array<int, 4>{d.bbox_left, d.bbox_top, d.bbox_right, d.bbox_bottom}),
          (std::array<int, 4>{want.bbox_left, want.bbox_top, want.bbox_right, want.bbox_bottom}));
    }
    const engine::Image& img = built.image(d.image);
    for (int f = 0; f < d.frames; ++f) {
      int opaque = 0;
      for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x) opaque += img.alpha(f * d.width + x, y) > 0;
      EXPECT_GT(opaque, 0) << "frame " << f;
    }
  }
}

}  // namespace testing_support
