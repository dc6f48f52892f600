// The pause menu in a real level room: what it stops and what it leaves
// running, when it may open, how it resumes, what it writes, and the way back
// to the title screen; a long pause in mid-jump changes nothing of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "app/dump.hpp"
#include "game/audio/obj_music.hpp"
#include "game/audio/obj_sound_effect.hpp"
#include "game/core/obj_global_control.hpp"
#include "game/hud/ui_player_control.hpp"
#include "game/menus/pause_menus.hpp"
#include "game/player/obj_player.hpp"
#include "game/touch/touch_menu_widgets.hpp"
#include "game/touch/virtual_buttons.hpp"
#include "menus/menu_fixture.hpp"

namespace menu_test {
namespace {

using gemlash::obj_pause_menu;
using gemlash::obj_player;

// The menu and hero pointers belong to the game inside m, so they are valid only as long as that
// Menus object and their room last. Tests call open() first; an assertion that fails there ends
// open() but not the test.
struct Pause : ::testing::Test {
  std::unique_ptr<Menus> m;
  obj_pause_menu* menu = nullptr;
  obj_player* hero = nullptr;
  void open(MenuOptions o = {}) {
    m = std::make_unique<Menus>("rm_playground", o);
    menu = m->first<obj_pause_menu>();
    hero = m->first<obj_player>();
    ASSERT_NE(menu, nullptr) << "the hero brings the pause menu";
    ASSERT_NE(hero, nullptr);
    m->step(10);
  }
  // Gives the kinds of the active instances as a sorted set: sorting brings equal names together,
  // so unique can drop them. Three active instances of one kind show up as a single entry.
  std::vector<std::string> awake_kinds() {
    std::vector<std::string> out;
    for (engine::Instance* i : m->game().all_instances())
      if (i->active()) out.push_back(i->kind_name());
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }
};

TEST_F(Pause, TheGameStandsStillExceptTheMenuTheControllerAndTheMusic) {
  open();
  // Started before the pause so that there is a playing effect to be held.
  hero->PlaySound(engine::sound("sd_whip"), 1, 0);
  auto* effect = m->first<gemlash::obj_sound_effect>();
  ASSERT_NE(effect, nullptr);
  // Both voices are noted before the pause, because the pause sound brings an obj_sound_effect of
  // its own and first() is no longer certain to mean the whip.
  const engine::Voice effect_voice = effect->sound_instance;
  const engine::Voice music = m->first<gemlash::obj_music>()->track_voice();
  m->key(Key::enter);
  EXPECT_EQ(m->global().pause, 1);
  // Must stay in alphabetical order, since awake_kinds() returns a sorted list and the comparison
  // is element by element.
  const std::vector<std::string> awake = {"obj_global_control", "obj_music", "obj_pause_menu",
                                          "obj_sound_effect"};
  EXPECT_EQ(awake_kinds(), awake) << "only the pause sound plays among the effects";
  EXPECT_TRUE(m->platform().mixer().paused(effect_voice));
  EXPECT_FALSE(m->platform().mixer().paused(music)) << "the music plays on";
  EXPECT_EQ(m->sound_count("sd_pause"), 1);
  // Kept as exact values: after 120 paused steps the hero may not have moved by even a fraction.
  const double x = hero->x, y = hero->y;
  m->step(120);
  EXPECT_EQ(hero->x, x);
  EXPECT_EQ(hero->y, y);
  EXPECT_TRUE(effect->exists()) << "a held effect is not taken for finished";
  m->key(Key::enter);
  EXPECT_EQ(m->global().pause, 0);
  EXPECT_FALSE(m->platform().mixer().paused(effect_voice));
  EXPECT_TRUE(hero->active());
  EXPECT_EQ(m->sound_count("sd_resume"), 1);
  EXPECT_TRUE(m->data_file_exists("options.ini")) << "the options are written on resume";
}

TEST_F(Pause, ThePauseKeyWaitsWhileFrozenButTheSuspendNoticeDoesNot) {
  open();
  // Set by hand after open(), so the room has already run its first ten steps unfrozen.
  m->global().frozen = 1;
  m->key(Key::enter);
  EXPECT_EQ(m->global().pause, 0);
  // An otherwise empty frame: no key is down, so only the notice can have caused the pause that
  // follows.
  engine::InputFrame away{};
  away.suspend_notice = true;
  m->frame(away);
  EXPECT_EQ(m->global().pause, 1) << "the window lost the focus";
  // The notice was in one frame only; 200 steps without it show that its end does not resume the
  // game.
  m->step(200);
  EXPECT_EQ(m->global().pause, 1) << "only the player resumes";
}

TEST_F(Pause, TheBackInputClosesAPanelOrResumes) {
  open();
  m->key(Key::enter);
  // Down moves from RESUME to OPTIONS, the first z opens that panel and the second opens VIDEO,
  // its first entry.
  m->keys({Key::down, Key::z, Key::z});  // OPTIONS, VIDEO
  EXPECT_EQ(menu->in_video, 1);
  m->key(Key::x);
  EXPECT_EQ(menu->in_video, 0);
  // Closing an inner panel must not write; the file may appear only once the options panel itself
  // is left.
  EXPECT_FALSE(m->data_file_exists("options.ini"));
  m->key(Key::x);
  EXPECT_EQ(menu->in_options, 0);
  EXPECT_TRUE(m->data_file_exists("options.ini")) << "leaving the options writes them";
  EXPECT_EQ(m->global().pause, 1);
  m->key(Key::x);
  EXPECT_EQ(m->global().pause, 0) << "from the main panel the back input resumes";
}

TEST_F(Pause, TheOptionsPanelDrawsBackOnItsFourthLineAndWrapsThere) {
  open();
  // The pause entries count from 0, with RESUME at 0 and QUIT at 3, so up from the first lands on
  // the last.
  m->keys({Key::enter, Key::up});
  EXPECT_EQ(menu->pause_selection, 3) << "up from RESUME is QUIT";
  // From QUIT at 3, two ups reach OPTIONS at 1. After z opens the panel at selection 0, one more
  // up wraps to 2, which is BACK.
  m->keys({Key::up, Key::up, Key::z, Key::up});  // OPTIONS, then up to BACK
  EXPECT_EQ(menu->options_selection, 2);
  m->key(Key::z);
  EXPECT_EQ(menu->in_options, 0);
}

TEST_F(Pause, TheTitleScreenEntrySavesTheSlotAndTakesNothingOfTheLevelAlong) {
  open();
  // The slot and the gem count are set straight in the globals, so finding 33 in the saved text
  // shows that the current values were written.
  m->global().file = 2;
  m->global().gems = 33;
  // Leaves an effect held by the pause, which the last loop then looks for in the title room.
  hero->PlaySound(engine::sound("sd_whip"), 1, 0);
  // Two downs from RESUME at 0 reach entry 2, the way to the title screen.
  m->keys({Key::enter, Key::down, Key::down, Key::z});
  EXPECT_NE(m->data_file("saves.ini").find("gems = 33"), std::string::npos)
      << m->data_file("saves.ini");
  // steps_until gives -1 on a timeout, so any result from 0 up means the room was reached in time.
  // The save above was already checked before waiting for the room.
  ASSERT_GE(m->steps_until([&] { return m->room() == "rm_title_screen"; }, 40), 0);
  EXPECT_EQ(m->global().pause, 0);
  EXPECT_EQ(m->global().file, 2) << "the slot stays current until the file select";
  for (engine::Instance* i : m->game().all_instances()) {
    EXPECT_TRUE(i->active()) << i->kind_name() << " came along asleep";
    EXPECT_FALSE(i->is<gemlash::ui_player_control>()) << "the level's panel came along";
    EXPECT_FALSE(i->is<gemlash::obj_sound_effect>()) << "a held effect came along";
  }
}

// ---------------------------------------------------------------- the same game

// Everything of the game but its sound effects and the ids the pause's own
// sounds used up, each instance by its place among the others.
std::string game_state(engine::Game& g) {
  // Sound effects are left out because the pause and resume sounds create some that the unpaused
  // run never has.
  std::vector<engine::Instance*> all;
  for (engine::Instance* i : g.all_instances())
    if (!i->is<gemlash::obj_sound_effect>()) all.push_back(i);
  std::map<engine::InstanceId, int> rank;
  // Ids are replaced by positions in the list. Instances with ids 7, 9 and 12 rank 0, 1 and 2, and
  // they still do if the pause sounds used up ids and the last one became 14.
  for (std::size_t n = 0; n < all.size(); ++n) rank[all[n]->id()] = static_cast<int>(n);
  struct Fields : engine::FieldVisitor {
    std::map<engine::InstanceId, int>& rank;
    std::ostringstream out;
    // Seventeen significant digits tell any two different doubles apart, so even a difference in
    // the last bit shows in the text.
    explicit Fields(std::map<engine::InstanceId, int>& r) : rank(r) { out.precision(17); }
    void visit(std::string_view n, double& v) override { out << n << "=" << v << " "; }
    void visit(std::string_view n, int& v) override { out << n << "=" << v << " "; }
    void visit(std::string_view n, bool& v) override { out << n << "=" << v << " "; }
    void visit(std::string_view n, std::string& v) override { out << n << "=" << v << " "; }
    void visit(std::string_view n, engine::Sprite& v) override {
      out << n << "=" << v.index << " ";
    }
    void visit(std::string_view n, engine::Sound& v) override { out << n << "=" << v.index << " "; }
    void visit(std::string_view n, engine::InstanceId& v) override {
      // A reference to an instance not in the list, such as a sound effect, prints -1. Testing
      // with count first keeps the lookup from adding a new entry to the map.
      out << n << "=" << (rank.count(v) ? rank[v] : -1) << " ";
    }
  } f(rank);
  for (engine::Instance* i : all) {
    f.out << "\n"
          << i->kind_name() << " " << i->active() << " " << i->x << "," << i->y << " "
          << i->xprevious << "," << i->yprevious << " " << i->sprite_index.index << ":"
          << i->image_index << "@" << i->image_speed << " " << i->hspeed << "," << i->vspeed
          << " timers";
    for (int t : i->timer) f.out << " " << t;
    f.out << " | ";
    i->visit_fields(f);
  }
  f.out << "\nglobals ";
  g.state()->visit_fields(f);
  const engine::View& v = g.view();
  // Drawing a number shows whether both runs have used the generator equally, but it also advances
  // it. Calling this function therefore changes the game, and it belongs at the end of a run.
  f.out << "\nview " << v.x << "," << v.y << " random " << g.random().next();
  return f.out.str();
}

TEST_F(Pause, APauseOfThreeHundredStepsInMidJumpChangesNothingButTheStepCount) {
  // Frame 38 is the first after 30 frames of running and 8 with the jump held. The paused run has
  // 300 more frames than the plain one: 419 against 119.
  constexpr int kPauseAt = 38, kPauseSteps = 300;
  // A run to the right with a jump held from step 30: the pause comes in the air.
  auto play = [&](bool pause) {
    // Each run gets a fresh game and skips open(), so both start from the same state with no idle
    // steps before the input.
    m = std::make_unique<Menus>("rm_playground");
    std::vector<engine::InputFrame> held;
    auto hold = [&](std::initializer_list<Key> keys, int n) {
      engine::InputFrame f{};
      for (Key k : keys) f.held.set(static_cast<int>(k));
      // Only the held keys are stored here; presses are worked out later, when the frames are
      // played.
      held.insert(held.end(), n, f);
    };
    hold({Key::right}, 30);
    hold({Key::right, Key::z}, 8);
    if (pause) {
      // Enter is down for a single frame at each end of the pause, and the direction and jump stay
      // held throughout, so no key but enter changes.
      hold({Key::right, Key::z, Key::enter}, 1);
      hold({Key::right, Key::z}, kPauseSteps - 1);
      hold({Key::right, Key::z, Key::enter}, 1);
    } else {
      // Stands against the frame that resumes the paused run: 1 pausing frame and 299 held ones
      // add 300, and the resuming frame takes the place of this one.
      hold({Key::right, Key::z}, 1);
    }
    hold({Key::right, Key::z}, 10);
    hold({Key::right}, 40);
    hold({}, 30);
    engine::InputFrame before{};
    for (std::size_t n = 0; n < held.size(); ++n) {
      if (n == kPauseAt) {
        // Checked before frame 38 is played. Without it a hero already back on the ground would
        // let the test pass without trying a pause in the air.
        obj_player* h = m->first<obj_player>();
        EXPECT_TRUE(h && !h->OnGround()) << "the hero is in mid-jump";
      }
      engine::InputFrame f = held[n];
      // Edges come from comparing a frame with the one before it, so a jump held across the pause
      // is not pressed anew on resuming. A helper such as press() would mark it pressed every
      // time.
      engine::set_edges(f, before);
      before = held[n];
      m->frame(f);
      if (pause && n == kPauseAt + 1) EXPECT_EQ(m->global().pause, 1);
    }
    EXPECT_EQ(m->global().pause, 0);
    return game_state(m->game());
  };
  // play() replaces m, so the first game is gone before the second begins; only its text is kept
  // for the comparison.
  const std::string plain = play(false);
  const std::string paused = play(true);
  EXPECT_EQ(plain, paused);
}

}  // namespace
}  // namespace menu_test

