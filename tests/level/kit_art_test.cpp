// The kit's art as the build wrote it has the shapes the scenario tests
// assume: where a platform's top is, how tall it is for its chain test, where
// a chain's links run, how many frames an animation has.
#include <gtest/gtest.h>

#include "engine/assets.hpp"
#include "level/kit_fixture.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace kit_test {
namespace {

TEST(KitArt, BuiltSpritesHaveTheShapesTheTestsUse) {
  engine::Assets built;
  std::string error;
  ASSERT_TRUE(built.load(GEMLASH_DEFAULT_ASSETS, platform::decode_image, error)) << error;
  for (const KitShape& want : kit_sprite_shapes()) {
    SCOPED_TRACE(want.name);
    const engine::Sprite s = built.sprite(want.name);
    ASSERT_TRUE(s);
    const engine::SpriteData& d = built.sprite_data(s);
    EXPECT_EQ(
        (std::array<int, 5>{d.width, d.height, d.xorigin, d.yorigin, d.frames}),
        (std::array<int, 5>{want.width, want.height, want.xorigin, want.yorigin, want.frames}));
    EXPECT_EQ(
        (std::array<int, 4>{d.bbox_left, d.bbox_top, d.bbox_right, d.bbox_bottom}),
        (std::array<int, 4>{want.bbox_left, want.bbox_top, want.bbox_right, want.bbox_bottom}));
    EXPECT_DOUBLE_EQ(d.speed, want.speed);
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
}  // namespace kit_test
