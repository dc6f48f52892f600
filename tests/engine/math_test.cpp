// The two numeric rules every moving thing shares.
#include <gtest/gtest.h>

#include <limits>

#include "engine/math.hpp"
#include "engine/random.hpp"

using namespace engine;

// Checks the numeric helpers and the random source against tables of inputs with exact results.
// Rounding sends exact halves upward, pixel_steps() turns a speed into a limited count of moves,
// and to_pixel() turns a double into a limited int. The tests share no state.
TEST(Rules, AnExactHalfRoundsUpEverywhere) {
  struct Case {
    double v, want;
  } cases[] = {{0.5, 1},   {1.5, 2},     {2.5, 3},  {-0.5, 0},
               {-1.5, -1}, {100.5, 101}, {0.49, 0}, {-0.51, -1}};
  for (auto c : cases) EXPECT_EQ(round_half_up(c.v), c.want) << c.v;
}

// The sign is dropped before rounding: -2.5 gives 3, as 2.5 does, whereas rounding -2.5 upward
// first would give -2. Movement is therefore the same length both ways.
TEST(Rules, ASpeedMovesItsRoundedMagnitudeInPixels) {
  struct Case {
    double v;
    int moves;
  } cases[] = {{0, 0},
               {0.25, 0},
               {0.5, 1},
               {-0.5, 1},
               {0.8, 1},
               {1.5, 2},
               {2.5, 3},
               {-2.5, 3},
               {3, 3},
               {-10, 10},
               // A wild speed (a room's setting, a fault) cannot stall the step.
               {4096, kMaxPixelSteps},
               {1e300, kMaxPixelSteps},
               {-1e300, kMaxPixelSteps},
               {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (auto c : cases) EXPECT_EQ(pixel_steps(c.v), c.moves) << c.v;
}

// Fractions are cut toward zero, so -12.9 gives -12, not -13. Converting a double that does not
// fit an int is undefined in C++, so limits and NaN have to be dealt with before the conversion.
TEST(Rules, PixelsOfAnyNumberAreWholeNumbersInRange) {
  const int far = static_cast<int>(kPixelFar);
  struct Case {
    double v;
    int want;
  } cases[] = {{0, 0},
               {12.9, 12},
               {-12.9, -12},
               {1e300, far},
               {-1e300, -far},
               {3e9, far},
               {-3e9, -far},
               {std::numeric_limits<double>::infinity(), far},
               {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (auto c : cases) EXPECT_EQ(to_pixel(c.v), c.want) << c.v;
  EXPECT_EQ(surface_pixels(1e300), far);
  // A surface is at least one pixel in size, even when the number asked for is negative.
  EXPECT_EQ(surface_pixels(-5), 1);
}

TEST(Rules, RandomNumbersRepeatFromTheirSeedAndStayInRange) {
  Random a(42), b(42), other(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    const double x = a.range(-1, 1);
    EXPECT_EQ(x, b.range(-1, 1));
    EXPECT_GE(x, -1);
    EXPECT_LT(x, 1);
    differs = differs || x != other.range(-1, 1);
    const int k = a.irandom(3);
    // The result is not needed, but the draw keeps b level with a; without it the next comparison
    // of the two would use different places in the sequence.
    b.irandom(3);
    EXPECT_GE(k, 0);
    EXPECT_LE(k, 3);
  }
  EXPECT_TRUE(differs);
  a.reseed(), b.reseed();
  EXPECT_EQ(a.next(), b.next()) << "reseeding stays reproducible";
}
