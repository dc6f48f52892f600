// Health, the damage contract, the causes of death and the special
// animations' ends.
#include <gtest/gtest.h>

#include "game/core/transitions.hpp"
#include "game/enemies/effects.hpp"
#include "game/level/terrain.hpp"
#include "hero_fixture.hpp"

namespace hero_test {
namespace {

using gemlash::obj_player;

const std::vector<std::string> kFlat = {"....................", "....................",
                                        "....................", "....................",
                                        ".........P..........", "####################"};

TEST(HeroHit, StunsFifteenBlinksThirtyProtectsForty) {
  Scene s(kFlat);
  auto* hero = s.hero();
  ASSERT_EQ(s.global().life, 5);
  apply_damage(*hero, hero->x + 10);
  EXPECT_EQ(s.global().life, 4);
  EXPECT_EQ(hero->states, obj_player::st_hurt);
  EXPECT_EQ(hero->sprite_index, engine::sprite("sp_player_hurt"));
  EXPECT_EQ(hero->vx, -3);  // away from the source on its right
  EXPECT_EQ(hero->vy, -5);
  std::vector<int> flashes;
  int stun_end = -1, hurt_end = -1, safe_end = -1;
  for (int step = 1; step <= 45; ++step) {
    if (step == 20) apply_damage(*hero, hero->x + 10);  // inside the 40 steps: nothing
    s.step();
    flashes.push_back(hero->flash);
    if (stun_end < 0 && hero->states == obj_player::st_normal) stun_end = step;
    if (hurt_end < 0 && hero->hurt == 0) hurt_end = step;
    if (safe_end < 0 && hero->invencible == 0) safe_end = step;
  }
  EXPECT_EQ(stun_end, 15);
  EXPECT_EQ(hurt_end, 30);
  EXPECT_EQ(safe_end, 40);
  EXPECT_EQ(s.global().life, 4);
  // Blinks every 2 steps while hurt, then stays unflashed.
  EXPECT_EQ(flashes[1], 0);
  EXPECT_EQ(flashes[3], 1);
  EXPECT_EQ(flashes[5], 0);
  EXPECT_EQ(flashes[35], 0);
  EXPECT_EQ(flashes[44], 0);
  // Hit again after the 40 steps: it counts.
  apply_damage(*hero, hero->x - 10);
  EXPECT_EQ(s.global().life, 3);
  EXPECT_EQ(hero->vx, 3);
}

TEST(HeroHit, FatalHitStartsDyingAndTheAnimationEndSpendsALife) {
  Scene s(kFlat);
  auto* hero = s.hero();
  s.global().life = 1;
  s.global().oneups = 5;
  apply_damage(*hero, hero->x);
  EXPECT_EQ(s.global().life, 0);
  EXPECT_EQ(hero->states, obj_player::st_dying);
  EXPECT_EQ(hero->invencible, 1);
  // Dying: still, sprite at 0.25 frames per step, the cry on frames 4-5.
  int steps = 0;
  while (s.hero() && steps < 100) s.step(), ++steps;
  EXPECT_EQ(steps, 8 * 4);  // eight frames at 0.25 from the first step
  EXPECT_EQ(s.global().oneups, 4);
  EXPECT_EQ(s.sound_count("sd_player_die2"), 1);
}

TEST(HeroHit, LastLifeLeavesNoneLeft) {
  Scene s(kFlat);
  s.global().oneups = 1;
  s.global().life = 1;
  s.hero()->handler(3);
  s.step(40);
  EXPECT_EQ(s.hero(), nullptr);
  EXPECT_EQ(s.global().oneups, 0);
}

TEST(HeroHit, DeathDuringTheStunStaysDeath) {
  Scene s(kFlat);
  auto* hero = s.hero();
  s.global().life = 2;
  apply_damage(*hero, hero->x + 10);
  s.step(5);
  s.global().life = 1;
  hero->handler(3);  // a fatal cause before the 15-step stun ends
  s.step(15);
  EXPECT_EQ(hero->states, obj_player::st_dying);
}

TEST(HeroDeadly, KillsEvenWhileBlinking) {
  Scene s({"....................", "....................", "....................",
           "...........X........", ".........P..........", "####################"});
  auto* hero = s.hero();
  apply_damage(*hero, hero->x - 10);  // knocked right, toward the spikes
  EXPECT_EQ(hero->invencible, 1);
  int steps = 0;
  while (hero->states != obj_player::st_dying && steps < 30) s.step(), ++steps;
  EXPECT_EQ(hero->states, obj_player::st_dying);
  EXPECT_EQ(s.global().life, 0);
  EXPECT_EQ(hero->hurt, 1);  // still blinking when it died
}

TEST(HeroDeepWater, SwallowsAtOnceWithASplashAndNoLifeLost) {
  Scene s({"....................", "....................", "....................",
           "....................", ".........P..........", "#########WW#########",
           "####################"});
  s.global().oneups = 3;
  int steps = 0;
  while (s.hero() && steps < 20) s.step(1, {Key::down}), ++steps;
  EXPECT_EQ(s.hero(), nullptr);
  EXPECT_EQ(s.global().oneups, 3);
  EXPECT_EQ(s.global().life, 5);
  ASSERT_EQ(s.game().count<gemlash::obj_splash>(), 1);
  EXPECT_EQ(s.game().first<gemlash::obj_splash>()->y, 80);  // the deep water's top
}

TEST(HeroHit, WhileSwingingDropsAndResetsTheSwingNextStep) {
  Scene s(kFlat);
  auto* hero = s.hero();
  hero->grab = 1, hero->states = obj_player::st_hang, hero->grav = 0;
  hero->pivotx = hero->x + 32, hero->pivoty = hero->y, hero->angle = 200;
  hero->angle_velocity = 2;
  apply_damage(*hero, hero->x + 10);
  EXPECT_EQ(hero->grab, 0);
  EXPECT_EQ(hero->grav, 1);
  EXPECT_EQ(hero->states, obj_player::st_hurt);
  s.step();
  EXPECT_EQ(hero->angle, 0);
  EXPECT_EQ(hero->angle_velocity, 0);
}

TEST(HeroVictory, WalksToTheMiddleAndCelebrates) {
  Scene s(kFlat);  // 320 wide: the middle is 160
  auto* hero = s.hero();
  s.place_hero(40, hero->y);
  hero->handler(15);
  EXPECT_EQ(hero->states, obj_player::st_victory);
  s.step(60, {Key::left});  // no input turns it
  EXPECT_NEAR(hero->x, 160, 3);
  EXPECT_EQ(hero->vx, 0);
  EXPECT_EQ(hero->sprite_index, engine::sprite("sp_player_win"));
  EXPECT_EQ(hero->image_xscale, 1);
}

TEST(HeroIntro, WorldStartFreezesAndPlaysOnceTheFadeHasGone) {
  SceneOptions o;
  o.room_name = "rm_forest_1";
  Scene s(kFlat, o);
  auto* hero = s.hero();
  EXPECT_EQ(hero->states, obj_player::st_intro);
  EXPECT_EQ(s.global().frozen, 1);
  // A custom fade stands for the room's fade-in, which the intro waits for.
  auto* fade = s.game().create<gemlash::obj_custom_room_transition>(0, 0);
  s.step(10, {Key::right});
  EXPECT_EQ(hero->image_index, 0);  // waiting
  EXPECT_EQ(hero->x, Scene::cell_x(9));
  fade->instance_destroy();
  s.step(1);
  EXPECT_EQ(s.sound_count("sd_player_intro"), 1);
  s.step(14);
  EXPECT_EQ(s.global().frozen, 1);
  s.step(1);  // the intro's 16 frames are over
  EXPECT_EQ(s.global().frozen, 0);
  EXPECT_EQ(hero->states, obj_player::st_normal);
  EXPECT_EQ(hero->sprite_index, engine::sprite("sp_player_idle"));
}

TEST(HeroSounds, LandsWithDustAndSound) {
  Scene s(kFlat);
  s.step(1, {Key::z});
  s.step(30);
  EXPECT_EQ(s.sound_count("sd_jump"), 1);
  EXPECT_EQ(s.sound_count("sd_land"), 1);
}

TEST(HeroDrawing, HitFlashAndTheWhipChainWhileHanging) {
  SceneOptions o;
  o.record_drawing = true;
  Scene s(kFlat, o);
  auto* hero = s.hero();
  auto count = [&](const std::string& what) {
    int n = 0;
    for (const auto& c : s.recording()->calls) n += c.find(what) != std::string::npos;
    return n;
  };
  s.recording()->calls.clear();
  apply_damage(*hero, hero->x + 10);
  s.step();  // flash is 1 until timer 0 toggles it
  EXPECT_EQ(count("shd_hit"), 1);
  s.recording()->calls.clear();
  s.step();  // blinked off by timer 0
  EXPECT_EQ(hero->flash, 0);
  EXPECT_EQ(count("shd_hit"), 0);

  // Hanging 64 px left of the anchor, level with it: the tip at the anchor
  // and sixteen 4-px links along the way, turned toward it.
  Scene h(kFlat, o);
  auto* hero2 = h.hero();
  hero2->states = gemlash::obj_player::st_hang;
  hero2->sprite_index = engine::sprite("sp_player_hang");
  hero2->pivotx = hero2->x + 64, hero2->pivoty = hero2->y;
  h.recording()->calls.clear();
  h.game().step();  // no grab: it stays where it is, drawn hanging
  auto has = [](const std::string& c, const char* what) {
    return c.find(what) != std::string::npos;
  };
  int links = 0;  // the 4 x 4 link, turned by 0 degrees (printed as 0 or -0)
  for (const auto& c : h.recording()->calls)
    links += has(c, "src(0,0,4,4)") && (has(c, " angle 0 ") || has(c, " angle -0 "));
  EXPECT_EQ(links, 16);
}

TEST(HeroDebugKeys, OnlyWithDebug) {
  Scene s(kFlat);
  s.global().life = 2;
  s.step(1, {Key::c});
  EXPECT_EQ(s.global().life, 2);
  s.global().debug = 1;
  s.step(1);
  s.step(1, {Key::c});
  EXPECT_EQ(s.global().life, 5);
}

}  // namespace
}  // namespace hero_test
