// The hero's moves: running, jumping, gliding, attacking, sliding, belts,
// ladders, swimming and the anchor swing.
#include <gtest/gtest.h>

#include "game/enemies/effects.hpp"
#include "game/level/obj_anchor.hpp"
#include "game/level/terrain.hpp"
#include "game/player/obj_whip_mask.hpp"
#include "hero_fixture.hpp"

namespace hero_test {
namespace {

using gemlash::obj_player;

const std::vector<std::string> kFlat = {
    "....................", "....................", "....................", "....................",
    "....................", "....................", ".........P..........", "####################"};

TEST(HeroRun, FirstStepAcceleratesByZeroThenByHalf) {
  Scene s(kFlat);
  s.step(1, {Key::right});
  EXPECT_EQ(s.hero()->vx, 0);  // the state machine's copies start at 0
  s.step(1, {Key::right});
  EXPECT_EQ(s.hero()->vx, 0.5);
  s.step(10, {Key::right});
  EXPECT_EQ(s.hero()->vx, 3);  // the running limit
  // A turn brakes by friction and accelerates in the same step.
  s.step(1, {Key::left});
  EXPECT_EQ(s.hero()->vx, 2);
  EXPECT_EQ(s.hero()->image_xscale, -1);
  // Both held: neither steers nor brakes; the facing stays.
  s.step(3, {Key::left, Key::right});
  EXPECT_EQ(s.hero()->vx, 2);
  EXPECT_EQ(s.hero()->image_xscale, -1);
}

TEST(HeroJump, FullJumpRisesFiftyFivePixels) {
  Scene s(kFlat);
  const double y0 = s.hero()->y;
  s.step(1, {Key::z});
  EXPECT_EQ(s.hero()->vy, -10);
  double top = y0;
  for (int i = 0; i < 40; ++i) {
    s.step(1, {Key::z});
    top = std::min(top, s.hero()->y);
  }
  EXPECT_EQ(y0 - top, 10 + 9 + 8 + 7 + 6 + 5 + 4 + 3 + 2 + 1);
  EXPECT_EQ(s.hero()->y, y0);  // back on the ground
}

TEST(HeroJump, ReleasingEarlyCutsTheRiseToFive) {
  struct Case {
    int held_steps;  // steps with jump held after the press step
    double vy_after;
  };
  // The press sets -10; each later step adds 1 before moving.
  const Case cases[] = {{1, -5}, {3, -5}, {5, -5}, {6, -4}, {12, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held_steps);
    Scene s(kFlat);
    s.step(1 + c.held_steps, {Key::z});
    const double before = s.hero()->vy;
    s.step(1);  // released: gravity first, then the cut
    EXPECT_EQ(s.hero()->vy, c.vy_after) << "vy before the release " << before;
  }
}

TEST(HeroFly, SecondPressGlidesAtMostTwoPerStepAndReleaseEndsIt) {
  Scene s(kFlat);
  s.step(1, {Key::z});
  s.step(10, {Key::z});  // rising and starting to fall
  s.step(1);
  s.step(1, {Key::z});  // pressed again in the air
  EXPECT_EQ(s.hero()->states, obj_player::st_fly);
  for (int i = 0; i < 6; ++i) {
    s.step(1, {Key::z});
    EXPECT_LE(s.hero()->vy, 2);
    EXPECT_EQ(s.hero()->states, obj_player::st_fly);
  }
  EXPECT_EQ(s.hero()->vy, 2);
  EXPECT_EQ(s.hero()->vyMax, 2);
  EXPECT_EQ(s.sound_count("sd_fly"), 1);
  s.step(20, {Key::z});  // longer than the hum: it starts again
  EXPECT_GE(s.sound_count("sd_fly"), 2);
  const double y = s.hero()->y;
  s.step(1);  // released
  EXPECT_EQ(s.hero()->states, obj_player::st_normal);
  EXPECT_GT(s.hero()->y, y);
  s.step(1);
  EXPECT_EQ(s.hero()->vyMax, 8);
}

TEST(HeroAttack, LastsNineStepsCracksOnceAndIsNotRestarted) {
  Scene s(kFlat);
  s.step(2);
  // The press switches the state; the attack shows its frames 0 to 8 over the
  // next nine steps.
  s.step(1, {Key::x});
  EXPECT_EQ(s.hero()->states, obj_player::st_attack);
  s.step(3);
  s.step(1, {Key::x});  // pressed again during the swing
  EXPECT_EQ(s.hero()->image_index, 4);
  s.step(4);
  EXPECT_EQ(s.hero()->states, obj_player::st_attack);
  s.step(1);  // the ninth frame ends the animation
  EXPECT_EQ(s.hero()->states, obj_player::st_normal);
  EXPECT_EQ(s.sound_count("sd_whip"), 1);
}

// Standing still after a whip or after a world's intro, the idle sprite
// breathes at its own pace (0.1 frames per step), not at the 1 frame per step
// of the animation before it, which would cycle its four frames at 15 Hz.
int frame_of(const obj_player& hero) { return static_cast<int>(std::floor(hero.image_index)); }

TEST(HeroIdle, BreathesAtItsOwnPaceAfterAWhipOrTheIntro) {
  for (const char* after : {"whip", "intro"}) {
    SceneOptions o;
    if (std::string(after) == "intro") o.room_name = "rm_forest_1";
    Scene s(kFlat, o);
    s.step(2);
    if (std::string(after) == "whip") {
      s.step(1, {Key::x});
      s.step(9);
    } else {
      s.step(20);  // the intro's 16 frames
    }
    ASSERT_EQ(s.hero()->states, obj_player::st_normal) << after;
    s.step(1);
    ASSERT_EQ(s.hero()->sprite_index, engine::sprite("sp_player_idle")) << after;
    EXPECT_DOUBLE_EQ(s.hero()->image_speed, 0.1) << after;
    int changes = 0;
    for (int i = 0, last = frame_of(*s.hero()); i < 60; ++i, last = frame_of(*s.hero())) {
      s.step(1);
      changes += frame_of(*s.hero()) != last;
    }
    EXPECT_LE(changes, 6) << "after the " << after;
  }
}

// An anchor placed where the whip reaches counts the steps it is whipped.
class obj_whip_counter : public gemlash::Object {
  GEM_KIND(obj_whip_counter, gemlash::Object)
 public:
  int seen = 0;
  std::vector<double> frames;
  obj_whip_counter() { sprite_index = engine::sprite("sp_anchor"); }
  void step() override {
    if (place_meeting<gemlash::obj_whip_mask>(x, y)) {
      ++seen;
      frames.push_back(std::floor(engine::instance_first<obj_player>()->image_index));
    }
  }
};

TEST(HeroAttack, EnemiesSeeTheWhipOnceOnEachOfFramesFiveToEight) {
  engine::Kinds::registry().add<obj_whip_counter>();
  Scene s(kFlat);
  auto* hero = s.hero();
  auto* target = s.game().create<obj_whip_counter>(hero->x + 30, hero->y);
  s.step(1, {Key::x});
  s.step(12);
  EXPECT_EQ(target->seen, 4);
  EXPECT_EQ(target->frames, (std::vector<double>{5, 6, 7, 8}));
  EXPECT_EQ(s.game().count<gemlash::obj_whip_mask>(), 0);  // gone after each late step
  // Out of reach: nothing.
  auto* far = s.game().create<obj_whip_counter>(hero->x + 60, hero->y);
  s.step(1, {Key::x});
  s.step(12);
  EXPECT_EQ(far->seen, 0);
}

TEST(HeroAttack, JumpDuringAGroundAttackJumpsAndTheAttackGoesOn) {
  Scene s(kFlat);
  s.step(1, {Key::x});
  s.step(2);
  s.step(1, {Key::z});
  EXPECT_EQ(s.hero()->vy, -10);
  EXPECT_EQ(s.hero()->states, obj_player::st_attack);
  s.step(2);
  EXPECT_LT(s.hero()->y, Scene::feet_y(7));
  EXPECT_EQ(s.hero()->states, obj_player::st_attack);
  EXPECT_EQ(s.hero()->sprite_index, engine::sprite("sp_player_attack"));
}

TEST(HeroSlide, SlidesLeftToFourAndWalksUphillAtTwo) {
  // A long left-sliding slope: cells rising to the right, on a diagonal.
  const std::vector<std::string> rows = {"....................", "...............<####",
                                         "..............<#####", ".............<######",
                                         "............<#######", "...........<########",
                                         "..........<#########", "####################"};
  {
    SCOPED_TRACE("no input: slides left, reaching 4 px per step");
    Scene s(rows);
    s.place_hero(14 * 16 + 8, 10);
    s.step(6);  // lands on the slope
    ASSERT_EQ(s.hero()->states, obj_player::st_slide_left);
    std::vector<double> speeds;
    for (int i = 0; i < 5; ++i) s.step(), speeds.push_back(s.hero()->vx);
    EXPECT_EQ(speeds.back(), -4);
    EXPECT_EQ(s.hero()->sprite_index, engine::sprite("sp_player_slide"));
    EXPECT_EQ(s.hero()->image_speed, 0.4);
    s.step(30);  // off the slope onto the plain floor
    EXPECT_EQ(s.hero()->states, obj_player::st_normal);
  }
  {
    SCOPED_TRACE("holding right walks uphill at 2");
    Scene s(rows);
    s.place_hero(12 * 16 + 8, 40);
    s.step(6);
    ASSERT_EQ(s.hero()->states, obj_player::st_slide_left);
    s.step(12, {Key::right});
    EXPECT_EQ(s.hero()->vx, 2);
    EXPECT_EQ(s.hero()->states, obj_player::st_slide_left);
    EXPECT_EQ(s.hero()->sprite_index, engine::sprite("sp_player_walk"));
  }
}

TEST(HeroLadder, NoDirectionStopsAtOnceAndClimbingEndsOnTheTop) {
  Scene s({"....................", "....................", "........H...........",
           "........H...........", "........H...........", "........H...........",
           "........P...........", "####################"});
  s.step(1, {Key::up});
  EXPECT_EQ(s.hero()->states, obj_player::st_ladder);
  s.step(3, {Key::up, Key::right});
  EXPECT_LT(s.hero()->vy, 0);
  EXPECT_NE(s.hero()->vx, 0);
  s.step(1);
  EXPECT_EQ(s.hero()->vy, 0);
  EXPECT_EQ(s.hero()->vx, 0);
  EXPECT_EQ(s.hero()->image_speed, 0);
  const double x = s.hero()->x, y = s.hero()->y;
  s.step(1);
  EXPECT_EQ(s.hero()->x, x);
  EXPECT_EQ(s.hero()->y, y);
  // Up to the top: it ends standing on the ladder's top (row 32).
  s.step(80, {Key::up});
  EXPECT_EQ(s.hero()->y, 32 - 12);
  s.step(5);
  EXPECT_EQ(s.hero()->y, 32 - 12);
  EXPECT_EQ(s.hero()->onGround, 1);
  EXPECT_EQ(s.sound_count("sd_land"), 0);  // no landing sound on a ladder's top
}

// The ladder is felt at the hero's drawn centre, which is its x whichever way
// it faces.
TEST(HeroLadder, GrabbedFacingEitherWay) {
  for (double facing : {1.0, -1.0}) {
    SCOPED_TRACE(facing);
    Scene s({"....................", "........H...........", "........H...........",
             "........P...........", "####################"});
    s.hero()->image_xscale = facing;
    s.step(1, {Key::up});
    EXPECT_EQ(s.hero()->states, obj_player::st_ladder);
  }
  // One cell to the side of a ladder, facing it, is not on it.
  Scene s({"....................", ".......H............", ".......H............",
           "........P...........", "####################"});
  s.hero()->image_xscale = -1;
  s.step(1, {Key::up});
  EXPECT_EQ(s.hero()->states, obj_player::st_normal);
}

TEST(HeroLadder, DyingOnALadderWithUpHeldStaysDying) {
  Scene s({"....................", "........H...........", "........H...........",
           "........P...........", "####################"});
  s.step(2, {Key::up});
  ASSERT_EQ(s.hero()->states, obj_player::st_ladder);
  s.global().life = 1;
  s.hero()->handler(3);
  s.step(5, {Key::up});
  EXPECT_EQ(s.hero()->states, obj_player::st_dying);
  EXPECT_EQ(s.hero()->sprite_index, engine::sprite("sp_player_die"));
}

TEST(HeroSwing, WhippedAnchorHangsLevelAndReleaseThrowsAwayFromIt) {
  // Facing right it hangs at 180 (left of the anchor), facing left at 360.
  for (double facing : {1.0, -1.0}) {
    SCOPED_TRACE(facing);
    Scene s({"....................", "....................", "....................",
             "....................", ".........P..........", "####################"});
    auto* hero = s.hero();
    hero->image_xscale = facing;
    auto* anchor = s.game().create<gemlash::obj_anchor>(hero->x + 24 * facing, hero->y);
    s.step(1, {Key::x});
    int steps = 1;
    while (hero->states != obj_player::st_hang && steps < 20) s.step(), ++steps;
    EXPECT_EQ(steps, 7);  // the press, then frames 0 to 5: caught on frame 5
    EXPECT_EQ(hero->states, obj_player::st_hang);
    EXPECT_EQ(hero->grab, 1);
    EXPECT_EQ(hero->pivotx, anchor->x);
    EXPECT_EQ(hero->angle, facing > 0 ? 180 : 360);
    EXPECT_GE(s.sound_count("sd_anchor"), 1);
  }
  struct Case {
    double angle, vx;
  };
  for (const Case& c : {Case{225, -4}, Case{315, 4}, Case{180.5, -4}, Case{270, 4}}) {
    SCOPED_TRACE(c.angle);
    Scene s(kFlat);
    auto* hero = s.hero();
    hero->grab = 1;
    hero->states = obj_player::st_hang;
    hero->angle = c.angle;
    hero->angle_velocity = 1;
    s.step(1, {Key::z});
    EXPECT_EQ(hero->grab, 0);
    EXPECT_EQ(hero->states, obj_player::st_normal);
    EXPECT_EQ(hero->vx, c.vx);
    EXPECT_EQ(hero->vy, -8);
    EXPECT_EQ(hero->grav, 1);
    s.step(1);
    EXPECT_EQ(hero->angle, 0);  // reset one step later
    EXPECT_EQ(hero->angle_velocity, 0);
  }
}

TEST(HeroSwing, SwingsBetweenItsStartAnglesWithoutDamping) {
  Scene s({"....................", "....................", "....................",
           "....................", "....................", "....................",
           "....................", "....................", "...................."});
  auto* hero = s.hero();
  hero->pivotx = 160, hero->pivoty = 40;
  hero->grab = 1, hero->states = obj_player::st_hang, hero->angle = 180;
  s.place_hero(128, 40);
  double lo = 1e9, hi = -1e9;
  for (int i = 0; i < 200; ++i) {
    s.step();
    lo = std::min(lo, hero->angle), hi = std::max(hi, hero->angle);
  }
  EXPECT_NEAR(lo, 180, 1.0);
  EXPECT_NEAR(hi, 360, 1.0);
  EXPECT_NEAR(engine::point_distance(hero->x, hero->y, 160, 40), 32, 2);
}

TEST(HeroWater, StartsSwimmingInWaterAndStrokesWithEachPress) {
  Scene s({"....................", "~~~~~~~~~~~~~~~~~~~~", "~~~~~~~~~~~~~~~~~~~~",
           "~~~~~~~~~P~~~~~~~~~~", "####################"});
  EXPECT_EQ(s.hero()->states, obj_player::st_swim);
  EXPECT_EQ(s.hero()->inwater, 1);
  s.step(1, {Key::z});
  EXPECT_EQ(s.hero()->vy, -4);
  EXPECT_EQ(s.sound_count("sd_swim"), 1);
  s.step(3);
  EXPECT_EQ(s.hero()->grav, 0.25);
  EXPECT_LE(s.hero()->vy, 2);
}

TEST(HeroWater, JumpNearTheSurfaceLeapsOutWithASplash) {
  Scene s({"....................", "....................", "~~~~~~~~~~~~~~~~~~~~",
           "~~~~~~~~~~~~~~~~~~~~", "~~~~~~~~~~~~~~~~~~~~", "####################"});
  auto* hero = s.hero();
  // Swimming near the surface: the hero placed 6 px higher is out of the
  // water (its feet 4 px under the surface).
  s.place_hero(160, 32 - 11 + 4);
  hero->states = obj_player::st_swim;
  hero->inwater = 1;
  const int splashes = s.game().count<gemlash::obj_splash>();
  s.step(1, {Key::z});
  EXPECT_EQ(hero->states, obj_player::st_normal);
  EXPECT_EQ(hero->vy, -10);
  EXPECT_EQ(s.game().count<gemlash::obj_splash>(), splashes + 1);
  auto* splash = s.game().all<gemlash::obj_splash>().back();
  EXPECT_EQ(splash->y, 32);  // on the surface
}

TEST(HeroFrozen, HangsInPlaceWithItsSpeedsUntilThaw) {
  Scene s(kFlat);
  s.step(1, {Key::z});
  s.step(3, {Key::z});
  const double x = s.hero()->x, y = s.hero()->y, vy = s.hero()->vy;
  s.global().frozen = 1;
  s.step(10, {Key::right});
  EXPECT_EQ(s.hero()->y, y);
  EXPECT_EQ(s.hero()->x, x);
  EXPECT_EQ(s.hero()->vy, vy);
  EXPECT_EQ(s.hero()->image_speed, 0);
  EXPECT_EQ(s.hero()->key_right, 1);  // input is still read
  s.global().frozen = 0;
  s.step(1);
  EXPECT_NE(s.hero()->y, y);
}

}  // namespace
}  // namespace hero_test
