// The order of events within a step, timers, update order, creation and
// destruction while a pass runs.
#include <gtest/gtest.h>

#include "support/fixture.hpp"

using namespace engine;
using testing_support::World;

namespace {

// Shared by every kind in this file and kept between tests, so SetUp empties it. Tests empty it
// again just before the step they examine, which drops the lines that creation wrote.
std::vector<std::string> g_log;

class t_logger : public Instance {
  GEM_KIND(t_logger, Instance)
 public:
  // Callers can change the tag only after create<>() has returned, and create() has run by then.
  // So each logger's creation is logged as "a:create", whatever tag it gets later.
  std::string tag = "a";
  void create() override { g_log.push_back(tag + ":create"); }
  void early_step() override { g_log.push_back(tag + ":early"); }
  // x is logged here and in late_step because the two values differ by the movement made between
  // those events.
  void step() override { g_log.push_back(tag + ":step x=" + std::to_string(int(x))); }
  void late_step() override { g_log.push_back(tag + ":late x=" + std::to_string(int(x))); }
  void timer_event(int n) override { g_log.push_back(tag + ":timer" + std::to_string(n)); }
  void animation_end() override { g_log.push_back(tag + ":animation_end"); }
  void draw() override { g_log.push_back(tag + ":draw"); }
  void draw_gui() override { g_log.push_back(tag + ":draw_gui"); }
  void room_start() override { g_log.push_back(tag + ":room_start"); }
  void room_end() override { g_log.push_back(tag + ":room_end"); }
  void destroy() override { g_log.push_back(tag + ":destroy"); }
};

class t_first : public t_logger {
  GEM_KIND(t_first, t_logger)
 public:
  // The lower order puts this kind ahead of plain t_logger instances in the step pass, even ahead
  // of older ones.
  static constexpr int kUpdateOrder = -1;
};

struct StepOrder : ::testing::Test {
  World w;
  // The sprite and the room must exist before the game starts: start(0) enters the room added
  // here, and tests look the sprite up by name.
  void SetUp() override {
    g_log.clear();
    testing_support::box_sprite("t_anim2", 4, 4, 0, 0, 2);
    w.add_room("r1");
    w.make_engine_game();
    w.game->start(0);
  }
};

TEST_F(StepOrder, OneStepRunsEveryEventInTheDocumentedOrder) {
  auto* a = w.game->create<t_logger>(10, 0);
  a->sprite_index = sprite("t_anim2");
  a->image_index = 1;  // wraps this step
  a->image_speed = 1;
  // Speed is applied after step and before late_step: x is 10 in the step line, then 10 + 5 = 15
  // in the late one. xprevious keeps the 10.
  a->hspeed = 5;
  // A timer set to 1 fires in the very next step, between early_step and step.
  a->timer[3] = 1;
  g_log.clear();
  w.step();
  const std::vector<std::string> want = {"a:early",     "a:timer3",        "a:step x=10",
                                         "a:late x=15", "a:animation_end", "a:draw",
                                         "a:draw_gui"};
  EXPECT_EQ(g_log, want);
  EXPECT_EQ(a->xprevious, 10);
}

TEST_F(StepOrder, UpdateOrderRunsFirstKindsBeforeOthersWhateverTheirAge) {
  auto* a = w.game->create<t_logger>(0, 0);
  auto* b = w.game->create<t_first>(0, 0);
  auto* c = w.game->create<t_logger>(0, 0);
  a->tag = "a", b->tag = "b", c->tag = "c";
  g_log.clear();
  w.step();
  std::vector<std::string> steps;
  // Only step lines are kept, cut to their first character, so the tags in this test must be one
  // letter long. The expected b, a, c has t_first in front and the two loggers in order of
  // creation.
  for (auto& s : g_log)
    if (s.find(":step") != std::string::npos) steps.push_back(s.substr(0, 1));
  EXPECT_EQ(steps, (std::vector<std::string>{"b", "a", "c"}));
}

TEST_F(StepOrder, TimerSetToKFiresKStepsLaterAndMinusOneIsIdle) {
  // A timer set to 3 fires on the third step from now. Both 0 and -1 count as idle, so those cases
  // must see nothing in five steps.
  struct Case {
    int k;
    int fires_on;  // 0: never
  } cases[] = {{1, 1}, {3, 3}, {-1, 0}, {0, 0}};
  for (const auto& c : cases) {
    auto* a = w.game->create<t_logger>(0, 0);
    a->timer[0] = c.k;
    int fired = 0;
    for (int s = 1; s <= 5; ++s) {
      g_log.clear();
      w.step();
      // The guard on fired keeps the first firing step. The comparison relies on the default tag
      // "a".
      for (auto& line : g_log)
        if (line == "a:timer0" && fired == 0) fired = s;
    }
    EXPECT_EQ(fired, c.fires_on) << "timer set to " << c.k;
    EXPECT_LE(a->timer[0], 0) << "an expired timer is idle";
    a->instance_destroy();
  }
}

class t_rearm : public Instance {
  GEM_KIND(t_rearm, Instance)
 public:
  int fired = 0;
  void timer_event(int n) override {
    ++fired;
    // The step in which the handler runs does not count against the new value: set to 2 on step 1,
    // the timer fires on step 3, then on step 5.
    timer[n] = 2;  // the handler may set its own timer again
  }
};

TEST_F(StepOrder, ATimerRearmedInItsHandlerFiresAgain) {
  auto* r = w.game->create<t_rearm>(0, 0);
  r->timer[5] = 1;
  w.step(5);  // fires on steps 1, 3, 5
  EXPECT_EQ(r->fired, 3);
}

class t_killer : public Instance {
  GEM_KIND(t_killer, Instance)
 public:
  InstanceId victim = kNoone;
  InstanceId made = kNoone;
  void step() override {
    if (auto* v = game().find(victim)) {
      v->instance_destroy();
      // Written right after the call, so its place in the log shows whether destroy had already
      // run when instance_destroy returned.
      g_log.push_back("k:destroy returned");
    }
    auto* n = instance_create<t_logger>(50, 50);
    n->tag = "new";
    made = n->id();
    // Created instances are found by queries at once.
    found_new = game().count(kind_of<t_logger>());
  }
  // Counted after the victim was destroyed and the new logger made. The test expects 1, so a
  // destroyed instance must leave the counts at once, though its memory lasts until the step ends.
  int found_new = 0;
};

TEST_F(StepOrder, DestroyedInstanceRunsDestroyAtOnceAndNoLaterEventOfTheStep) {
  // The killer is created first because equal update orders run by age: its step must come before
  // the victim's for the victim to miss its own.
  auto* k = w.game->create<t_killer>(0, 0);
  auto* v = w.game->create<t_logger>(0, 0);
  v->tag = "v";
  const InstanceId victim = v->id();  // v is freed at the end of the step
  k->victim = victim;
  g_log.clear();
  w.step();
  // The victim's destroy ran during the killer's step; its own step never ran.
  auto pos = [&](const std::string& s) {
    return std::find(g_log.begin(), g_log.end(), s) - g_log.begin();
  };
  // pos gives the log's size for a line that is absent, so being less than the size means the line
  // was found.
  EXPECT_LT(pos("v:destroy"), static_cast<long>(g_log.size()));
  EXPECT_EQ(pos("v:destroy") + 1, pos("k:destroy returned")) << "not deferred to the step's end";
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "v:step x=0"), 0);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "v:draw"), 0);
  EXPECT_EQ(w.game->find(victim), nullptr);
  // The new one ran its create at once, joined the late step, not the step it was made in.
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "a:create"), 1) << "before its tag was set";
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "new:step x=50"), 0);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "new:late x=50"), 1);
  EXPECT_EQ(k->found_new, 1);
}

