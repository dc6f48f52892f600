// The title menu: where it rests, when it takes input, its panels' moves and
// bounds, the window options it changes and when it writes them; and the
// touch variant's buttons and sliders.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/transitions.hpp"
#include "game/menus/title_menus.hpp"
#include "menus/menu_fixture.hpp"

namespace menu_test {
namespace {

using gemlash::obj_title_menu;
using gemlash::obj_title_menu_mobile;

// open() replaces the whole game, so a test may call it again for a clean start; pointers taken
// from the earlier game are then dead. It returns once draw_menu is 1, the point from which the
// menu takes input.
struct TitleMenu : ::testing::Test {
  std::unique_ptr<Menus> m;
  obj_title_menu* menu = nullptr;

  void open(MenuOptions o = {}) {
    m = std::make_unique<Menus>("rm_title_screen", o);
    menu = m->first<obj_title_menu>();
    ASSERT_NE(menu, nullptr);
    m->press({Key::space});
    ASSERT_GE(m->steps_until([&] { return menu->draw_menu == 1; }), 0);
  }
  // Counts the messages that begin with the prefix: rfind with position 0 can match only at the
  // very start, so a later occurrence in the text does not count.
  int messages(const std::string& prefix) {
    const auto& all = m->game().messages();
    return static_cast<int>(std::count_if(
        all.begin(), all.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
  }
};

TEST_F(TitleMenu, ThePanelRestsWholeUnderTheLogoOnEveryDisplayShape) {
  // Shapes from 4:3 (1024 by 768) through 16:10 and 16:9 to 2:1 and wider (1950 by 900), so both
  // narrow and wide GUI sizes are tried.
  const engine::Size displays[] = {
      {1920, 1080}, {1024, 768}, {2000, 1000}, {1680, 1050}, {1950, 900}};
  for (engine::Size d : displays) {
    SCOPED_TRACE(std::to_string(d.width) + "x" + std::to_string(d.height));
    m = std::make_unique<Menus>("rm_title_screen", MenuOptions{.display = d});
    menu = m->first<obj_title_menu>();
    const engine::SpriteData* panel = menu->sprite_data();
    ASSERT_NE(panel, nullptr);
    const double gw = m->game().gui_width(), gh = m->game().gui_height();
    // Thirty steps without input show that the menu waits for the start key and does not come in
    // by itself.
    m->step(30);
    EXPECT_GE(menu->y, gh) << "out of sight until the title screen hands over";
    m->press({Key::space});
    ASSERT_GE(m->steps_until([&] { return menu->draw_menu == 1; }), 0);
    // Exact equality: the slide must end on its target and not merely near it.
    EXPECT_EQ(menu->y, menu->target_y);
    // The position is that of the sprite's origin, so the origin is taken off to get the panel's
    // top left corner.
    const double left = menu->x - panel->xorigin, top = menu->y - panel->yorigin;
    const engine::SpriteData* logo = engine::sprite_info(engine::sprite("sp_logo"));
    EXPECT_GE(top, 16 + logo->height) << "under the logo";
    EXPECT_LE(top + panel->height, gh);
    EXPECT_GE(left, 0);
    EXPECT_LE(left + panel->width, gw);
  }
}

TEST_F(TitleMenu, TakesNoInputWhileItSlidesIn) {
  m = std::make_unique<Menus>("rm_title_screen");
  menu = m->first<obj_title_menu>();
  m->press({Key::space});
  m->step();
  // Sent a few steps after the start key. The check that draw_menu is still 0 afterwards proves
  // that the key really arrived during the slide.
  m->key(Key::down);
  EXPECT_EQ(menu->draw_menu, 0);
  EXPECT_EQ(menu->title_selection, 0);
}

TEST_F(TitleMenu, EveryPanelWrapsAroundBothWays) {
  open();
  // The main entries are START GAME at 0, OPTIONS at 1 and QUIT at 2.
  m->key(Key::up);
  EXPECT_EQ(menu->title_selection, 2) << "up from START GAME is QUIT";
  m->key(Key::down);
  EXPECT_EQ(menu->title_selection, 0);
  m->keys({Key::down, Key::z});  // OPTIONS
  EXPECT_EQ(menu->in_options, 1);
  EXPECT_EQ(menu->options_selection, 0);
  // Up from VIDEO at 0 goes round to BACK, and down from there goes round to VIDEO again, so both
  // ends are crossed.
  m->keys({Key::up, Key::down});
  EXPECT_EQ(menu->options_selection, 0) << "down from BACK is VIDEO";
  m->key(Key::z);  // VIDEO
  m->key(Key::up);
  EXPECT_EQ(menu->video_selection, 3) << "up from FULLSCREEN is BACK";
  // Leaving VIDEO returns to the options with VIDEO selected, so one down reaches AUDIO.
  m->keys({Key::z, Key::down, Key::z});  // back to options, AUDIO
  EXPECT_EQ(menu->in_audio, 1);
  // This panel's entries start at 1, not 0: MUSIC VOLUME, SFX VOLUME, then BACK.
  EXPECT_EQ(menu->audio_selection, 1) << "the audio panel opens on its first entry";
  m->keys({Key::up, Key::down});
  EXPECT_EQ(menu->audio_selection, 1) << "down from BACK is MUSIC VOLUME";
  EXPECT_GE(m->sound_count("sd_ui_move_selection"), 1);
}

TEST_F(TitleMenu, LeavingTheOptionsPanelWritesTheOptionsOnlyThen) {
  // Each pass opens a new game, and the check for a missing file holds in the second pass only if
  // its data folder does not keep the first pass's options.
  for (bool back_input : {false, true}) {
    SCOPED_TRACE(back_input ? "the back input" : "its BACK entry");
    open();
    m->keys({Key::down, Key::z, Key::down, Key::z, Key::left});  // OPTIONS, AUDIO, music down
    // From MUSIC VOLUME at 1, two downs reach BACK at 3.
    m->keys({Key::down, Key::down, Key::z});  // the audio panel's BACK: nothing written yet
    EXPECT_FALSE(m->data_file_exists("options.ini"));
    if (back_input)
      m->key(Key::x);
    else
      m->keys({Key::down, Key::z});  // BACK, on line 2
    EXPECT_EQ(menu->in_options, 0);
    // One press to the left takes a full volume of 1 down to 0.9. The search matches the start of
    // the value, so trailing digits would not matter.
    EXPECT_NE(m->data_file("options.ini").find("music_volume = 0.9"), std::string::npos)
        << m->data_file("options.ini");
  }
}

// Each case puts the scale at a value, presses keys in one frame and names the scale wanted. From
// 3, left gives 2 and right gives 4; at the bounds 2 and 4 the outward key changes nothing.
TEST_F(TitleMenu, TheResolutionStaysBetweenTwoAndFourAndSizesTheWindow) {
  struct Case {
    double scale;
    std::initializer_list<Key> pressed;
    double want;
  } cases[] = {
      {2, {Key::left}, 2},
      {4, {Key::right}, 4},
      {3, {Key::left}, 2},
      {3, {Key::right}, 4},
      {3, {Key::left, Key::right}, 2},  // left wins
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    open();
    m->keys({Key::down, Key::z, Key::z, Key::down});  // OPTIONS, VIDEO, RESOLUTION
    // Set after the menu moves and without touching the window, so any later change of size comes
    // from the key press.
    m->global().game_scale = c.scale;
    const engine::Size before = m->platform().window_size();
    m->press(c.pressed);
    m->step();
    EXPECT_EQ(m->global().game_scale, c.want);
    const engine::Size now = m->platform().window_size();
    if (c.want == c.scale) {
      EXPECT_EQ(now.width, before.width) << "a scale at its bound leaves the window alone";
    } else {
      // The window is 384 by 216 times the scale. At 2 that is 768 by 432 with its left edge at
      // (1920 - 768) / 2 = 576; at 4 it is 1536 by 864 with its left edge at 192.
      EXPECT_EQ(now.width, 384 * c.want);
      EXPECT_EQ(now.height, 216 * c.want);
      EXPECT_EQ(m->platform().window_x(), (1920 - now.width) / 2) << "centred again";
    }
  }
}

TEST_F(TitleMenu, VolumesStepInTenthsAndStopAtTheirEnds) {
  open();
  m->keys({Key::down, Key::z, Key::down, Key::z});  // OPTIONS, AUDIO
  m->global().music_volume = 1;
  // Plain subtraction of 0.1 ten times from 1 leaves about 1.4e-16 in doubles, not 0, so the exact
  // comparison below would catch a volume that merely adds up its steps.
  for (int i = 0; i < 10; ++i) m->key(Key::left);
  EXPECT_EQ(m->global().music_volume, 0) << "ten presses from 1 reach 0 exactly";
  m->key(Key::left);
  EXPECT_EQ(m->global().music_volume, 0);
  // Ten presses that change the volume and one at the bottom end that does not: the message is
  // sent for all eleven.
  EXPECT_EQ(messages("new music volume: "), 11) << "the music hears of every press";
  m->key(Key::down);  // SFX VOLUME
  m->global().sfx_volume = 0;
  // One press more than the ten tenths needed, so the upper end is tried as well.
  for (int i = 0; i < 11; ++i) m->key(Key::right);
  EXPECT_EQ(m->global().sfx_volume, 1);
  // Unchanged from before, so the effects volume sends no music message.
  EXPECT_EQ(messages("new music volume: "), 11);
}

TEST_F(TitleMenu, FullScreenFlipsTheWindowAndLeavingItRestoresTheScaledWindow) {
  open();
  m->keys({Key::down, Key::z, Key::z});  // OPTIONS, VIDEO
  // Chosen before going full screen, so the restored window must be 384 * 2 by 216 * 2, which is
  // 768 by 432.
  m->global().game_scale = 2;
  ASSERT_EQ(m->global().fullscreen, 0) << "a first run starts in a window";
  m->key(Key::z);
  EXPECT_EQ(m->global().fullscreen, 1);
  EXPECT_TRUE(m->platform().fullscreen());
  m->key(Key::z);
  EXPECT_EQ(m->global().fullscreen, 0);
  EXPECT_FALSE(m->platform().fullscreen());
  EXPECT_EQ(m->platform().window_size().width, 768);
  EXPECT_EQ(m->platform().window_size().height, 432);
}

TEST_F(TitleMenu, StartGameFadesToTheFileSelectAndQuitEndsTheGame) {
  open();
  m->key(Key::z);
  EXPECT_EQ(m->game().count<gemlash::obj_fade>(), 1);
  EXPECT_GE(m->steps_until([&] { return m->room() == "rm_file_select"; }, 20), 0);
  // A new game is needed, since the first has already left for the file select. Up from START GAME
  // then wraps to QUIT.
  open();
  m->keys({Key::up, Key::z});
  EXPECT_TRUE(m->game().ended());
}

// ---------------------------------------------------------------- touch

struct TouchTitleMenu : ::testing::Test {
  std::unique_ptr<Menus> m;
  obj_title_menu_mobile* menu = nullptr;
  // With wait set to false the test gets the menu while it is still sliding in; otherwise open()
  // returns once it is in place.
  void open(bool wait = true) {
    m = std::make_unique<Menus>("rm_title_screen", MenuOptions{.touch = true});
    menu = m->first<obj_title_menu_mobile>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(m->game().count<obj_title_menu>(), 0) << "the keyboard menu made way";
    m->tap(10, 10);  // the title screen's start
    if (wait) ASSERT_GE(m->steps_until([&] { return menu->draw_menu == 1; }), 0);
  }
};

TEST_F(TouchTitleMenu, TapsBeforeTheMenuIsInPlaceAndOnHiddenButtonsDoNothing) {
  open(false);
  // The same place starts the game in the play test below, so only the timing makes this tap do
  // nothing.
  m->tap(272, 152);  // play, while the menu slides in
  ASSERT_GE(m->steps_until([&] { return menu->draw_menu == 1; }), 0);
  m->step(3);
  EXPECT_EQ(menu->active, 1);
  EXPECT_FALSE(engine::instance_exists<gemlash::obj_custom_room_transition>());
  // The place that closes the settings panel when that is open.
  m->tap(272, 202);  // back, hidden in the main panel
  EXPECT_EQ(menu->in_options, 0);
  // Covers both taps: neither the early one nor the one on the hidden button may sound as a
  // choice.
  EXPECT_EQ(m->sound_count("sd_ui_select"), 0);
}

TEST_F(TouchTitleMenu, TheSettingsSlidersSetTheVolumesAndClosingWritesThem) {
  open();
  m->tap(232, 192);  // settings
  EXPECT_EQ(menu->in_options, 1);
  EXPECT_EQ(menu->in_audio, 1);
  // A finger down on the music bar's middle, dragged past its right end, then a
  // tap in the middle of the effects bar.
  engine::InputFrame f{};
  // The bar starts at 221 and half of it is 46.5, so it is 93 wide and ends at 314; its middle
  // means a volume of 0.5.
  f.touch[0] = {true, 221 + 46.5, 151};
  m->frame(f);
  m->frame(f);
  EXPECT_EQ(m->global().music_volume, 0.5);
  // The touch stays down in the same frame object, so this is a drag, not a new tap. At 380 the
  // finger is well past 314 and the volume stops at 1.
  f.touch[0].x = 380;
  m->frame(f);
  m->frame(f);
  EXPECT_EQ(m->global().music_volume, 1);
  // Empty frames lift the finger, so the next tap begins as a touch of its own and not as part of
  // the drag.
  m->step(2);
  m->tap(221, 179);  // the effects bar's left end
  m->step();
  EXPECT_EQ(m->global().sfx_volume, 0);
  EXPECT_FALSE(m->data_file_exists("options.ini"));
  m->tap(272, 202);  // back
  EXPECT_EQ(menu->in_options, 0);
  EXPECT_NE(m->data_file("options.ini").find("sound_volume = 0"), std::string::npos);
}

TEST_F(TouchTitleMenu, PlayFadesIntoTheRoomAfterTheTitleAndQuitEndsTheGame) {
  open();
  m->tap(272, 152);
  auto* t = m->first<gemlash::obj_custom_room_transition>();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->destination, "rm_file_select");
  // The menu gives up input as soon as play is chosen, while the fade is still to run.
  EXPECT_EQ(menu->active, 0);
  open();
  m->tap(272, 192);
  EXPECT_TRUE(m->game().ended());
}

// Only http and https addresses without a space are opened; an empty text and other schemes are
// refused with a debug line.
TEST_F(TouchTitleMenu, ThePublisherButtonOpensOnlyAWebAddress) {
  const struct {
    const char* url;
    bool opens;
  } cases[] = {
      {"https://example.org/games", true},
      {"http://example.org", true},
      {"", false},
      {"ftp://example.org", false},
      {"javascript:alert(1)", false},
      {"https://exa mple.org", false},
      {"file:///etc/passwd", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    open();
    m->global().publisher_url = c.url;
    // Counted before the tap, so that lines logged while the game started are not taken for the
    // refusal.
    const std::size_t lines = m->platform().debug_lines().size();
    m->tap(312, 192);
    EXPECT_EQ(m->platform().opened_urls().size(), c.opens ? 1u : 0u);
    if (c.opens)
      EXPECT_EQ(m->platform().opened_urls()[0], c.url);
    else
      EXPECT_GT(m->platform().debug_lines().size(), lines) << "a debug line says why";
  }
}

}  // namespace
}  // namespace menu_test
