// The beach's creatures and hazards in rooms of a few cells: the hermit's
// crawl round a block, its turns at inner corners and its return home; the
// shooters' rhythm and aim and the boomerang's flight; the swimmers kept in
// their water and the blowfish's fan; the seaweed's charge and the fire
// vents' alternation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "enemies/enemy_fixture.hpp"
#include "engine/room.hpp"
#include "game/enemies/cacti_spike.hpp"
#include "game/enemies/effects.hpp"
#include "game/enemies/hazards.hpp"
#include "game/enemies/hermit.hpp"
#include "game/enemies/shooters.hpp"
#include "game/enemies/swimmers.hpp"
#include "game/hud/ui_player_control.hpp"
#include "game/level/terrain.hpp"
#include "game/pickups/obj_gem.hpp"
#include "game/player/obj_whip_mask.hpp"

namespace enemy_test {
namespace {

using namespace gemlash;

void lash(Room& s, double x, double y, double xscale = 1) {
  s.game().create<obj_whip_mask>(x, y)->image_xscale = xscale;
}

// No hero: the enemies find nobody to chase, hurt or be seen by. The
// display goes too, or the room would restart for want of a hero.
void remove_hero(Room& s) {
  s.hero()->instance_destroy();
  for (auto* hud : s.game().all<ui_player_control>()) hud->instance_destroy();
}

// ---------------------------------------------------------------- hermit

// A block of 3 x 2 cells in the middle of the air, its top at y 96, its
// left side at x 128; the hero far below-left but within 400 px.
const std::vector<std::string> kBlock = {
    "....................", "....................", "....................", "....................",
    "....................", "....................", "........###.........", "........###.........",
    "....................", "....................", "....................", ".P..................",
    "####################"};

obj_hermit* hermit_on(Room& s, double x, double y) {
  auto* h = s.game().create<obj_hermit>(x, y);
  return h;
}

// Counterclockwise round the block: left over the top, down the left side,
// right along the bottom, up the right side, and on over the top again.
TEST(Hermit, CrawlsRoundABlockTurningEveryOuterCorner) {
  Room s(kBlock);
  auto* h = hermit_on(s, 8 * 16 + 24, 6 * 16 - 16);  // on the top, its feet on the block
  std::vector<int> ways;
  std::set<std::string> sides;
  for (int i = 0; i < 600 && ways.size() < 6; ++i) {
    s.step();
    const int d = static_cast<int>(std::lround(h->motion_direction)) % 360;
    if ((h->hspeed != 0 || h->vspeed != 0) && (ways.empty() || ways.back() != d)) ways.push_back(d);
    if (h->bbox_bottom() == 95 && h->hspeed < 0) sides.insert("top");
    if (h->bbox_right() == 127 && h->vspeed > 0) sides.insert("left");
    if (h->bbox_top() == 128 && h->hspeed > 0) sides.insert("bottom");
    if (h->bbox_left() == 176 && h->vspeed < 0) sides.insert("right");
    ASSERT_FALSE(h->place_meeting<oParSolid>(h->x, h->y)) << "inside the block, step " << i;
  }
  EXPECT_EQ(ways, (std::vector<int>{180, 270, 0, 90, 180, 270}));
  EXPECT_EQ(sides, (std::set<std::string>{"top", "left", "bottom", "right"}));
  EXPECT_EQ(h->sprite_index, engine::sprite("sp_hermit_down"));
}

// Inner corners: a wall across its way sends it back round the block the
// other way, along the floor or down from a ceiling.
TEST(Hermit, TurnsBackAtAWallAcrossItsWay) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    double x, y;  // where it is placed
    int first_way, turned_way;
  };
  const Case cases[] = {
      // on the floor, crawling left into the wall at column 2
      {"floor into a wall",
       {"#...........", "#...........", "#..........P", "############"},
       5 * 16 + 8,
       2 * 16,
       180,
       0},
      // up the right side of the pillar at column 2 into the ceiling on row 0
      {"wall into a ceiling",
       {"############", "..#.........", "..#.........", "..#.........", "..#.........",
        "..#........P", "############"},
       3 * 16 + 8,
       3 * 16,
       90,
       270},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Room s(c.rows);
    auto* h = hermit_on(s, c.x, c.y);
    s.step(3);
    ASSERT_EQ(std::lround(h->motion_direction), c.first_way);
    int turned = -1;
    for (int i = 0; i < 80 && turned < 0; ++i) {
      s.step();
      if (std::lround(h->motion_direction) == c.turned_way) turned = i;
      ASSERT_FALSE(h->place_meeting<oParSolid>(h->x, h->y));
    }
    EXPECT_GE(turned, 0);
    EXPECT_EQ(h->direct, 1);
    EXPECT_EQ(h->ready, 0);  // no corner pause: it never lost its wall
  }
}

