// The enemies' art as the build wrote it has the shapes the scenario tests
// assume: frame counts decide how long a charge or a roll lasts and when the
// spiky's shell is open; the box decides where a walker stands and turns.
#include <gtest/gtest.h>

#include "enemies/enemy_fixture.hpp"

namespace enemy_test {
namespace {

TEST(EnemyArt, BuiltSpritesHaveTheShapesTheTestsUse) {
  testing_support::expect_built_shapes(enemy_sprite_shapes());
}

}  // namespace
}  // namespace enemy_test
