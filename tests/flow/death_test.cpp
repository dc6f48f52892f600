// Death and game over: the room restarts 30 + 20 steps after the hero is gone
// while lives remain; the last life fades to the world map with health and
// lives refilled and the slot saved.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "flow/flow_fixture.hpp"
#include "game/core/death.hpp"
#include "game/hud/popup_counters.hpp"
#include "game/hud/ui_player_control.hpp"

namespace flow_test {
namespace {

using gemlash::obj_death_control;
using gemlash::obj_game_over_transition;
using gemlash::ui_player_control;

const std::vector<std::string> kRoom = {"............", "............", "............",
                                        ".....P......", "############"};

std::vector<RoomRows> level() { return {{"rm_level", kRoom, 10}}; }

void kill(Flow& f) {
  f.global().life = 1;
  f.hero()->handler(3);
}

std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(Death, TheTimelineFromTheHitToTheRestartedRoom) {
  Flow f(level());
  f.step(2);
  f.global().oneups = 2;
  const engine::InstanceId first_hero = f.hero()->id();
  kill(f);
  // Dying: eight frames at 0.25 per step, then the hero is removed.
  EXPECT_EQ(f.steps_until([&] { return f.hero() == nullptr; }), 32);
  EXPECT_EQ(f.global().oneups, 1);
  // The display notices the next step and counts 30 steps.
  EXPECT_EQ(f.steps_until([&] { return f.game().exists<obj_death_control>(); }), 31);
  EXPECT_EQ(f.global().left_room, 1);
  // 20 steps to black counting the one it was made in (it draws in that one
  // too); the room restarts at the end of the 20th.
  EXPECT_EQ(f.steps_until([&] { return f.hero() != nullptr; }), 19);
  EXPECT_EQ(f.room(), "rm_level");
  EXPECT_NE(f.hero()->id(), first_hero) << "a new hero of a room built afresh";
  EXPECT_EQ(f.global().life, 5);
  EXPECT_EQ(f.global().oneups, 1);
  EXPECT_EQ(f.game().count<ui_player_control>(), 1) << "the display is reused";
  EXPECT_EQ(f.game().first<ui_player_control>()->set_death_alarm, 1);
  // 20 steps back to a clear screen.
  EXPECT_EQ(f.steps_until([&] { return !f.game().exists<obj_death_control>(); }), 20);
}

TEST(Death, TheRoomRunsAgainWhileTheScreenIsStillBlack) {
  Flow f({{"rm_level",
           {"..P.........", "............", "............", "............", "############"},
           10}});
  f.step(1);
  f.global().oneups = 3;
  kill(f);
  f.steps_until([&] { return f.hero() == nullptr; });
  f.steps_until([&] { return f.hero() != nullptr; });  // the restart
  const double start_y = f.hero()->y;
  f.step(6);
  auto* fade = f.game().first<obj_death_control>();
  ASSERT_NE(fade, nullptr);
  EXPECT_GT(fade->a, 0.6) << "still mostly black";
  EXPECT_GT(f.hero()->y, start_y) << "the new hero already falls from its start";
}

TEST(Death, DyingOnTheLastLifeGoesToTheMapWithFiveLivesAndSavesTheSlot) {
  for (int slot : {0, 2}) {
    Flow f(level());
    f.step(2);
    f.global().file = slot;
    f.global().oneups = 1;
    f.global().gems = 42;
    kill(f);
    f.steps_until([&] { return f.hero() == nullptr; });
    EXPECT_EQ(f.global().oneups, 0);
    ASSERT_TRUE(f.game().exists<obj_game_over_transition>());
    EXPECT_EQ(f.game().first<obj_game_over_transition>()->depth, -10000);
    // Black after 20 steps counting the one of the hero's removal, and the
    // map from the end of the 20th.
    EXPECT_EQ(f.steps_until([&] { return f.room() == "rm_map"; }), 19);
    EXPECT_FALSE(f.game().exists<obj_death_control>()) << "no restart follows a game over";
    EXPECT_EQ(f.global().life, 5);
    EXPECT_EQ(f.global().oneups, 5);
    EXPECT_FALSE(f.game().exists<ui_player_control>()) << "the next world starts a fresh display";
    EXPECT_FALSE(f.game().exists<gemlash::obj_ui_gem_counter_mobile>());
    EXPECT_FALSE(f.game().exists<gemlash::obj_ui_lives_counter_mobile>());
    const std::string saves = read_file(f.data_dir() + "/saves.ini");
    if (slot == 0) {
      EXPECT_EQ(saves, "") << "no slot, no file";
    } else {
      EXPECT_NE(saves.find("[file2]"), std::string::npos) << saves;
      EXPECT_NE(saves.find("gems = 42"), std::string::npos) << saves;
      EXPECT_NE(saves.find("lives = 5"), std::string::npos) << saves;
    }
    EXPECT_EQ(f.steps_until([&] { return !f.game().exists<obj_game_over_transition>(); }), 20);
    f.step(60);
    EXPECT_EQ(f.room(), "rm_map") << "the map stays: nothing restarts it";
  }
}

TEST(Death, DeepWaterRestartsTheRoomWithTheLivesUnchanged) {
  Flow f({{"rm_level", {"....P.......", "............", "....WW......", "############"}, 10}});
  f.global().oneups = 3;
  EXPECT_GT(f.steps_until([&] { return f.hero() == nullptr; }, 60), 0);
  EXPECT_EQ(f.global().oneups, 3);
  EXPECT_GT(f.steps_until([&] { return f.hero() != nullptr; }, 60), 0);
  EXPECT_EQ(f.global().oneups, 3);
  EXPECT_EQ(f.global().life, 5);
}

TEST(Death, OneRestartPerMissingHero) {
  Flow f(level());
  f.step(2);
  f.global().oneups = 4;
  kill(f);
  int fades_made = 0;
  bool was = false;
  for (int s = 0; s < 200; ++s) {
    f.step();
    const bool is = f.game().exists<obj_death_control>();
    fades_made += is && !was;
    was = is;
  }
  EXPECT_EQ(fades_made, 1);
  EXPECT_EQ(f.global().oneups, 3);
  EXPECT_NE(f.hero(), nullptr);
}

}  // namespace
}  // namespace flow_test