// A wide room: 40 cells of floor; the hero at column 1.
const std::vector<std::string> kWide = {
    "........................................", "........................................",
    "........................................", "........................................",
    ".P......................................", "########################################"};

TEST(Hermit, OutOfViewItKeepsCrawlingNearTheHeroAndGoesHomeFarFromHim) {
  struct Case {
    int col;
    bool hides;
  };
  for (const Case c : {Case{26, false}, Case{35, true}}) {  // 392 px and 536 px from the hero
    SCOPED_TRACE(c.col);
    Room s(kWide);
    auto* h = hermit_on(s, c.col * 16 + 8, 4 * 16);
    s.step(40);
    EXPECT_EQ(h->dead, c.hides ? 1 : 0);
    EXPECT_EQ(h->visible, !c.hides);
    if (c.hides)
      EXPECT_EQ(h->x, h->xstart);
    else
      EXPECT_LT(h->x, h->xstart);  // crawled left
  }
}

TEST(Hermit, HiddenItComesBackWhenItsStartIsSeenAndSetsOffTwoStepsLater) {
  Room s(kWide);
  auto* h = hermit_on(s, 35 * 16 + 8, 4 * 16);
  s.step();
  ASSERT_EQ(h->dead, 1);
  s.place_hero(33 * 16 + 8, Scene::feet_y(5));
  int back = -1;
  for (int i = 1; i <= 120 && back < 0; ++i) {
    s.step();
    if (h->dead == 0) back = i;
  }
  ASSERT_GT(back, 0);
  EXPECT_TRUE(h->visible);
  EXPECT_EQ(h->hspeed, 0);
  s.step(2);  // timer 10
  EXPECT_EQ(h->hspeed, -1);
  EXPECT_EQ(h->direct, -1);
}

TEST(Hermit, TheWhipKnocksItOffForGoodAndItsDummyLeavesGems) {
  Room s(kWide);
  auto* h = hermit_on(s, 8 * 16 + 8, 4 * 16);
  s.step(3);
  lash(s, h->x - 20, h->y + 8);
  s.step();
  ASSERT_EQ(s.count<obj_hermit_hurt>(), 1);
  EXPECT_EQ(s.first<obj_hermit_hurt>()->vx, 4);
  EXPECT_EQ(s.sound_count("sd_hit"), 1);
  s.step();
  EXPECT_EQ(s.count<obj_hermit>(), 0);
  s.step(60);
  EXPECT_EQ(s.count<obj_hermit_hurt>(), 0);
  EXPECT_EQ(s.count<obj_gem>(), 3);
  EXPECT_EQ(s.count<obj_hermit>(), 0);
}

// ---------------------------------------------------------------- shooters

// The tiki on column 12 faces left, the hero at column 1 out of its line.
const std::vector<std::string> kRange = {"........................", "........................",
                                         "........................", ".P......................",
                                         "########################"};

TEST(Tiki, SpitsOneFlameStraightAheadEveryFortyFiveStepsPlusItsAnimation) {
  Room s(kRange);
  auto* t = s.game().create<obj_tiki>(12 * 16 + 8, 4 * 16 - 12);
  t->facing = -1;
  std::vector<int> spat;
  for (int i = 1; i <= 260; ++i) {
    const int before = s.count<obj_tiki_flame>();
    s.step();
    if (s.count<obj_tiki_flame>() > before) {
      spat.push_back(i);
      auto* f = s.game().all<obj_tiki_flame>().back();
      EXPECT_EQ(f->hspeed, -4);
      EXPECT_EQ(f->image_xscale, -1);
      EXPECT_EQ(f->y, t->y);
    }
  }
  // 45 steps, then frame 6 of the spit at 0.25. A spit animation shows for
  // 32 steps; the 45 that its end sets count from its last one.
  ASSERT_EQ(spat.size(), 3u);
  EXPECT_EQ(spat[0], 45 + 24);
  EXPECT_EQ(spat[1] - spat[0], 31 + 45);
  EXPECT_EQ(spat[2] - spat[1], 31 + 45);
  EXPECT_EQ(s.sound_count("sd_tiki_shoot"), 3);
}

