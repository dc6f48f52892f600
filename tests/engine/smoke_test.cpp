/*
 * Checks that a half rounds upward: -0.5 gives 0, not -1.
 */
#include <gtest/gtest.h>

#include "engine/math.hpp"

TEST(Math, HalfRoundsUp) { EXPECT_EQ(engine::round_half_up(-0.5), 0); }
