// Collision on the pixel grid: boxes, precise masks, mirroring, rotation,
// parents, and the spatial index for static terrain.
#include <gtest/gtest.h>

#include "engine/collision.hpp"
#include "support/fixture.hpp"

using namespace engine;
using testing_support::World;

namespace {

// Checks the engine's overlap queries by placing small test instances in an otherwise empty room
// and asking what lies at a given spot, either from an instance or through free functions. Two
// static kinds and plain dynamic instances share the base t_solid, so a query by the base has to
// gather both sorts. The fixture builds the sprites and starts the room before each test, and
// put() then gives an instance its mask through its sprite and scale. The later tests destroy,
// deactivate and step, because the spatial index has to agree with the live instances both before
// and after a step.
class t_solid : public Instance {
  GEM_KIND(t_solid, Instance)
};
class t_wall : public t_solid {  // static: indexed spatially
  GEM_KIND(t_wall, t_solid)
 public:
  static constexpr bool kStatic = true;
};
// A second static kind beside t_wall, so that a query by one kind can be told from a query by
// their shared parent.
class t_slope : public t_solid {
  GEM_KIND(t_slope, t_solid)
 public:
  static constexpr bool kStatic = true;
};
// Not a t_solid, so a mover asking for solids cannot be answered with another mover.
class t_mover : public Instance {
  GEM_KIND(t_mover, Instance)
};

struct Collision : ::testing::Test {
  World w;
  Sprite box16, box1, tri;
  void SetUp() override {
    box16 = testing_support::box_sprite("t_box16", 16, 16);
    box1 = testing_support::box_sprite("t_box1", 1, 1);
    // A slope rising to the right: the mask fills the lower right triangle.
    std::vector<std::string> rows;
    // Row r has 7 - r clear pixels and then r + 1 solid ones, 8 in all: row 0 is ".......X" and
    // row 7 is "XXXXXXXX".
    for (int r = 0; r < 8; ++r) rows.push_back(std::string(7 - r, '.') + std::string(r + 1, 'X'));
    tri = testing_support::text_sprite("t_tri8", rows, 0, 0, MaskKind::precise);
    w.add_room("r", 4000, 4000);
    w.make_engine_game();
    w.game->start(0);
  }
  template <class K>
  K* put(Sprite s, double x, double y, double xs = 1, double ys = 1) {
    // Sprite and scale are set only after the instance exists, static kinds included, so a query
    // has to go by the values that hold when it is made, not by those at creation.
    K* k = w.game->create<K>(x, y);
    k->sprite_index = s;
    k->image_xscale = xs, k->image_yscale = ys;
    return k;
  }
};

TEST_F(Collision, BoxesTouchingEdgeToEdgeDoNotOverlap) {
  auto* m = put<t_mover>(box16, 0, 0);
  put<t_solid>(box16, 16, 0);
  struct Case {
    double x, y;
    bool hit;
  } cases[] = {{0, 0, false},  {1, 0, true},    {0.4, 0, false},
               {0.6, 0, true}, {-16, 0, false}, {15, 15, true}};
  for (auto c : cases) EXPECT_EQ(m->place_meeting<t_solid>(c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST_F(Collision, QueriesByAParentFindDescendantsAndNeverTheCaller) {
  auto* m = put<t_mover>(box16, 0, 0);
  auto* wall = put<t_wall>(box16, 8, 0);
  EXPECT_TRUE(m->place_meeting<t_solid>(0, 0));
  EXPECT_EQ(m->instance_place<t_solid>(0, 0), wall);
  // The wall is itself a t_solid and asks about the very place it stands on, so it would find
  // itself if the caller were not left out. The mover overlaps it but is no t_solid.
  EXPECT_FALSE(wall->place_meeting<t_solid>(wall->x, wall->y)) << "the caller is not counted";
  EXPECT_TRUE(wall->is<t_solid>());
  EXPECT_FALSE(m->is<t_solid>());
}

// Age has to be compared across static and dynamic instances: the newer solid at x = 2 overlaps
// more of the mover, yet the wall made before it is the answer.
TEST_F(Collision, FirstOverlapIsTheOldestInstance) {
  auto* m = put<t_mover>(box16, 0, 0);
  auto* older = put<t_wall>(box16, 4, 0);  // static
  put<t_solid>(box16, 2, 0);               // dynamic, newer
  EXPECT_EQ(m->instance_place<t_solid>(0, 0), older);
  EXPECT_EQ(m->instance_place_list(0, 0, kind_of<t_solid>()).size(), 2u);
}

// For (103, 104), c is 3 and r is 4, and 3 >= 7 - 4 is a hit; one row higher, 3 >= 7 - 3 fails.
TEST_F(Collision, PreciseSlopeMaskIsFollowedPixelByPixel) {
  put<t_slope>(tri, 100, 100);  // covers (100+c, 100+r) for c >= 7 - r
  auto* p = put<t_mover>(box1, 0, 0);
  struct Case {
    int x, y;
    bool hit;
  } cases[] = {{107, 100, true},  {106, 100, false}, {100, 107, true},
               {100, 106, false}, {103, 104, true},  {103, 103, false}};
  for (auto c : cases) EXPECT_EQ(p->place_meeting<t_solid>(c.x, c.y), c.hit) << c.x << "," << c.y;
  // A point belongs to the pixel that contains it, so 106.9 falls in column 6, which is clear in
  // row 0. Rounding to 107 would turn it into a hit.
  EXPECT_TRUE(position_meeting<t_solid>(107.9, 100.2));
  EXPECT_FALSE(position_meeting<t_solid>(106.9, 100.2));
}

// With a scale of -1, mask column c lands at x = 199 - c: the high side, c = 7, is at 192 and the
// low side, c = 0, at 199.
TEST_F(Collision, MirroredAndScaledMasksCoverTheMirroredPixels) {
  // Mirrored: the slope rises to the left and lies left of its origin.
  put<t_slope>(tri, 200, 100, -1, 1);
  auto* p = put<t_mover>(box1, 0, 0);
  EXPECT_TRUE(p->place_meeting<t_solid>(192, 100));  // top of the high side
  EXPECT_FALSE(p->place_meeting<t_solid>(193, 100));
  EXPECT_TRUE(p->place_meeting<t_solid>(199, 107));
  EXPECT_FALSE(p->place_meeting<t_solid>(200, 107)) << "nothing right of the origin";
  // Scaled by 2: each mask pixel covers 2 x 2 room pixels.
  put<t_slope>(tri, 300, 100, 2, 2);
  // Half the offset from the origin, cut to a whole number, gives the mask pixel: 314 and 315 both
  // fall in column 7, 313 falls in column 6, and rows 100 and 101 are both row 0.
  EXPECT_TRUE(p->place_meeting<t_solid>(314, 100));
  EXPECT_TRUE(p->place_meeting<t_solid>(315, 101));
  EXPECT_FALSE(p->place_meeting<t_solid>(313, 101));
}

TEST_F(Collision, RotatedBoxesAreTurnedCounterclockwise) {
  // A 16 x 2 bar with its origin at the left end, turned 90 degrees: it points up.
  Sprite bar = testing_support::box_sprite("t_bar", 16, 2, 0, 0);
  // Unturned, the bar would cover (505, 500) and (500, 501), so those checks catch an angle that
  // is ignored. Since y grows downward, (500, 490) lies above the origin and catches a turn the
  // wrong way.
  auto* b = put<t_solid>(bar, 500, 500);
  b->image_angle = 90;
  auto* p = put<t_mover>(box1, 0, 0);
  EXPECT_TRUE(p->place_meeting<t_solid>(500, 490));
  EXPECT_FALSE(p->place_meeting<t_solid>(505, 500));
  EXPECT_FALSE(p->place_meeting<t_solid>(500, 501));
}

// The right and bottom edges name the last covered pixel, not the one after it: 50 - 8 = 42 on the
// left and 42 + 16 - 1 = 57 on the right. The origin lies in the middle of the width, so mirroring
// leaves both as they were.
TEST_F(Collision, BoundingBoxEdgesAreTheCoveredPixels) {
  Sprite hero = testing_support::box_sprite("t_hero", 16, 24, 8, 24);
  auto* h = put<t_mover>(hero, 50, 100);
  EXPECT_EQ(h->bbox_left(), 42);
  EXPECT_EQ(h->bbox_right(), 57);
  EXPECT_EQ(h->bbox_top(), 76);
  EXPECT_EQ(h->bbox_bottom(), 99);
  h->image_xscale = -1;
  EXPECT_EQ(h->bbox_left(), 42);
  EXPECT_EQ(h->bbox_right(), 57);
}

TEST_F(Collision, RectangleAndPointQueries) {
  auto* wall = put<t_wall>(box16, 40, 40);
  EXPECT_EQ(collision_rectangle<t_solid>(0, 0, 40, 40), wall) << "corners are included";
  EXPECT_EQ(collision_rectangle<t_solid>(0, 0, 39, 39), nullptr);
  EXPECT_EQ(collision_rectangle<t_solid>(0, 0, 100, 100, wall), nullptr)
      << "not counting the caller";
  // The wall covers 40 to 55 each way, so 55.5 is still inside its last pixel and 56 is the first
  // one outside.
  EXPECT_EQ(instance_position<t_solid>(55.5, 55.5), wall);
  EXPECT_EQ(instance_position<t_solid>(56, 40), nullptr);
}

TEST_F(Collision, StaticTerrainIsFoundAcrossGridCellsAndNotAfterItGoes) {
  std::vector<t_wall*> walls;
  for (int i = 0; i < 50; ++i)
    for (int j = 0; j < 100; ++j) walls.push_back(put<t_wall>(box16, i * 16 + 1000, j * 16));
  auto* m = put<t_mover>(box16, 0, 0);
  EXPECT_TRUE(m->place_meeting<t_solid>(1000 + 63, 63)) << "overlaps four cells";
  EXPECT_FALSE(m->place_meeting<t_solid>(1000 - 16, 0));
  // The last wall pushed has i = 49 and j = 99. A mover standing exactly on it only touches the
  // neighbours, so no older wall can be the answer.
  EXPECT_EQ(m->instance_place<t_solid>(1000 + 16 * 49, 16 * 99), walls.back());
  walls.back()->instance_destroy();
  // Moved 8 pixels right and down, the mover could overlap the destroyed wall alone. It must be
  // gone from queries at once, before the step that takes it out of the index.
  EXPECT_FALSE(m->place_meeting<t_solid>(1000 + 16 * 49 + 8, 16 * 99 + 8));
  w.step();  // flushed from the index
  EXPECT_FALSE(m->place_meeting<t_solid>(1000 + 16 * 49 + 8, 16 * 99 + 8));
  EXPECT_TRUE(m->place_meeting<t_solid>(1000 + 16 * 48, 16 * 99));
}

// Copies of one static kind stacked on one spot share an entry of the index:
// queries still see each copy, the oldest first, and each copy goes on its own.
TEST_F(Collision, StackedStaticCopiesAreFoundOldestFirstAndGoOneByOne) {
  std::vector<t_wall*> pile;
  for (int n = 0; n < 1000; ++n) pile.push_back(put<t_wall>(box16, 200, 200));
  auto* other = put<t_slope>(box16, 200, 200);  // same spot, another kind
  auto* m = put<t_mover>(box16, 0, 0);
  EXPECT_EQ(m->instance_place<t_wall>(205, 205), pile.front());
  EXPECT_EQ(m->instance_place_list(205, 205, kind_of<t_wall>()).size(), 1000u);
  EXPECT_EQ(m->instance_place_list(205, 205, kind_of<t_solid>()).size(), 1001u);
  EXPECT_EQ(m->instance_place<t_slope>(205, 205), other);
  EXPECT_FALSE(m->place_meeting<t_wall>(217, 200)) << "edge to edge";
  // One copy is deactivated and one destroyed, and both must stop answering at once. That makes
  // the third copy the oldest one left, before the step and after it.
  w.game->deactivate(pile[0]);
  pile[1]->instance_destroy();
  EXPECT_EQ(m->instance_place<t_wall>(205, 205), pile[2]);
  w.step();
  EXPECT_EQ(m->instance_place<t_wall>(205, 205), pile[2]);
  for (std::size_t n = 2; n < pile.size(); ++n) pile[n]->instance_destroy();
  w.step();
  EXPECT_FALSE(m->place_meeting<t_wall>(205, 205)) << "only the deactivated copy is left";
  // The deactivated copy was kept, not dropped, so its pointer is still good here and it is found
  // again at its old spot.
  w.game->activate_all();
  EXPECT_EQ(m->instance_place<t_wall>(205, 205), pile[0]);
}

}  // namespace