TEST(Tiki, NeitherWhipNorTouchHarmsItOrTheHeroAndAFlameBurstsOnAWallAtOnce) {
  const std::vector<std::string> rows = {"..........", "..........", "..........", "..#.......",
                                         "##########"};
  Room s(rows);
  auto* t = s.game().create<obj_tiki>(3 * 16 + 8, 4 * 16 - 12);
  t->facing = -1;
  s.place_hero(t->x, Scene::feet_y(4));
  for (int i = 0; i < 4; ++i) {
    lash(s, t->x - 20, t->y);
    s.step();
  }
  EXPECT_EQ(s.count<obj_tiki>(), 1);
  EXPECT_EQ(s.hero()->invencible, 0);
  s.place_hero(8 * 16, Scene::feet_y(4));
  // A flame steps first in the step after it was spat: there it bursts.
  int puffs = 0, flame_steps = 0;
  for (int i = 0; i < 80; ++i) {
    s.step();
    puffs += s.count<obj_small_spuff>() > 0;
    flame_steps = s.count<obj_tiki_flame>() > 0 ? flame_steps + 1 : 0;
    ASSERT_LE(flame_steps, 1) << "a flame flew on, step " << i;
  }
  EXPECT_GT(puffs, 0);
}

TEST(SeaAnemone, ThrowsThreeBallsInAFanAndIsSilentOutOfView) {
  struct Case {
    int col;
    int sounds;
  };
  for (const Case c : {Case{8, 1}, Case{40, 0}}) {
    SCOPED_TRACE(c.col);
    std::vector<std::string> rows(4, std::string(48, '.'));
    rows[3][1] = 'P';
    rows.push_back(std::string(48, '#'));
    Room s(rows);
    auto* a = s.add<obj_sea_anemone>(c.col, 4);
    int spat = -1;
    for (int i = 1; i <= 80 && spat < 0; ++i) {
      s.step();
      if (s.count<obj_sea_anemone_projectile>() > 0) spat = i;
    }
    // 30 steps, then frame 9 of the shoot animation at 0.4
    EXPECT_EQ(spat, 30 + 23);
    std::multiset<double> vx;
    for (auto* b : s.game().all<obj_sea_anemone_projectile>()) {
      vx.insert(b->vx);
      EXPECT_EQ(b->y, a->bbox_top());
    }
    EXPECT_EQ(vx, (std::multiset<double>{-3.5, 0, 3.5}));
    EXPECT_EQ(s.sound_count("sd_spit"), c.sounds);
    s.step(60);
    EXPECT_EQ(s.count<obj_sea_anemone_projectile>(), 0);  // gone after 60 steps
  }
}

TEST(SeaAnemone, EachStepOfAWhipRestartsItsCountdownToThePuff) {
  Room s(kRange);
  auto* a = s.add<obj_sea_anemone>(8, 4);
  s.step();
  for (int i = 0; i < 4; ++i) {
    lash(s, a->x - 20, a->y);
    s.step();
  }
  EXPECT_EQ(a->hurt, 1);
  EXPECT_EQ(a->can_apply_damage, 0);
  s.step(9);
  EXPECT_EQ(s.count<obj_sea_anemone>(), 1);
  s.step();
  EXPECT_EQ(s.count<obj_sea_anemone>(), 0);
  EXPECT_EQ(s.count<obj_spuff>(), 1);
}

// The minion on column 4 faces right down a long empty room; a wall at the
// far end and one behind the minion.
std::vector<std::string> boomerang_room(int width, bool far_wall) {
  std::vector<std::string> rows(5, std::string(width, '.'));
  rows[4] = std::string(width, '#');
  for (int r = 0; r < 4; ++r) {
    rows[r][0] = '#';
    if (far_wall) rows[r][width - 1] = '#';
  }
  rows[3][2] = 'P';
  return rows;
}

