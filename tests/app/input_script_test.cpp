// Input scripts: runs of held input with presses and releases at their edges.
#include <gtest/gtest.h>

#include "app/input_script.hpp"

using engine::Key;

namespace {

bool held(const engine::InputFrame& f, Key k) { return f.held[static_cast<int>(k)]; }
bool pressed(const engine::InputFrame& f, Key k) { return f.pressed[static_cast<int>(k)]; }
bool released(const engine::InputFrame& f, Key k) { return f.released[static_cast<int>(k)]; }

TEST(InputScript, RunsHoldTheirInputsAndEdgesFallBetweenRuns) {
  std::vector<app::ScriptRun> runs;
  std::string err;
  ASSERT_TRUE(app::parse_input_script(
      "# walk, then jump while walking\n2 right\n1 right jump\n1 -\n", "s", runs, err))
      << err;
  app::InputPlayer p(runs);
  EXPECT_EQ(p.total_steps(), 4);
  auto f1 = p.next(), f2 = p.next(), f3 = p.next(), f4 = p.next();
  EXPECT_TRUE(pressed(f1, Key::right));
  EXPECT_TRUE(held(f2, Key::right));
  EXPECT_FALSE(pressed(f2, Key::right));
  EXPECT_TRUE(pressed(f3, Key::z)) << "jump is Z";
  EXPECT_FALSE(pressed(f3, Key::right));
  EXPECT_TRUE(released(f4, Key::right));
  EXPECT_TRUE(released(f4, Key::z));
  EXPECT_FALSE(held(p.next(), Key::right)) << "after the end nothing is held";
}

TEST(InputScript, PadsAxesKeysAndTouches) {
  std::vector<app::ScriptRun> runs;
  std::string err;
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

TEST(InputScript, FaultsNameTheLine) {
  struct Case {
    std::string text, says;
  } cases[] = {
      {"3 left\nx right\n", "s:2: a line starts with a step count, not 'x'"},
      {"1 key:hyper\n", "s:1: unknown key 'hyper'"},
      {"1 pad13:face1\n", "s:1: pad slot must be 0 to 12 in 'pad13:face1'"},
      {"1 pad0:lx=2\n", "s:1: axis value must be -1 to 1 in 'pad0:lx=2'"},
      {"1 touch5=1,1\n", "s:1: expected touchN=x,y with N 0 to 4 in 'touch5=1,1'"},
  };
  for (const auto& c : cases) {
    std::vector<app::ScriptRun> runs;
    std::string err;
    EXPECT_FALSE(app::parse_input_script(c.text, "s", runs, err));
    EXPECT_EQ(err, c.says);
  }
}

}  // namespace
