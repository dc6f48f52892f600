// The enemies' art as the build wrote it has the shapes the scenario tests
// assume: frame counts decide how long a charge or a roll lasts and when the
// spiky's shell is open; the box decides where a walker stands and turns.
#include <gtest/gtest.h>

#include "enemies/enemy_fixture.hpp"
#include "engine/assets.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace enemy_test {
namespace {

TEST(EnemyArt, BuiltSpritesHaveTheShapesTheTestsUse) {
  engine::Assets built;
  std::string error;
  ASSERT_TRUE(built.load(GEMLASH_DEFAULT_ASSETS, platform::decode_image, error)) << error;
  for (const SpriteShape& want : enemy_sprite_shapes()) {
    SCOPED_TRACE(want.name);
    const engine::Sprite s = built.sprite(want.name);
    ASSERT_TRUE(s);
    const engine::SpriteData& d = built.sprite_data(s);
    EXPECT_EQ(
        (std::array<int, 5>{d.width, d.height, d.xorigin, d.yorigin, d.frames}),
        (std::array<int, 5>{want.width, want.height, want.xorigin, want.yorigin, want.frames}));
    if (want.collides) {
      EXPECT_EQ(
          (std::array<int, 4>{d.bbox_left, d.bbox_top, d.bbox_right, d.bbox_bottom}),
          (std::array<int, 4>{want.bbox_left, want.bbox_top, want.bbox_right, want.bbox_bottom}));
    }
    // Every frame shows something.
    const engine::Image& img = built.image(d.image);
    for (int f = 0; f < d.frames; ++f) {
      int opaque = 0;
      for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x) opaque += img.alpha(f * d.width + x, y) > 0;
      EXPECT_GT(opaque, 0) << "frame " << f;
    }
  }
}

}  // namespace
}  // namespace enemy_test