TEST(TikiMinion, ItsBoomerangFliesOutItsRangeTurnsOverSixteenStepsAndFliesBack) {
  Room s(boomerang_room(64, false));
  auto* m = s.add<obj_tiki_minion>(4, 4);
  s.step(60 + 8);  // timer 2, then frame 4 of the throw at 0.5
  auto* b = s.game().first<obj_tiki_boomerang>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->x, m->x + 24 + 4);  // it moves in the step it is thrown
  EXPECT_EQ(b->hspeed, 4);
  EXPECT_EQ(s.sound_count("sd_coconut_throw"), 1);
  const double x0 = b->initial_x;
  int steps = 0;
  double turned_at = 0;
  while (b->returning == 0 && steps < 200) turned_at = b->x, s.step(), ++steps;
  EXPECT_GT(std::fabs(turned_at - x0), 384);
  EXPECT_LE(std::fabs(turned_at - x0), 384 + 4);
  int turning = 1;  // the step it turned slowed it once already
  while (b->hspeed > -4 && turning < 40) s.step(), ++turning;
  EXPECT_EQ(turning, 16);
  EXPECT_EQ(b->hspeed, -4);
  const auto& lines = s.platform().debug_lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "out of range"), 1);
}

TEST(TikiMinion, AWallBreaksTheBoomerangAndKillingTheMinionRemovesOneInFlight) {
  {
    SCOPED_TRACE("wall");
    Room s(boomerang_room(20, true));
    s.add<obj_tiki_minion>(4, 4);
    int i = 0;
    while (s.count<obj_tiki_boomerang>() == 0 && i < 100) s.step(), ++i;
    ASSERT_EQ(s.count<obj_tiki_boomerang>(), 1);
    while (s.count<obj_tiki_boomerang>() == 1 && i < 300) s.step(), ++i;
    EXPECT_EQ(s.count<obj_tiki_boomerang>(), 0);
    EXPECT_EQ(s.sound_count("sd_boomerang_crash"), 1);
  }
  {
    SCOPED_TRACE("minion whipped");
    Room s(boomerang_room(64, false));
    auto* m = s.add<obj_tiki_minion>(4, 4);
    s.step(70);
    ASSERT_EQ(s.count<obj_tiki_boomerang>(), 1);
    m->handler(2);
    s.step(m->die_alarm + 1);
    EXPECT_EQ(s.count<obj_tiki_minion>(), 0);
    EXPECT_EQ(s.count<obj_tiki_boomerang>(), 0);
  }
}

// ---------------------------------------------------------------- swimmers

// A pool of water 12 cells wide and 5 deep under open air, open at both
// sides (the water just ends), on a floor.
const std::vector<std::string> kPool = {"................", "................", "..~~~~~~~~~~~~..",
                                        "..~~~~~~~~~~~~..", "..~~~~~~~~~~~~..", "..~~~~~~~~~~~~..",
                                        "..~~~~~~~~~~~~..", "################"};
constexpr int kPoolTop = 32, kPoolLeft = 32, kPoolRight = 14 * 16 - 1;

