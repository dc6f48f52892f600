// The file select: which slot is current and when, the list's wrap-around,
// each slot's figures and completion, playing, and deleting a slot; on the
// keyboard and by touch.
#include <gtest/gtest.h>

#include "game/core/transitions.hpp"
#include "game/menus/file_select.hpp"
#include "menus/menu_fixture.hpp"

namespace menu_test {
namespace {

using gemlash::obj_fileselect_menu;
using gemlash::obj_fileselect_menu_mobile;
using gemlash::SlotSummary;

// Slot 1 is under way with the forest reached, slot 3 is finished, and slot 2 has no section at
// all, which is how a slot that was never saved looks.
const char* kTwoSlots =
    "[file1]\ngems = 42\nlives = 7\nintro = 1\nending = 0\nforest = 1\n"
    "[file3]\ngems = 3\nlives = 12\nintro = 1\nending = 1\nforest = 1\ndesert = 1\nsnow = 1\n"
    "castle = 1\n";

// Each world is worth 20 percent more than the one before, from the forest's 20 to the castle's
// 80. The ending adds the last 20 only when the castle is reached: with snow as the furthest world
// it stays at 60.
TEST(SlotProgress, TheFurthestWorldGivesTheCompletionAndThePicture) {
  struct Case {
    SlotSummary slot;
    int percent;
    const char* picture;
  } cases[] = {
      {{.intro_cutscene = 0}, 0, nullptr},
      {{.intro_cutscene = 1}, 0, "ui_beach_world"},
      {{.intro_cutscene = 1, .forest = 1}, 20, "ui_forest_world"},
      {{.intro_cutscene = 1, .forest = 1, .desert = 1}, 40, "ui_desert_world"},
      {{.intro_cutscene = 1, .forest = 1, .desert = 1, .snow = 1}, 60, "ui_snow_world"},
      {{.intro_cutscene = 1, .snow = 1}, 60, "ui_snow_world"},  // the furthest counts
      {{.intro_cutscene = 1, .castle = 1}, 80, "ui_castle_world"},
      {{.intro_cutscene = 1, .ending_cutscene = 1, .castle = 1}, 100, "ui_castle_world"},
      {{.intro_cutscene = 1, .ending_cutscene = 1, .snow = 1}, 60, "ui_snow_world"},
  };
  for (const Case& c : cases) {
    const gemlash::SlotProgress p = gemlash::slot_progress(c.slot);
    EXPECT_EQ(p.percent, c.percent);
    // A missing picture is compared as an empty string, so a failure prints readable text for
    // either side.
    EXPECT_STREQ(p.picture ? p.picture : "", c.picture ? c.picture : "");
  }
  EXPECT_EQ(gemlash::two_digits(5), "05");
  EXPECT_EQ(gemlash::two_digits(0), "00");
  EXPECT_EQ(gemlash::two_digits(10), "10");
  // Two digits are a minimum: longer numbers are not cut.
  EXPECT_EQ(gemlash::two_digits(123), "123");
}

struct FileSelect : ::testing::Test {
  std::unique_ptr<Menus> m;
  obj_fileselect_menu* menu = nullptr;
  // Must return void for the ASSERT inside it, so the menu is handed over through the member. No
  // step is run here, which lets a test look at the state before the first one.
  void open(MenuOptions o = {}) {
    // Fills in the two slots only when the test brought no files, so a test can change other
    // options and still have them.
    if (o.files.empty()) o.files = {{"saves.ini", kTwoSlots}};
    m = std::make_unique<Menus>("rm_file_select", o);
    menu = m->first<obj_fileselect_menu>();
    ASSERT_NE(menu, nullptr);
  }
};

TEST_F(FileSelect, TheHighlightedSlotIsCurrentFromTheFirstStepAndTheListWraps) {
  open();
  EXPECT_EQ(m->global().file, 0) << "none before the list has run";
  // The summaries are read when the menu is created, before any slot becomes current.
  EXPECT_EQ(menu->slots.slot[0].gems, 42);
  m->step();
  EXPECT_EQ(m->global().file, 1);
  EXPECT_EQ(m->global().gems, 42);
  EXPECT_EQ(m->global().oneups, 7);
  EXPECT_EQ(m->global().intro, 1);
  m->key(Key::up);
  // The selection counts from 0 and the global file from 1, where 0 stands for no slot. Selection
  // 2 is therefore file 3.
  EXPECT_EQ(menu->file_select_selection, 2) << "up from slot 1 is slot 3";
  EXPECT_EQ(m->global().file, 3);
  EXPECT_EQ(m->global().ending, 1) << "a finished slot brings its ending along";
  m->key(Key::down);
  EXPECT_EQ(m->global().file, 1) << "down from slot 3 is slot 1";
  m->key(Key::down);
  EXPECT_EQ(m->global().file, 2);
  EXPECT_EQ(m->global().oneups, 5) << "a slot never saved is a new game";
  EXPECT_EQ(m->global().intro, 0);
}

TEST_F(FileSelect, PlayFadesForTwentyStepsWithoutInputThenEntersTheMapOrTheIntro) {
  struct Case {
    int slot_downs;
    const char* room;
  } cases[] = {{0, "rm_map"}, {1, "rm_intro_cinematic"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    // Each case opens a new menu, so the fade and the room change of the first can't reach the
    // second.
    open();
    m->step();
    // No downs leave slot 1 highlighted, whose intro has been seen, so it enters the map. One down
    // picks the unsaved slot 2, which starts with the intro.
    for (int i = 0; i < c.slot_downs; ++i) m->key(Key::down);
    m->key(Key::z);      // the slot's options
    m->press({Key::z});  // PLAY
    m->step(5);
    m->key(Key::x);  // no more input: the options stay open
    EXPECT_EQ(menu->in_options, 1);
    const int fade_steps = m->steps_until([&] { return menu->fade_alpha == 1; });
    // The 7 are the steps already spent since PLAY, on the five idle steps and the x key.
    EXPECT_EQ(fade_steps + 7, 20) << "black 20 steps after PLAY";
    // The screen is fully black for one step before the room changes.
    EXPECT_EQ(m->room(), "rm_file_select");
    m->step();
    EXPECT_EQ(m->room(), c.room);
  }
}

TEST_F(FileSelect, WithoutAnIntroRoomANewGameGoesStraightToTheMap) {
  open(MenuOptions{.missing_rooms = {"rm_intro_cinematic"}});
  m->keys({Key::down, Key::z, Key::z});  // slot 2, a new game
  // A negative result would mean that the map was not reached within 30 steps.
  EXPECT_GE(m->steps_until([&] { return m->room() == "rm_map"; }, 30), 0);
}

TEST_F(FileSelect, YesDeletesTheSlotAndNoKeepsIt) {
  open();
  m->step();
  // The menus are nested: z on a slot opens its options, and z on DELETE opens the prompt. In the
  // options 0 is PLAY and 1 is DELETE; in the prompt 0 is YES and 1 is NO.
  m->keys({Key::z, Key::down, Key::z});  // slot 1's DELETE
  ASSERT_EQ(menu->in_delete, 1);
  EXPECT_EQ(menu->delete_selection, 1) << "the prompt opens on NO";
  m->key(Key::z);  // NO
  EXPECT_EQ(menu->in_delete, 0);
  EXPECT_EQ(menu->in_options, 1);
  EXPECT_EQ(menu->file_options_selection, 1) << "back on DELETE";
  EXPECT_NE(m->data_file("saves.ini").find("[file1]"), std::string::npos);
  // The cursor is still on DELETE after NO, so a single z brings the prompt back.
  m->keys({Key::z, Key::up});  // DELETE, YES
  m->key(Key::z);
  EXPECT_EQ(m->data_file("saves.ini").find("[file1]"), std::string::npos);
  EXPECT_NE(m->data_file("saves.ini").find("[file3]"), std::string::npos) << "the others stay";
  // The summary in memory has to change along with the file, or the list would go on showing the
  // deleted game.
  EXPECT_EQ(menu->slots.slot[0].intro_cutscene, 0) << "slot 1 reads as a new game at once";
  EXPECT_EQ(menu->in_options, 0);
  EXPECT_EQ(menu->delete_selection, 1);
  EXPECT_EQ(m->global().file, 1) << "the list makes the highlighted slot current again";
}

// Backing out with x keeps the prompt's selection, unlike a confirmed YES, which puts it back on
// NO. Leaving the options with x does reset theirs.
TEST_F(FileSelect, ThePromptLeftWithTheBackInputOnYesOpensOnYes) {
  open();
  m->keys({Key::z, Key::down, Key::z, Key::up});  // DELETE, YES selected
  m->key(Key::x);
  EXPECT_EQ(menu->in_delete, 0);
  m->key(Key::z);
  EXPECT_EQ(menu->in_delete, 1);
  EXPECT_EQ(menu->delete_selection, 0);
  m->keys({Key::x, Key::x});  // the prompt, then the options
  EXPECT_EQ(menu->in_options, 0);
  EXPECT_EQ(menu->file_options_selection, 0) << "PLAY for next time";
}

// Slot 2 has no section to remove, and the whole text is compared, so even rewriting the file in
// another layout would fail.
TEST_F(FileSelect, DeletingASlotNeverSavedLeavesTheFileAsItWas) {
  open();
  const std::string before = m->data_file("saves.ini");
  m->keys({Key::down, Key::z, Key::down, Key::z, Key::up, Key::z});  // slot 2: DELETE, YES
  EXPECT_EQ(m->data_file("saves.ini"), before);
}

// ---------------------------------------------------------------- touch

struct TouchFileSelect : ::testing::Test {
  std::unique_ptr<Menus> m;
  obj_fileselect_menu_mobile* menu = nullptr;
  // Unlike the keyboard fixture's open(), this one runs a step, so the buttons have had a chance
  // to set their sprites before a test looks at them.
  void open() {
    m = std::make_unique<Menus>("rm_file_select",
                                MenuOptions{.touch = true, .files = {{"saves.ini", kTwoSlots}}});
    menu = m->first<obj_fileselect_menu_mobile>();
    ASSERT_NE(menu, nullptr);
    m->step();
  }
  // Several buttons share a kind, so the exact position tells them apart. Returns null if none
  // stands there.
  engine::Instance* button_at(const char* kind, double x, double y) {
    for (engine::Instance* i : m->game().all(engine::Kinds::registry().find(kind)))
      if (i->x == x && i->y == y) return i;
    return nullptr;
  }
};

TEST_F(TouchFileSelect, ATapPicksASlotAndHiddenButtonsDoNothing) {
  open();
  EXPECT_EQ(m->global().file, 0) << "no slot until one is touched";
  auto* slot2 = button_at("obj_mobilebutton_fileselect", 112, 104);
  ASSERT_NE(slot2, nullptr);
  EXPECT_EQ(slot2->sprite_index, engine::sprite("sp_button_new_game"));
  EXPECT_EQ(button_at("obj_mobilebutton_fileselect", 112, 68)->sprite_index,
            engine::sprite("sp_button_file_border"));
  // The same spots serve different buttons as the menu goes deeper: at y 104 slot 2, then delete,
  // then yes; at y 68 slot 1, then play. Only the visible one may take the tap.
  m->tap(112, 104);
  EXPECT_EQ(m->global().file, 2);
  EXPECT_EQ(menu->in_options, 1);
  EXPECT_FALSE(slot2->visible);
  m->tap(112, 104);  // delete now stands there: the prompt
  EXPECT_EQ(menu->in_delete, 1);
  m->tap(112, 68);  // play's place, hidden while the prompt asks
  EXPECT_EQ(menu->in_delete, 1);
  // Play would have created a transition, so its absence shows that the hidden button did not
  // react.
  EXPECT_FALSE(engine::instance_exists<gemlash::obj_custom_room_transition>());
  m->tap(112, 140);  // no
  EXPECT_EQ(menu->in_delete, 0);
  EXPECT_EQ(menu->in_options, 1);
}

TEST_F(TouchFileSelect, YesTurnsTheSlotBackIntoANewGameAndPlayFadesToTheIntro) {
  open();
  m->tap(112, 68);   // slot 1, started
  m->tap(112, 104);  // delete
  m->tap(112, 104);  // yes
  // There is no highlight on touch, so after a deletion no slot is current until the next tap. The
  // keyboard list would make its highlighted slot current again.
  EXPECT_EQ(m->global().file, 0);
  EXPECT_EQ(menu->in_options, 0);
  EXPECT_EQ(button_at("obj_mobilebutton_fileselect", 112, 68)->sprite_index,
            engine::sprite("sp_button_new_game"));
  EXPECT_EQ(m->data_file("saves.ini").find("[file1]"), std::string::npos);
  // The second tap lands on play because choosing the slot has put it in the same place.
  m->tap(112, 68);  // slot 1 again, now a new game
  m->tap(112, 68);  // play
  auto* t = m->first<gemlash::obj_custom_room_transition>();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->destination, "rm_intro_cinematic");
}

}  // namespace
}  // namespace menu_test
