// Input scripts: runs of held input with presses and releases at their edges.
#include <gtest/gtest.h>

#include "app/input_script.hpp"

using engine::Key;

namespace {

// In an input frame, held lasts through every step of a run, pressed marks the step where it
// begins and released the first step without it.
bool held(const engine::InputFrame& f, Key k) { return f.held[static_cast<int>(k)]; }
bool pressed(const engine::InputFrame& f, Key k) { return f.pressed[static_cast<int>(k)]; }
bool released(const engine::InputFrame& f, Key k) { return f.released[static_cast<int>(k)]; }

// The runs last 2, 1 and 1 steps, 4 in all. Right is held across the first border, so step 3
// presses jump alone, and step 4 releases both.
TEST(InputScript, RunsHoldTheirInputsAndEdgesFallBetweenRuns) {
  std::vector<app::ScriptRun> runs;
  std::string err;
  ASSERT_TRUE(app::parse_input_script(
      "# walk, then jump while walking\n2 right\n1 right jump\n1 -\n", "s", runs, err))
      << err;
  app::InputPlayer p(runs);
  EXPECT_EQ(p.total_steps(), 4);
  // The declarations run from left to right, so f1 to f4 are the steps in order.
  auto f1 = p.next(), f2 = p.next(), f3 = p.next(), f4 = p.next();
  EXPECT_TRUE(pressed(f1, Key::right));
  EXPECT_TRUE(held(f2, Key::right));
  EXPECT_FALSE(pressed(f2, Key::right));
  EXPECT_TRUE(pressed(f3, Key::z)) << "jump is Z";
  EXPECT_FALSE(pressed(f3, Key::right));
  EXPECT_TRUE(released(f4, Key::right));
  EXPECT_TRUE(released(f4, Key::z));
  // Asking for a fifth frame after the four is allowed and gives an idle one.
  EXPECT_FALSE(held(p.next(), Key::right)) << "after the end nothing is held";
}

TEST(InputScript, AScriptRunsAsLongAsARunMayInOneLineOrMany) {
  // The limit covers the sum: one line of 100000000 steps and two of 50000000 both reach it
  // exactly and must pass. One step more is refused in FaultsNameTheLine.
  for (const char* text : {"100000000 -\n", "50000000 right\n50000000 left\n"}) {
    std::vector<app::ScriptRun> runs;
    std::string err;
    ASSERT_TRUE(app::parse_input_script(text, "s", runs, err)) << err;
    EXPECT_EQ(app::InputPlayer(runs).total_steps(), 100000000);
  }
}

TEST(InputScript, PadsAxesKeysAndTouches) {
  std::vector<app::ScriptRun> runs;
  std::string err;
  // One line may mix every kind of input. A bare pad5 merely connects that pad, while naming a
  // button or axis of pad 2 connects it as well; pad 0 is not named and stays unconnected.
  ASSERT_TRUE(app::parse_input_script("1 pad2:face1 pad2:lx=-0.6 pad5 key:n touch1=100.5,20\n", "s",
                                      runs, err))
      << err;
  const auto f = app::InputPlayer(runs).next();
  EXPECT_TRUE(f.pads[2].connected);
  EXPECT_TRUE(f.pads[2].pressed[static_cast<int>(engine::PadButton::face1)]);
  EXPECT_DOUBLE_EQ(f.pads[2].axis_lx, -0.6);
  EXPECT_TRUE(f.pads[5].connected);
  EXPECT_FALSE(f.pads[0].connected);
  EXPECT_TRUE(pressed(f, Key::n));
  EXPECT_TRUE(f.touch[1].down);
  EXPECT_DOUBLE_EQ(f.touch[1].x, 100.5);
}

TEST(InputScript, OnScreenButtonsAreTouchesWhereA169ScreenShowsThem) {
  std::vector<app::ScriptRun> runs;
  std::string err;
  ASSERT_TRUE(
      app::parse_input_script("1 touch:right touch:jump touch:attack touch:pause\n"
                              "1 touch:left touch4=10,20\n",
                              "s", runs, err))
      << err;
  app::InputPlayer p(runs);
  const auto f = p.next();
  // The touch point and the place expected for right, jump, attack and pause, in the order the
  // script line names them.
  struct Want {
    int point;
    double x, y;
  } wants[] = {{0, 104, 184}, {1, 351, 156}, {2, 292, 184}, {3, 190, 16}};
  for (const Want& w : wants) {
    EXPECT_TRUE(f.touch[w.point].down) << w.point;
    EXPECT_DOUBLE_EQ(f.touch[w.point].x, w.x) << w.point;
    EXPECT_DOUBLE_EQ(f.touch[w.point].y, w.y) << w.point;
  }
  // Point 4 belongs to the second line, so it must not be down yet.
  EXPECT_FALSE(f.touch[4].down);
  // Left is the same thumb as right: it slides over; the others lift.
  const auto g = p.next();
  // Left uses point 0 as right did, so the point moves from x = 104 to 32 without lifting. Jump's
  // point 1 is not named again and goes up.
  EXPECT_DOUBLE_EQ(g.touch[0].x, 32);
  EXPECT_FALSE(g.touch[1].down);
  EXPECT_TRUE(g.touch[4].down);
}

TEST(InputScript, FaultsNameTheLine) {
  // The error is compared whole: the name passed to the parser, the line number, the reason and,
  // where it helps, the word at fault. When two lines together pass the step limit, the second is
  // blamed, since it is the one that goes over.
  struct Case {
    std::string text, says;
  } cases[] = {
      {"3 left\nx right\n", "s:2: a line starts with a step count, not 'x'"},
      {"1 key:hyper\n", "s:1: unknown key 'hyper'"},
      {"1 pad13:face1\n", "s:1: pad slot must be 0 to 12 in 'pad13:face1'"},
      {"1 pad0:lx=2\n", "s:1: axis value must be -1 to 1 in 'pad0:lx=2'"},
      {"1 touch5=1,1\n", "s:1: expected touchN=x,y with N 0 to 4 in 'touch5=1,1'"},
      {"1 touch:shop\n", "s:1: unknown on-screen button 'shop' (left right jump attack pause)"},
      {"1 touch:left touch:right\n",
       "s:1: touch point 0 is already down on this line ('touch:right')"},
      {"1 touch1=5,5 touch:jump\n",
       "s:1: touch point 1 is already down on this line ('touch:jump')"},
      // Numbers at and past their limits.
      {"100000001 -\n", "s:1: a line runs at most 100000000 steps, not 100000001"},
      {"100000000 -\n1 right\n", "s:2: the script runs more than 100000000 steps in all"},
      {"-3 right\n", "s:1: a line starts with a step count, not '-3'"},
      {"1 pad0:lx=nan\n", "s:1: axis value must be -1 to 1 in 'pad0:lx=nan'"},
      {"1 touch0=1,inf\n", "s:1: touch positions must be from -100000 to 100000 in 'touch0=1,inf'"},
      {"1 touch0=100001,0\n",
       "s:1: touch positions must be from -100000 to 100000 in 'touch0=100001,0'"},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so a message from the case before cannot pass for this one's.
    std::vector<app::ScriptRun> runs;
    std::string err;
    EXPECT_FALSE(app::parse_input_script(c.text, "s", runs, err));
    EXPECT_EQ(err, c.says);
  }
}

}  // namespace
