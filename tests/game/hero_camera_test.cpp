// The section camera: the lag, the clamps, the section limits and arrows,
// falling out, the band-aid borders, the shake, insideView and the train.
#include <gtest/gtest.h>

#include "game/camera/obj_screenshake.hpp"
#include "game/camera/sections.hpp"
#include "hero_fixture.hpp"
#include "support/fixture.hpp"

namespace hero_test {
namespace {

using gemlash::obj_player;

// 60 x 20 cells (960 x 320), flat floor at row 18.
std::vector<std::string> wide_room() {
  std::vector<std::string> rows(20, std::string(60, '.'));
  rows[18] = std::string(60, '#');
  rows[19] = std::string(60, '#');
  return rows;
}

TEST(HeroCamera, SnapsOntoTheClampedTargetAtRoomStart) {
  auto rows = wide_room();
  rows[17][30] = 'P';
  Scene s(rows);
  auto* hero = s.hero();
  EXPECT_EQ(s.global().viewX, engine::round_half_up(hero->x - 192));
  EXPECT_EQ(s.global().viewY, 320 - 216);  // clamped to the room's bottom
  EXPECT_EQ(s.game().view().x, 0);         // applied in the first late step
  s.step();
  EXPECT_EQ(s.game().view().x, s.global().viewX);
}

TEST(HeroCamera, ClosesATenthOfTheDistanceAndRestsWithinFour) {
  auto rows = wide_room();
  rows[17][30] = 'P';
  Scene s(rows);
  const double target = engine::round_half_up(s.hero()->x - 192);
  s.global().viewX = target - 100;  // the hero stands 100 px right of the target
  std::vector<double> moves;
  double last = s.global().viewX;
  for (int i = 0; i < 40; ++i) {
    s.step();
    moves.push_back(s.global().viewX - last);
    last = s.global().viewX;
  }
  EXPECT_EQ(moves[0], 10);
  EXPECT_EQ(moves[1], 9);
  EXPECT_EQ(moves[2], 8);
  EXPECT_EQ(target - last, 4);  // at rest 4 px short
  EXPECT_EQ(moves.back(), 0);
  // Exactly 5 px: the half rounds up, so it moves toward a target on the
  // right and rests with the target on its left.
  s.global().viewX = target - 5;
  s.step();
  EXPECT_EQ(s.global().viewX, target - 4);
  s.global().viewX = target + 5;
  s.step();
  EXPECT_EQ(s.global().viewX, target + 5);
}

TEST(HeroCamera, ClampsToTheSectionThenTheRoom) {
  // A section from x 160 to 480 (narrower than the view) inside the room.
  auto rows = wide_room();
  for (int r = 0; r < 20; ++r) rows[r][10] = '[', rows[r][29] = ']';
  rows[0] = std::string(60, '^');
  rows[19] = std::string(60, 'v');
  rows[17][20] = 'P';
  Scene s(rows);
  auto* hero = s.hero();
  EXPECT_EQ(hero->sectionLeft, 160);
  EXPECT_EQ(hero->sectionRight, 480);
  EXPECT_EQ(hero->sectionTop, 0);
  EXPECT_EQ(hero->sectionBottom, 320);
  // A section narrower than the view is shown from its right edge - w,
  // wherever the hero walks in it: the view never jumps to its left edge.
  EXPECT_EQ(s.global().viewX, 480 - 384);
  for (int i = 0; i < 60; ++i) {
    s.step(1, {Key::left});
    EXPECT_EQ(s.global().viewX, 480 - 384) << "step " << i;
  }
  EXPECT_EQ(hero->x, 160 + 6);
}

TEST(HeroSection, EdgesHoldTheHeroUnlessAnArrowOpensThem) {
  struct Case {
    const char* what;
    bool arrow;
    double x_after_min, x_after_max;
  };
  for (bool arrow : {false, true}) {
    SCOPED_TRACE(arrow ? "with a right arrow" : "without");
    auto rows = wide_room();
    for (int r = 0; r < 20; ++r) rows[r][0] = '[', rows[r][29] = ']';
    rows[0] = std::string(60, '^');
    rows[19] = std::string(60, 'v');
    rows[17][20] = 'P';
    Scene s(rows);
    if (arrow)  // from the border's own column out along the hero's way
      for (int c = 29; c < 40; ++c)
        for (double y : {256.0, 272.0}) s.game().create<gemlash::objSectionArrowRight>(c * 16, y);
    auto* hero = s.hero();
    ASSERT_EQ(hero->sectionRight, 480);
    s.place_hero(480 - 3, hero->y);
    hero->vx = 0;
    s.step();
    if (!arrow) {
      EXPECT_EQ(hero->x, 480 - 6);
      EXPECT_EQ(hero->vx, 0);
    } else {
      EXPECT_EQ(hero->x, 480 - 3);
      s.step(40, {Key::right});
      EXPECT_GT(hero->x, 480 + 50);            // walked on out of its section
      EXPECT_EQ(s.global().viewX, 480 - 384);  // the camera stays clamped
    }
  }
}

TEST(HeroSection, RisesAtMost32AboveItsSection) {
  auto rows = wide_room();
  for (int c = 0; c < 60; ++c) rows[6][c] = '^';
  rows[17][20] = 'P';
  Scene s(rows);
  ASSERT_EQ(s.hero()->sectionTop, 96);
  s.place_hero(s.hero()->x, 50);
  s.hero()->vy = 0;
  s.step();
  EXPECT_EQ(s.hero()->y, 96 - 32);
}

TEST(HeroSection, FallingOutOfTheBottomKillsUnlessADownArrowIsAbove) {
  for (bool arrow : {false, true}) {
    SCOPED_TRACE(arrow ? "down arrow" : "no arrow");
    // A section whose bottom is row 10 (y 176) over a pit.
    std::vector<std::string> rows(20, std::string(30, '.'));
    rows[0] = std::string(30, '^');
    rows[10] = std::string(30, 'v');
    rows[19] = std::string(30, '#');
    for (int r = 0; r < 20; ++r) rows[r][0] = '[', rows[r][29] = ']';
    rows[8][15] = 'P';
    Scene s(rows);
    if (arrow)  // an opening down the whole pit
      for (int r = 10; r < 19; ++r) s.game().create<gemlash::objSectionArrowDown>(240, r * 16);
    auto* hero = s.hero();
    EXPECT_EQ(hero->sectionBottom, 176);
    s.place_hero(248, 130);  // over the pit below the section
    int steps = 0;
    while (hero->states != obj_player::st_dying && steps < 40) s.step(), ++steps;
    if (arrow) {
      EXPECT_NE(hero->states, obj_player::st_dying);
      EXPECT_EQ(hero->y, 304 - 12);  // landed on the floor far below
    } else {
      EXPECT_EQ(hero->states, obj_player::st_dying);
      EXPECT_EQ(s.global().life, 0);
      EXPECT_GT(hero->bbox_top(), 176);
    }
  }
}

TEST(HeroSection, MissingBordersGetBandAidsWithWarnings) {
  SceneOptions o;
  o.edge_borders = false;
  auto rows = wide_room();
  rows[17][20] = 'P';
  Scene s(rows, o);
  const auto& m = s.game().messages();
  for (const char* text :
       {"Created band aid left border.", "Created band aid right border.",
        "Created band aid top border.", "Created band aid bottom border.",
        "WARNING: Band aid borders have been added. Please add camera borders in the editor."})
    EXPECT_NE(std::find(m.begin(), m.end(), text), m.end()) << text;
  EXPECT_EQ(s.hero()->sectionLeft, 0);
  EXPECT_EQ(s.hero()->sectionRight, 960);
  EXPECT_EQ(s.hero()->sectionTop, 0);
  EXPECT_EQ(s.hero()->sectionBottom, 320);
}

TEST(HeroSection, ASearchThatFindsNoBorderSaysItGotStuck) {
  SceneOptions o;
  o.edge_borders = false;
  auto rows = wide_room();
  rows[2][0] = '[';  // a left border, but not in the hero's row
  rows[17][59] = ']';
  rows[0][20] = '^';
  rows[19][20] = 'v';
  rows[17][20] = 'P';
  Scene s(rows, o);
  const auto& m = s.game().messages();
  EXPECT_NE(std::find(m.begin(), m.end(), "Got stuck on left"), m.end());
  EXPECT_EQ(s.hero()->sectionLeft, 0);  // the whole room's edge
  EXPECT_EQ(s.hero()->sectionRight, 960);
}

TEST(HeroCamera, ShakeLastsThirtyStepsAndTheCameraSettlesAfterIt) {
  auto rows = wide_room();
  rows[17][30] = 'P';
  Scene s(rows);
  s.step(5);
  const double x0 = s.global().viewX, y0 = s.global().viewY;
  s.game().create<gemlash::obj_screenshake>(0, 0);
  int moved = 0;
  for (int i = 1; i <= 30; ++i) {
    s.step();
    moved += s.global().viewX != x0 || s.global().viewY != y0;
    EXPECT_EQ(s.game().count<gemlash::obj_screenshake>(), i < 30 ? 1 : 0) << "step " << i;
  }
  EXPECT_GT(moved, 10);
  s.step(60);  // the follow brings the view back to rest (within its 4 px)
  EXPECT_LE(std::fabs(s.global().viewX - x0), 4);
  EXPECT_LE(std::fabs(s.global().viewY - y0), 4);
}

// Each shake moves the view by at most the current strength (rounded), which
// decays by a fifth per step; at the room's edge nothing clamps it.
TEST(HeroCamera, ShakeOffsetsAreBoundedByTheDecayAndNotClamped) {
  auto rows = wide_room();
  rows[17][2] = 'P';
  Scene s(rows);
  s.step();
  ASSERT_EQ(s.global().viewX, 0);
  // Ten shakes from the room's left edge: the view goes past it.
  double lowest = 0;
  for (int k = 0; k < 10; ++k) {
    s.global().viewX = s.global().viewY = 0;
    auto* shake = s.game().create<gemlash::obj_screenshake>(0, 0);
    double bound = 8;
    for (int i = 0; i < 30; ++i) {
      const double before_x = s.global().viewX, before_y = s.global().viewY;
      shake->step();  // one shake, from the view as it is
      EXPECT_LE(std::fabs(s.global().viewX - before_x), std::floor(bound + 0.5));
      EXPECT_LE(std::fabs(s.global().viewY - before_y), std::floor(bound + 0.5));
      EXPECT_EQ(s.global().viewX, std::floor(s.global().viewX));  // whole pixels
      lowest = std::min(lowest, s.global().viewX);
      bound *= 0.8;
    }
    EXPECT_FALSE(shake->exists());  // gone after its 30 shakes
  }
  EXPECT_LT(lowest, 0);
  EXPECT_GE(lowest, -40);  // 8 + 6.4 + 5.1 + ... rounded: under 40 in all
}

TEST(HeroCamera, InsideViewCountsTheEdges) {
  auto rows = wide_room();
  rows[17][30] = 'P';
  Scene s(rows);
  auto* hero = s.hero();
  s.global().viewX = 100, s.global().viewY = 50;
  // The hero's sprite centre is its x (16 wide, origin at the centre).
  struct Case {
    double x, y;
    bool inside;
  };
  for (const Case& c : {Case{100 + 384, 100, true}, Case{100 + 385, 100, false},
                        Case{100, 50 + 216, true}, Case{99, 100, false}, Case{100, 49, false}}) {
    hero->x = c.x, hero->y = c.y;
    for (double facing : {1.0, -1.0}) {  // mirroring turns the sprite about its centre
      hero->image_xscale = facing;
      EXPECT_EQ(hero->insideView(), c.inside) << c.x << ", " << c.y << " facing " << facing;
    }
  }
}

// The sprite centre is where the sprite is drawn, mirrored or not, whatever its origin.
TEST(HeroCamera, SpriteCentresFollowTheDrawnSprite) {
  testing_support::box_sprite("sp_centre_left_origin", 16, 8, 0, 0);
  testing_support::box_sprite("sp_centre_mid_origin", 16, 8, 8, 8);
  auto rows = wide_room();
  rows[17][30] = 'P';
  Scene s(rows);
  auto* hero = s.hero();
  hero->x = 100, hero->y = 50;
  struct Case {
    const char* sprite;
    double xscale, yscale, cx, cy;
  } cases[] = {{"sp_centre_left_origin", 1, 1, 108, 54}, {"sp_centre_left_origin", -1, 1, 92, 54},
               {"sp_centre_left_origin", 2, -1, 116, 46}, {"sp_centre_mid_origin", 1, 1, 100, 46},
               {"sp_centre_mid_origin", -1, 1, 100, 46}};
  for (const auto& c : cases) {
    hero->sprite_index = engine::sprite(c.sprite);
    hero->image_xscale = c.xscale, hero->image_yscale = c.yscale;
    EXPECT_EQ(hero->sprite_get_xcenter(), c.cx) << c.sprite << " " << c.xscale;
    EXPECT_EQ(hero->sprite_get_ycenter(), c.cy) << c.sprite << " " << c.yscale;
  }
}

// The train stands in for the real one: the camera rides it.
class obj_train : public gemlash::Object {
  GEM_KIND(obj_train, gemlash::Object)
 public:
  obj_train() { sprite_index = engine::sprite("sp_test_train"); }
};

TEST(HeroCamera, OnTheTrainLevelTheViewRidesTheTrainAndPushesTheHero) {
  engine::Kinds::registry().add<obj_train>();
  engine::SpriteData d;
  d.name = "sp_test_train";
  d.width = 64, d.height = 32, d.xorigin = 0, d.yorigin = 32;
  d.bbox_right = 64, d.bbox_bottom = 32;
  engine::Assets::get().add_sprite(d, false);
  for (bool wall : {false, true}) {
    SCOPED_TRACE(wall ? "crushed against a wall" : "pushed along");
    auto rows = wide_room();
    rows[17][12] = 'P';
    if (wall) rows[17][15] = '#';  // where the push puts it
    Scene s(rows);
    auto* hero = s.hero();
    auto* train = s.game().create<obj_train>(400, 288);
    s.step();
    EXPECT_EQ(s.global().viewX, 400 + 32 - 192);
    // The view's left edge (240) passed the hero's left edge: pushed.
    EXPECT_EQ(hero->bbox_left(), 240);
    if (wall) {
      EXPECT_EQ(hero->states, obj_player::st_dying);
      EXPECT_EQ(s.global().life, 0);
    } else {
      EXPECT_NE(hero->states, obj_player::st_dying);
    }
    train->instance_destroy();
  }
}

}  // namespace
}  // namespace hero_test
