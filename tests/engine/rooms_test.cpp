// Room changes: deferred to the end of the step, room end and start events,
// persistent instances, restarts that build the room afresh, the room order.
#include <gtest/gtest.h>

#include "support/fixture.hpp"

using namespace engine;
using testing_support::World;

namespace {

// Logs the events of a test kind into a shared list while the game changes rooms, then compares
// the list, or the instances left, with the rules for rooms. Rooms a and b each hold one placed
// t_roomer, tagged A and B, and c stays empty until a test puts something in it. A room change
// asked for during play is carried out at the end of the step, so tests clear the list after
// start(), ask for the change and then step. Faults in a room's objects are read from the game's
// error text after start().
std::vector<std::string> g_events;

class t_roomer : public Instance {
  GEM_KIND(t_roomer, Instance)
 public:
  std::string tag;
  int goto_room = -1;
  bool restart = false;
  // Room settings apply after the create event: the tag is still empty here.
  void create() override {
    g_events.push_back("create in " + game().room_name() + (tag.empty() ? "" : " with a tag"));
  }
  void step() override {
    // The request is reset as soon as it is made; a persistent instance lives on in the next room
    // and would otherwise ask again at every step.
    if (goto_room >= 0) game().room_goto(goto_room), goto_room = -1;
    if (restart) game().room_restart(), restart = false;
  }
  void late_step() override { g_events.push_back(tag + " late in " + game().room_name()); }
  void room_start() override { g_events.push_back(tag + " room_start in " + game().room_name()); }
  void room_end() override { g_events.push_back(tag + " room_end in " + game().room_name()); }
  void destroy() override { g_events.push_back(tag + " destroy"); }
  void game_start() override { g_events.push_back(tag + " game_start"); }
  // Makes tag settable by name from a room's properties. A property that names no field is
  // reported as an error.
  GEM_FIELDS(tag)
};

struct Rooms : ::testing::Test {
  World w;
  int a = -1, b = -1, c = -1;
  void SetUp() override {
    g_events.clear();
    // Placed objects give their kind as text, so the kind has to be registered before a room that
    // uses it is started.
    Kinds::registry().add<t_roomer>();
    a = w.add_room("rm_a", 384, 216, 0);
    b = w.add_room("rm_b", 800, 300, 1);
    c = w.add_room("rm_c", 384, 216, 2);
    // A changed copy is added under the same name and takes the place of the old definition at its
    // index, so a and b stay good.
    for (int r : {a, b}) {
      RoomDef d = w.rooms[r];
      InstanceDef inst;
      inst.kind = "t_roomer";
      inst.properties["tag"] = std::string(r == a ? "A" : "B");
      d.instances.push_back(inst);
      w.rooms.add(d);
    }
    w.make_engine_game();
  }
};

TEST_F(Rooms, FirstRoomRunsCreatesThenGameStartThenRoomStart) {
  w.game->start(a);
  EXPECT_EQ(g_events,
            (std::vector<std::string>{"create in rm_a", "A game_start", "A room_start in rm_a"}));
}

TEST_F(Rooms, RoomChangeWaitsForTheEndOfTheStep) {
  w.game->start(a);
  auto* keeper = w.game->create<t_roomer>(0, 0);
  keeper->tag = "P";
  keeper->persistent = true;
  // The first t_roomer is the placed A, which is older than the keeper.
  w.game->first<t_roomer>()->goto_room = b;
  g_events.clear();
  w.step();
  // The new room's object is created only after every room_end has run. P logs no second create,
  // and it gets room_start before B because it is older.
  const std::vector<std::string> want = {
      "A late in rm_a",       "P late in rm_a",  // the rest of the step runs in the old room
      "A room_end in rm_a",   "P room_end in rm_a",  "create in rm_b",
      "P room_start in rm_b", "B room_start in rm_b"};
  EXPECT_EQ(g_events, want);
  EXPECT_EQ(w.game->room_name(), "rm_b");
  EXPECT_EQ(w.game->room_width(), 800);
  EXPECT_EQ(w.game->count<t_roomer>(), 2)
      << "the room's own instance went, the persistent one stayed";
  // Both the id and the address survive the change, so references to a persistent instance stay
  // good across rooms.
  EXPECT_EQ(w.game->find(keeper->id()), keeper);
}

// Leaving runs room_end but not destroy, so work that has to happen on a room change belongs in
// room_end.
TEST_F(Rooms, LeavingARoomDropsItsInstancesWithoutTheirDestroyEvent) {
  w.game->start(a);
  w.game->room_goto(b);
  g_events.clear();
  w.step();
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "A destroy"), 0);
}

