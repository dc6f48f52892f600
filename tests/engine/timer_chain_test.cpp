// A timer set by another timer's handler fires exactly that many steps later,
// whatever the two timers' numbers.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "platform/headless/headless_platform.hpp"

namespace {

class TimerChain : public engine::Instance {
  GEM_KIND(TimerChain, engine::Instance)
 public:
  int first = -1;
  // Pairs of timer number and the game's step count when it fired.
  std::vector<std::pair<int, std::uint64_t>> fired;
  void timer_event(int n) override {
    fired.push_back({n, game().step_count()});
    // Timer 1 sets the higher timer 2, and timer 3 sets the lower timer 0, so both directions are
    // covered. A new timer counted down in the step that set it would fire one step early, on 14.
    if (n == first) timer[first == 1 ? 2 : 0] = 10;
  }
};

TEST(Timers, SetByAnotherTimersHandlerFiresThatManyStepsLater) {
  for (int first : {1, 3}) {
    SCOPED_TRACE(first);
    platform::HeadlessPlatform plat({1920, 1080}, "/tmp");
    engine::RoomLibrary rooms;
    engine::RoomDef room;
    room.name = "rm_timers";
    rooms.add(room);
    engine::Game game(plat, rooms);
    game.start(0);
    auto* t = game.create<TimerChain>(0, 0);
    t->first = first;
    t->timer[first] = 5;
    for (int i = 0; i < 20; ++i) game.step();
    ASSERT_EQ(t->fired.size(), 2u);
    EXPECT_EQ(t->fired[0].second, 5u);
    // Set to 10 during step 5, so due on 5 + 10 = 15.
    EXPECT_EQ(t->fired[1].second, 15u);
  }
}

}  // namespace
