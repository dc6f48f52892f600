// The window game in the touch build, played with SDL finger events on the
// dummy video driver: three fingers run, jump and whip at once.
#include <SDL.h>
#include <gtest/gtest.h>

#include "game/player/obj_player.hpp"
#include "game/touch/virtual_buttons.hpp"
#include "platform/sdl_window_fixture.hpp"
#include "touch_fixture.hpp"

namespace touch_test {
namespace {

using namespace gemlash;

void finger(Uint32 type, SDL_FingerID id, double nx, double ny) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = static_cast<float>(nx), e.tfinger.y = static_cast<float>(ny);
  ASSERT_EQ(SDL_PushEvent(&e), 1);
}

using WindowFingers = sdltest::DummyWindow;

TEST_F(WindowFingers, RunJumpAndWhipWithThreeFingersAtOnce) {
  load_game_art();
  engine::RoomLibrary rooms;
  std::string error;
  ASSERT_TRUE(rooms.load_folder(GEMLASH_DEFAULT_ROOMS, error)) << error;
  auto game = gemlash::make_game(*plat, rooms, {1, true});
  ASSERT_TRUE(game->start(rooms.find("rm_preload")));
  game->room_goto(rooms.find("rm_playground"));
  game->enter_pending_room();

  // Whatever shape the dummy display has, the frame fills the window the
  // controller asked for, and the GUI layer covers it.
  const double gui_w = game->gui_width(), gui_h = game->gui_height();
  auto steps = [&](int n) {
    for (int i = 0; i < n; ++i) game->step();
  };
  steps(30);  // the hero lands
  auto* hero = game->first<obj_player>();
  ASSERT_TRUE(hero);
  const auto* left = game->first<obj_virtual_left>();
  const auto* jump = game->first<obj_virtual_jump>();
  const auto* attack = game->first<obj_virtual_attack>();
  ASSERT_TRUE(left && jump && attack);
  const double start_x = hero->x;

  auto at = [&](const VirtualControl& c) { return std::pair{c.x / gui_w, c.y / gui_h}; };
  finger(SDL_FINGERDOWN, 1, at(*left).first, at(*left).second);
  steps(10);
  EXPECT_EQ(hero->key_left, 1);
  EXPECT_LT(hero->x, start_x) << "running left";
  finger(SDL_FINGERDOWN, 2, at(*jump).first, at(*jump).second);
  game->step();
  EXPECT_EQ(hero->key_jump_pressed, 1);
  game->step();
  EXPECT_LT(hero->vy, 0) << "in the air";
  finger(SDL_FINGERDOWN, 3, at(*attack).first, at(*attack).second);
  game->step();
  EXPECT_EQ(hero->key_left, 1);
  EXPECT_EQ(hero->key_jump, 1);
  EXPECT_EQ(hero->key_attack_pressed, 1);
  game->step();
  EXPECT_EQ(hero->states, obj_player::st_attack) << "whipping in mid-air";
  EXPECT_LT(hero->x, start_x - 10);
  finger(SDL_FINGERUP, 2, at(*jump).first, at(*jump).second);
  game->step();
  EXPECT_EQ(hero->key_jump_release, 1);
  EXPECT_EQ(hero->key_left, 1) << "the other fingers hold on";
}

}  // namespace
}  // namespace touch_test