TEST(Swimmers, StayInTheirWater) {
  struct Case {
    const char* what;
    std::function<obj_enemy_parent*(Room&)> make;
  };
  const Case cases[] = {
      {"jellyfish stroking",
       [](Room& s) -> obj_enemy_parent* { return s.add<obj_jellyfish>(8, 6); }},
      {"fish swimming",
       [](Room& s) -> obj_enemy_parent* {
         auto* f = s.add<obj_fish>(8, 5);
         f->handler(6);
         return f;
       }},
      {"blowfish stunned",
       [](Room& s) -> obj_enemy_parent* {
         auto* b = s.add<obj_blowfish>(8, 6);
         b->handler(0);  // drifts up at 4 px per step
         return b;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Room s(kPool);
    remove_hero(s);
    obj_enemy_parent* e = c.make(s);
    s.step();
    std::set<double> xs;
    const engine::InstanceId id = e->id();
    for (int i = 0; i < 400; ++i) {
      s.step();
      ASSERT_TRUE(s.exists(id)) << "step " << i;
      ASSERT_GE(e->bbox_top(), kPoolTop) << "step " << i;
      ASSERT_GE(e->bbox_left(), kPoolLeft) << "step " << i;
      ASSERT_LE(e->bbox_right(), kPoolRight) << "step " << i;
      xs.insert(e->x);
    }
    EXPECT_GT(xs.size(), 1u);  // it did move
  }
}

TEST(Jellyfish, ChargesAtTheStartOfAChaseThenChasesUnchargedForSixtySteps) {
  Room s(kPool);
  auto* j = s.add<obj_jellyfish>(8, 6);
  // Seen (idle), then the chase, then the charge.
  for (int i = 0; i < 3; ++i) s.place_hero(j->x + 30, j->y), s.step();
  ASSERT_EQ(j->states, j->state_electrify);
  EXPECT_EQ(j->can_electrify, 0);
  int charged_again = 0;
  for (int i = 0; i < 59; ++i) {
    s.step();
    s.place_hero(j->x + 30, j->y);
    if (i > 20) charged_again += j->states == j->state_electrify;
  }
  EXPECT_EQ(charged_again, 0);
  EXPECT_EQ(j->can_electrify, 0);
  s.step();  // 60 steps: it may charge again, and at once does
  EXPECT_EQ(j->states, j->state_electrify);
}

TEST(Jellyfish, ChargedTheWhipAndAStompShockTheHeroAndLeaveItUnharmed) {
  for (bool stomp : {false, true}) {
    SCOPED_TRACE(stomp ? "stomp" : "whip");
    Room s(kPool);
    auto* j = s.add<obj_jellyfish>(8, 6);
    for (int i = 0; i < 3; ++i) s.place_hero(j->x + 20, j->y), s.step();
    ASSERT_EQ(j->states, j->state_electrify);
    s.hero()->invencible = 0;
    if (stomp)
      j->handler(0);
    else
      lash(s, j->x - 20, j->y);
    if (!stomp) s.step();
    EXPECT_EQ(s.hero()->invencible, 1);
    EXPECT_EQ(s.hero()->vy, -7);
    EXPECT_NE(j->states, j->state_die);
    EXPECT_NE(j->states, j->state_stunned);
    EXPECT_EQ(s.sound_count("sd_shock"), 1);
  }
}

TEST(Blowfish, FiresEightSpikesAllRoundOnlyWithTheHeroNear) {
  struct Case {
    double hero_dx;
    bool fires;
  };
  for (const Case c : {Case{60, true}, Case{70, false}}) {
    SCOPED_TRACE(c.hero_dx);
    Room s(kPool);
    auto* b = s.add<obj_blowfish>(6, 6);
    s.step();
    s.place_hero(b->x + c.hero_dx, b->y);
    s.hero()->grav = 0;
    int fired = -1;
    for (int i = 1; i <= 60 && fired < 0; ++i) {
      s.step();
      s.place_hero(b->x + c.hero_dx, b->y);
      if (s.count<obj_cacti_spike>() > 0) fired = i;
    }
    EXPECT_EQ(b->x, s.cell_x(6));  // it never swims off
    if (!c.fires) {
      EXPECT_EQ(fired, -1);
      EXPECT_EQ(b->states, b->state_patrol);
      continue;
    }
    EXPECT_EQ(fired, 1 + 1 + 16 * 2);  // seen, then frame 16 at 0.5 from the next step
    std::set<std::pair<long, std::string>> way;
    for (auto* sp : s.game().all<obj_cacti_spike>()) {
      EXPECT_NEAR(sp->speed(), 4, 1e-9);
      way.insert({std::lround(sp->direction()) % 360, engine::sprite_info(sp->sprite_index)->name});
    }
    EXPECT_EQ(way, (std::set<std::pair<long, std::string>>{{0, "sp_fish_spike_right"},
                                                           {45, "sp_fish_spike_up_right"},
                                                           {90, "sp_fish_spike_up"},
                                                           {135, "sp_fish_spike_up_left"},
                                                           {180, "sp_fish_spike_left"},
                                                           {225, "sp_fish_spike_down_left"},
                                                           {270, "sp_fish_spike_down"},
                                                           {315, "sp_fish_spike_down_right"}}));
    EXPECT_EQ(s.sound_count("sd_cactus_attack"), 1);
    // Through walls, gone once out of the view.
    s.step(70);
    EXPECT_EQ(s.count<obj_cacti_spike>(), 0);
  }
}

TEST(Blowfish, AHeroWhoStaysNearDrawsAVolleyEverySixtyStepsPlusTheAnimation) {
  Room s(kPool);
  auto* b = s.add<obj_blowfish>(6, 6);
  s.hero()->grav = 0;
  std::vector<int> volleys;
  int spikes = 0;
  for (int i = 1; i <= 260; ++i) {
    s.place_hero(b->x + 40, b->y);
    s.hero()->invencible = 1;
    s.step();
    const int now = s.count<obj_cacti_spike>();
    if (now > spikes) volleys.push_back(i);
    spikes = now;
  }
  ASSERT_GE(volleys.size(), 3u);
  EXPECT_EQ(volleys[1] - volleys[0], 40 + 60);  // 20 frames at 0.5, then timer 3
  EXPECT_EQ(volleys[2] - volleys[1], 40 + 60);
}

TEST(BlowfishSpawner, KeepsAddingBlowfishWhileTheHeroWaitsNear) {
  Room s(kPool);
  s.game().create<obj_blow_fish_spawner>(s.cell_x(9), 6 * 16);
  s.place_hero(s.cell_x(6), Scene::feet_y(7));
  for (int i = 0; i < 300; ++i) {
    s.step();
    s.hero()->invencible = 1;
  }
  // Each round: shown at 0.4 for 6 frames (15 steps), 60 steps of rest.
  EXPECT_GE(s.count<obj_blowfish>(), 3);
  EXPECT_LE(s.count<obj_blowfish>(), 4);
}

TEST(Swimmers, AWhippedFishOrBlowfishIsAPuffOneStepLater) {
  for (bool fish : {true, false}) {
    SCOPED_TRACE(fish ? "fish" : "blowfish");
    Room s(kPool);
    obj_enemy_parent* e = fish ? static_cast<obj_enemy_parent*>(s.add<obj_fish>(8, 5))
                               : static_cast<obj_enemy_parent*>(s.add<obj_blowfish>(8, 5));
    s.step();
    const double y0 = e->y;
    lash(s, e->x - 20, e->y);
    s.step();
    ASSERT_EQ(e->states, e->state_die);
    EXPECT_EQ(e->vy, 0);  // no hop
    EXPECT_EQ(e->y, y0);
    const engine::InstanceId id = e->id();
    s.step();
    EXPECT_FALSE(s.exists(id));
    EXPECT_EQ(s.count<obj_spuff>(), 1);
  }
}

// ---------------------------------------------------------------- hazards

TEST(Seaweed, HarmfulFifteenStepsInEverySeventyFiveAfterItsFirst) {
  Room s(kRange);
  remove_hero(s);
  auto* w = s.game().create<obj_seaweed_medium>(s.cell_x(8), 4 * 16);
  std::string trace;
  for (int i = 0; i < 225; ++i) {
    s.step();
    trace += w->can_apply_damage ? 'x' : '.';
  }
  const std::string want = std::string(74, 'x') + std::string(60, '.') + std::string(15, 'x') +
                           std::string(60, '.') + std::string(15, 'x') + '.';
  EXPECT_EQ(trace, want);
  EXPECT_EQ(s.sound_count("sd_electro_attack"), 3);
}

// Under water the see-through front layer would wash the charge pale: while
// charged the seaweed shows its attack sprite in front of that layer, and
// sinks back behind it, to the depth it was placed at, when the charge ends.
TEST(Seaweed, ItsChargeShinesInFrontOfTheWaterAndSinksBackAfter) {
  Room s(kRange);
  remove_hero(s);
  auto* w = s.game().create<obj_seaweed_large>(s.cell_x(8), 4 * 16);
  w->depth = 7;  // a depth of the room's choosing, behind the water
  const int water_front = engine::TileLayerDef{}.front_depth;
  std::string trace;
  for (int i = 0; i < 150; ++i) {
    s.step();
    const bool attack = w->sprite_index == engine::sprite("sp_seaweed_large_attack");
    if (attack != (w->depth < water_front) || (!attack && w->depth != 7))
      trace += '?';
    else
      trace += attack ? 'x' : '.';
  }
  EXPECT_EQ(trace, std::string(59, '.') + std::string(15, 'x') + std::string(60, '.') +
                       std::string(15, 'x') + '.');
}

TEST(Seaweed, TouchingItHurtsOnlyWhileCharged) {
  for (bool charged : {false, true}) {
    SCOPED_TRACE(charged);
    Room s(kRange);
    auto* w = s.game().create<obj_seaweed_small>(s.cell_x(8), 4 * 16);
    s.step(75 + (charged ? 60 : 5));  // past its first charge, into the idle or the next charge
    s.place_hero(w->x, Scene::feet_y(4));
    s.step();
    EXPECT_EQ(s.hero()->invencible, charged ? 1 : 0);
  }
}

// Vents set in the floor at columns 4, 8 and 12, their tops at y 64.
const std::vector<std::string> kVents = {"................", "................", "................",
                                         ".P..............", "################"};

int eruptions(Room& s) { return s.count<obj_tiki_flames_collision>(); }

TEST(TikiVents, TheTwoGroupsEruptInTurnBackToBack) {
  Room s(kVents);
  remove_hero(s);
  auto* a = s.game().create<obj_tiki_flames>(s.cell_x(4), 64);
  auto* b = s.game().create<obj_tiki_flames_2>(s.cell_x(8), 64);
  std::vector<std::pair<int, char>> starts;
  bool a_on = false, b_on = false;
  for (int i = 1; i <= 250; ++i) {
    s.step();
    const bool a_now = a->sprite_index == engine::sprite("sp_tiki_flames_attack");
    const bool b_now = b->sprite_index == engine::sprite("sp_tiki_flames_attack");
    if (a_now && !a_on) starts.push_back({i, 'a'});
    if (b_now && !b_on) starts.push_back({i, 'b'});
    ASSERT_FALSE(a_now && b_now) << "both at once, step " << i;
    ASSERT_LE(eruptions(s), 1);
    a_on = a_now, b_on = b_now;
  }
  // 30 steps, then eruptions of 12 frames at 0.25 (48 steps), each one
  // starting in the step after the other's last.
  EXPECT_EQ(starts, (std::vector<std::pair<int, char>>{
                        {30, 'a'}, {78, 'b'}, {126, 'a'}, {174, 'b'}, {222, 'a'}}));
  EXPECT_GT(s.sound_count("sd_tiki_flame"), 3);
}

TEST(TikiVents, APressureVentErruptsUnderTheHeroAgainAndAgainAndSetsOffTheFirstGroup) {
  Room s(kVents);
  auto* p = s.game().create<obj_tiki_flames_pressed>(s.cell_x(8), 64);
  auto* a = s.game().create<obj_tiki_flames>(s.cell_x(12), 64);
  a->timer[0] = -1;  // only the pressure vent sets it off here
  s.step();
  EXPECT_EQ(p->attacking, 0);
  std::vector<int> presses, firsts;
  bool p_on = false, a_on = false;
  for (int i = 1; i <= 150; ++i) {
    s.place_hero(p->x, Scene::feet_y(4));
    s.hero()->invencible = 1;
    s.step();
    const bool p_now = p->attacking == 1,
               a_now = a->sprite_index == engine::sprite("sp_tiki_flames_attack");
    if (p_now && !p_on) presses.push_back(i);
    if (a_now && !a_on) firsts.push_back(i);
    p_on = p_now, a_on = a_now;
  }
  ASSERT_GE(presses.size(), 3u);
  EXPECT_EQ(presses[0], 1);
  EXPECT_EQ(presses[1] - presses[0], 48);
  ASSERT_GE(firsts.size(), 2u);
  EXPECT_EQ(firsts[0], presses[0] + 48);
}

TEST(TikiVents, TheFlameHurtsAboveTheVentForTheEruptionOnly) {
  Room s(kVents);
  auto* a = s.game().create<obj_tiki_flames>(s.cell_x(8), 64);
  s.step(30);
  ASSERT_EQ(eruptions(s), 1);
  s.place_hero(a->x, Scene::feet_y(4) - 16);
  s.step();
  EXPECT_EQ(s.hero()->invencible, 1);
  s.step(47);
  EXPECT_EQ(eruptions(s), 0);
}

}  // namespace
}  // namespace enemy_test
