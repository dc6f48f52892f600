// Step pacing: due times on a fixed grid, no drift, no racing after a stall.
#include "platform/sdl/frame_pacer.hpp"

#include <gtest/gtest.h>

namespace {

constexpr std::uint64_t kNs = 1'000'000'000;  // ticks per second in these cases

TEST(FramePacer, OnTimeStepsStayOnTheGridWithoutDrift) {
  platform::FramePacer pacer(kNs);
  const std::uint64_t start = 5'000;
  std::uint64_t now = start, due = 0;
  // 60 per second is 16666666.67 ticks: a rounded period would drift 40 ticks a second.
  for (int i = 0; i < 6000; ++i) {
    due = pacer.next_due(now, 60);
    now = due;
  }
  EXPECT_EQ(due, start + 100 * kNs);
}

TEST(FramePacer, LateStepsCatchUpOnTheGrid) {
  platform::FramePacer pacer(kNs);
  const std::uint64_t first = pacer.next_due(0, 50);  // 20 ms grid
  EXPECT_EQ(first, 20'000'000u);
  // A step that ran 5 ms late still aims at the grid, so the next wait is shorter.
  EXPECT_EQ(pacer.next_due(first + 5'000'000, 50), 40'000'000u);
  // Several steps behind (within the allowance): the due time is already past.
  EXPECT_EQ(pacer.next_due(95'000'000, 50), 60'000'000u);
}

TEST(FramePacer, AStallRestartsTheGridFromNow) {
  platform::FramePacer pacer(kNs);
  pacer.next_due(0, 50);
  const std::uint64_t after_stall = 3 * kNs;  // a message box held the game
  EXPECT_EQ(pacer.next_due(after_stall, 50), after_stall + 20'000'000);
  EXPECT_EQ(pacer.next_due(after_stall + 20'000'000, 50), after_stall + 40'000'000);
}

TEST(FramePacer, ANewRateContinuesFromTheLastDueStep) {
  platform::FramePacer pacer(kNs);
  EXPECT_EQ(pacer.next_due(0, 50), 20'000'000u);
  EXPECT_EQ(pacer.next_due(20'000'000, 50), 40'000'000u);
  EXPECT_EQ(pacer.next_due(40'000'000, 25), 80'000'000u);
  EXPECT_EQ(pacer.next_due(80'000'000, 25), 120'000'000u);
}

TEST(FramePacer, AMissingRateCountsAsSixty) {
  platform::FramePacer pacer(kNs);
  EXPECT_EQ(pacer.next_due(0, 0), 16'666'667u);
}

}  // namespace
