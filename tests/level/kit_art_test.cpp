// The kit's art as the build wrote it has the shapes the scenario tests
// assume: where a platform's top is, how tall it is for its chain test, where
// a chain's links run, how many frames an animation has.
#include <gtest/gtest.h>

#include "level/kit_fixture.hpp"

namespace kit_test {
namespace {

TEST(KitArt, BuiltSpritesHaveTheShapesTheTestsUse) {
  testing_support::expect_built_shapes(kit_sprite_shapes());
}

}  // namespace
}  // namespace kit_test