TEST_F(Rooms, RestartBuildsTheRoomAfresh) {
  w.game->start(a);
  auto* first = w.game->first<t_roomer>();
  // Copied out before the step, because the restart removes this instance and the pointer can no
  // longer be used afterwards.
  const InstanceId old_id = first->id();
  first->x = 99;
  first->restart = true;
  w.step();
  auto* again = w.game->first<t_roomer>();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->id(), old_id);
  // The 99 set above is lost: the object is placed from the room's definition again, not carried
  // over.
  EXPECT_EQ(again->x, 0);
  EXPECT_EQ(w.game->count<t_roomer>(), 1);
  EXPECT_EQ(w.game->room_name(), "rm_a");
}

TEST_F(Rooms, RoomOrderGivesNextAndPrevious) {
  const int outside = w.add_room("rm_test_only");  // order -1: not in the chain
  EXPECT_EQ(w.rooms.next(a), b);
  EXPECT_EQ(w.rooms.next(b), c);
  // -1 marks the end of the chain, and also the answer for a room that stands outside it.
  EXPECT_EQ(w.rooms.next(c), -1);
  EXPECT_EQ(w.rooms.previous(b), a);
  EXPECT_EQ(w.rooms.next(outside), -1);
  w.game->start(b);
  w.game->room_goto_next();
  w.step();
  EXPECT_EQ(w.game->room_name(), "rm_c");
}

TEST_F(Rooms, GameStartRunsOnlyInTheFirstRoom) {
  w.game->start(a);
  w.game->room_goto(b);
  // Cleared after the first room has started, so what is counted comes from the change to rm_b
  // alone.
  g_events.clear();
  w.step();
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "B game_start"), 0);
}

TEST_F(Rooms, UnknownKindInARoomIsReportedWithWhereItStands) {
  RoomDef d = w.rooms[c];
  InstanceDef bad;
  bad.kind = "obj_no_such_thing";
  bad.where = "rooms/rm_c.tmj: object 7";
  d.instances.push_back(bad);
  w.rooms.add(d);
  w.game->start(c);
  // The text in where leads the message, so the object can be found in its map.
  EXPECT_EQ(w.game->error(), "rooms/rm_c.tmj: object 7: unknown kind obj_no_such_thing");
}

TEST_F(Rooms, RoomSettingsNamingNoFieldAreReported) {
  RoomDef d = w.rooms[c];
  InstanceDef inst;
  inst.kind = "t_roomer";
  inst.where = "rm_c.tmj: object 3";
  inst.properties["facing"] = 1.0;
  d.instances.push_back(inst);
  w.rooms.add(d);
  w.game->start(c);
  EXPECT_EQ(w.game->error(), "rm_c.tmj: object 3 (t_roomer): no field named facing");
}

// A placed object may be made with another sprite than its kind's: its
// animation speed comes with it, and a name that is no sprite is reported.
TEST_F(Rooms, APlacedObjectTakesTheSpriteItsRoomGivesIt) {
  testing_support::block_sprite("sp_t_flag", 8, 8, 0, 0, 2, 0.5, {0, 0, 8, 8});
  RoomDef d = w.rooms[c];
  InstanceDef flag, bad;
  flag.kind = bad.kind = "t_roomer";
  flag.sprite = "sp_t_flag";
  bad.sprite = "sp_t_missing";
  bad.where = "rm_c.tmj: object 4";
  // The good object comes first, so first() below returns it, and the fault of the second must not
  // keep it from being made.
  d.instances = {flag, bad};
  w.rooms.add(d);
  w.game->start(c);
  const t_roomer* made = w.game->first<t_roomer>();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->sprite_index, sprite("sp_t_flag"));
  // The speed was given to the sprite, not to the object, so it can only have come along with the
  // sprite.
  EXPECT_EQ(made->image_speed, 0.5);
  EXPECT_EQ(w.game->error(), "rm_c.tmj: object 4 (t_roomer): no sprite sp_t_missing");
}

}  // namespace