TEST_F(StepOrder, DeactivatedInstancesNeitherRunCollideNorDraw) {
  testing_support::box_sprite("t_box8", 8, 8);
  auto* a = w.game->create<t_logger>(0, 0);
  auto* b = w.game->create<t_logger>(0, 0);
  a->sprite_index = b->sprite_index = sprite("t_box8");
  b->tag = "b";
  // Due on the next step if b were active. It must still read 1 after a step spent deactivated,
  // and fire on the first step after activate_all.
  b->timer[0] = 1;
  w.game->deactivate(b);
  g_log.clear();
  w.step();
  for (auto& s : g_log) EXPECT_EQ(s.substr(0, 2), "a:") << s;
  // Both loggers stand at 0, 0 with 8 by 8 sprites, so they overlap. Only b's deactivation makes
  // this false, and a does not count as meeting itself.
  EXPECT_FALSE(a->place_meeting<t_logger>(0, 0));
  EXPECT_EQ(w.game->count<t_logger>(), 1);
  EXPECT_EQ(b->timer[0], 1) << "a deactivated instance's timers stand still";
  w.game->activate_all();
  EXPECT_TRUE(a->place_meeting<t_logger>(0, 0));
  g_log.clear();
  w.step();
  EXPECT_NE(std::find(g_log.begin(), g_log.end(), "b:timer0"), g_log.end());
}

// Kinds registered while instances live (tests and tools register theirs
// lazily): the table grows, and what was made before keeps its kind.
template <int N>
class t_late : public Instance {
  GEM_KIND(t_late, Instance)
 public:
  void destroy() override { g_log.push_back("late:destroy"); }
};

TEST_F(StepOrder, KindsRegisteredLaterLeaveEarlierInstancesIntact) {
  auto* a = w.game->create<t_logger>(0, 0);
  // The fold calls kind_of for t_late<0> to t_late<63>, which registers 64 kinds while a is alive.
  [&]<int... N>(std::integer_sequence<int, N...>) { (kind_of<t_late<N>>(), ...); }
  (std::make_integer_sequence<int, 64>{});
  auto* late = w.game->create<t_late<63>>(0, 0);
  g_log.clear();
  w.step();
  EXPECT_EQ(a->kind_name(), "t_logger");
  EXPECT_TRUE(a->is<t_logger>());
  EXPECT_FALSE(late->is<t_logger>());
  a->instance_destroy();
  late->instance_destroy();
  const std::vector<std::string> want = {"a:early",    "a:step x=0", "a:late x=0",  "a:draw",
                                         "a:draw_gui", "a:destroy",  "late:destroy"};
  EXPECT_EQ(g_log, want);
}

}  // namespace