namespace menu_test {
namespace {

using gemlash::obj_pause_menu_mobile;
using gemlash::obj_touch_menu_button;

// The touch counterpart of the fixture above; its menu pointer likewise belongs to the game in m.
struct TouchPause : ::testing::Test {
  std::unique_ptr<Menus> m;
  obj_pause_menu_mobile* menu = nullptr;
  void open() {
    m = std::make_unique<Menus>("rm_playground", MenuOptions{.touch = true});
    menu = m->first<obj_pause_menu_mobile>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(m->game().count<gemlash::obj_pause_menu>(), 0) << "the keyboard menu made way";
    m->step(10);
  }
  // Relies on count() passing over sleeping instances: the buttons exist during play too, yet the
  // tests expect 0 then.
  int awake_buttons() { return m->game().count<obj_touch_menu_button>(); }
};

TEST_F(TouchPause, ItsButtonsSleepDuringPlayAndTheExitAsksFirst) {
  open();
  EXPECT_EQ(awake_buttons(), 0);
  m->tap(268, 140);  // exit's place: nothing during play
  EXPECT_EQ(m->global().pause, 0);
  // A single step, so the buttons are counted straight after the pausing frame.
  m->press({Key::enter});
  ASSERT_EQ(m->global().pause, 1);
  EXPECT_EQ(awake_buttons(), 6);
  EXPECT_TRUE(engine::instance_exists<gemlash::obj_virtual_pause>()) << "it resumes the game too";
  // The exit button and the "no" that answers it share one place, so a second tap there cancels;
  // "yes" lies 36 units higher.
  m->tap(268, 140);  // exit
  EXPECT_EQ(menu->in_exit, 1);
  m->tap(268, 140);  // no
  EXPECT_EQ(menu->in_exit, 0);
  EXPECT_FALSE(m->game().ended());
  m->tap(268, 140);  // exit
  m->tap(268, 104);  // yes
  EXPECT_TRUE(m->game().ended());
}

TEST_F(TouchPause, ResumeWakesTheGameAndPutsTheButtonsBackToSleep) {
  open();
  m->press({Key::enter});
  m->tap(268, 104);  // options: the volumes
  EXPECT_EQ(menu->in_audio, 1);
  m->tap(221, 56);  // the music bar's left end
  // One more step after the finger is lifted before the volume is read.
  m->step();
  EXPECT_EQ(m->global().music_volume, 0);
  // This place was the exit button in the main panel; with the volumes open it is the way back, so
  // the order of these taps matters.
  m->tap(268, 140);  // back
  m->tap(268, 68);   // resume
  EXPECT_EQ(m->global().pause, 0);
  EXPECT_EQ(awake_buttons(), 0);
  EXPECT_NE(m->data_file("options.ini").find("music_volume = 0"), std::string::npos);
}

TEST_F(TouchPause, TheSuspendNoticePausesEvenWhileFrozen) {
  open();
  m->global().frozen = 1;
  engine::InputFrame away{};
  away.suspend_notice = true;
  m->frame(away);
  EXPECT_EQ(m->global().pause, 1);
}

}  // namespace
}  // namespace menu_test
