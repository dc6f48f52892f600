// The splash, the intro and the ending: their timings, the inputs they take
// and ignore, what they save and where they lead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/core/globals.hpp"
#include "game/core/setup.hpp"
#include "game/core/transitions.hpp"
#include "game/presentation/cinematics.hpp"
#include "game/save/save.hpp"
#include "support/fixture.hpp"

using namespace engine;
using namespace gemlash;

namespace {

namespace fs = std::filesystem;

// The pictures as 384 x 216 blocks (the splash four times that), and a font.
void install_art() {
  // The assets are held in one place shared by all tests of the process, so they are added on the
  // first call only.
  static bool done = false;
  if (done) return;
  done = true;
  for (const char* name : obj_intro_cinematic::kPictures)
    testing_support::block_sprite(name, 384, 216, 0, 0, 1, 0, {0, 0, 384, 216});
  for (const char* name : obj_ending_cinematic::kPictures)
    testing_support::block_sprite(name, 384, 216, 0, 0, 1, 0, {0, 0, 384, 216});
  testing_support::block_sprite(obj_splash_screen::kPicture, 1536, 864, 0, 0, 1, 0,
                                {0, 0, 1536, 864});
  // A strip of 95 glyphs, each 8 x 8, so 760 x 8 pixels. Every byte is 255, which makes each glyph
  // a solid white block; the tests look at where glyphs are drawn, not at their shapes.
  Image img;
  img.width = 95 * 8, img.height = 8;
  img.rgba.assign(static_cast<std::size_t>(img.width) * 8 * 4, 255);
  FontData f;
  f.name = "fnt_nes";
  f.image = Assets::get().add_image(std::move(img));
  f.advance.assign(95, 8);
  Assets::get().add_font(f);
}

// The sprite must already be installed, since the lookup's result is used without a check.
int image_of(const char* sprite) { return sprite_info(engine::sprite(sprite))->image; }

// One image call read back from the recorder: position, horizontal scale, tint and opacity.
struct Drawn {
  int image = -1;
  double x = 0, y = 0, scale = 0, alpha = 0;
  int r = 0, g = 0, b = 0;
};

// The images drawn by the recorder since it was last emptied.
std::vector<Drawn> drawn_images(const RecordingRenderer& rec) {
  // Keeps the drawing order, so the first entry is the image drawn first.
  std::vector<Drawn> out;
  for (const std::string& c : rec.calls) {
    Drawn d;
    double sy, angle;
    // Ten values must be read for a call to count; the source rectangle is skipped and not
    // counted. Calls of another kind stop matching early and are dropped. The vertical scale and
    // the angle are read only to get past them.
    if (std::sscanf(c.c_str(),
                    "image %d src(%*[^)]) at(%lf,%lf) scale(%lf,%lf) angle %lf rgb(%d,%d,%d)*%lf",
                    &d.image, &d.x, &d.y, &d.scale, &sy, &angle, &d.r, &d.g, &d.b, &d.alpha) == 10)
      out.push_back(d);
  }
  return out;
}

// Runs the real game on a recording platform. start() builds a fresh platform, room list and game;
// step() then feeds one input frame per game step, and frame() reads back what the last of those
// steps drew. Pointers from seq() belong to the current game, so they must be fetched again after
// start().
class Cinematic : public ::testing::Test {
 protected:
  // Rooms: the three of the sequences, the title, the map and (unless left
  // out) the beach's first room.
  void start(const std::string& first, bool touch = false, bool with_beach = true,
             Size display = {1920, 1080}) {
    install_art();
    game_.reset();  // before the platform it runs on
    scene_ = std::make_unique<testing_support::ScenePlatform>(
        "cinematic", display, testing_support::ScenePlatform::Drawing::recorded);
    rooms_ = RoomLibrary{};
    const auto add = [&](const char* name, const char* kind) {
      RoomDef r;
      r.name = name;
      if (kind) {
        InstanceDef i;
        i.kind = kind;
        r.instances.push_back(i);
      }
      rooms_.add(r);
    };
    add("rm_splash_screen", "obj_splash_screen");
    add("rm_intro_cinematic", "obj_intro_cinematic");
    add("rm_ending_cinematic", "obj_ending_cinematic");
    add("rm_title_screen", nullptr);
    add("rm_map", nullptr);
    if (with_beach) add("rm_beach_1", nullptr);
    game_ = make_game(scene_->platform, rooms_, {.touch = touch});
    const int at = rooms_.find(first);
    ASSERT_GE(at, 0);
    ASSERT_TRUE(game_->start(at));
    // The room-size rules of the controller, without it: a GUI of the display's shape.
    const double ratio = static_cast<double>(display.width) / display.height;
    // The shorter side relative to 384 x 216 keeps its size and the other grows. A 2400 x 1080
    // display gives 480 x 216, a 1080 x 1920 one gives 384 x 682.67, and 1920 x 1080 gives exactly
    // 384 x 216.
    if (ratio > 384.0 / 216)
      game_->set_gui_size(216 * ratio, 216);
    else
      game_->set_gui_size(384, 384 / ratio);
  }
  void TearDown() override {
    game_.reset();
    scene_.reset();
  }

  Globals& global() { return global_state(); }
  const std::string& room() const { return game_->room_name(); }
  template <class T>
  T* seq() {
    return game_->first<T>();
  }
  void step(int n = 1, const InputFrame& f = {}) {
    for (int i = 0; i < n; ++i) {
      // Emptied before each step, so after step(n) only the last step's drawing is left. The same
      // input frame is queued every time, so a press in it is repeated on all n steps.
      scene_->recording->calls.clear();
      scene_->platform.queue(f);
      game_->step();
    }
  }
  // Steps until the room is no longer `here`; how many that took (or -1).
  int steps_to_leave(const std::string& here, const InputFrame& f = {}, int max = 4000) {
    // Counts from 1, so a room left on the very next step gives 1. Callers test for a result above
    // 0, which turns a sequence that never ends into a failure after max steps.
    for (int i = 1; i <= max; ++i) {
      step(1, f);
      if (room() != here) return i;
    }
    return -1;
  }
  fs::path saves() const { return fs::path(scene_->dir) / "saves.ini"; }
  // What the last step drew.
  std::vector<Drawn> frame() { return drawn_images(*scene_->recording); }

  std::unique_ptr<testing_support::ScenePlatform> scene_;
  RoomLibrary rooms_;
  std::unique_ptr<Game> game_;
};

std::string read_text(const fs::path& p) {
  std::ifstream in(p);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

InputFrame key(Key k) {
  InputFrame f;
  f.held.set(static_cast<int>(k));
  // Marked as held and pressed, so the frame reads as a key that has just gone down.
  f.pressed = f.held;
  return f;
}

// --- intro -----------------------------------------------------------------

// Each picture fades in over 10 steps and its timer moves on 180 steps after
// the fade-in began; the fade-out's 10 steps start on the timer's step, so a
// picture takes 189 steps and the next begins from black.
constexpr int kIntroPicture = 189, kIntroSteps = 6 * kIntroPicture + 180;

TEST_F(Cinematic, TheIntroShowsSixPicturesInTurnThenThreeSecondsOfBlack) {
  start("rm_intro_cinematic");
  auto* intro = seq<obj_intro_cinematic>();
  ASSERT_TRUE(intro);
  // The first picture in numbers: full at step 10, still state 0 at step 179, state 1 at step 180.
  // Even states show a picture and odd ones fade it out.
  step(10);
  EXPECT_DOUBLE_EQ(intro->current_alpha, 1);
  step(169);
  EXPECT_EQ(intro->state, 0);
  step();
  EXPECT_EQ(intro->state, 1) << "the 180th step";
  for (int picture = 1; picture < 6; ++picture) {
    // Each round begins on the step that started the previous picture's fade-out. Nine more steps
    // finish it, so picture 1 takes over at step 180 + 9 = 189 with alpha 0.
    step(9);
    EXPECT_EQ(intro->state, 2 * picture) << "picture " << picture;
    EXPECT_DOUBLE_EQ(intro->current_alpha, 0);
    EXPECT_EQ(intro->current_image, engine::sprite(obj_intro_cinematic::kPictures[picture]));
    step(5);
    ASSERT_FALSE(frame().empty());
    EXPECT_EQ(frame()[0].image, image_of(obj_intro_cinematic::kPictures[picture]));
    // Five of the ten fade-in steps are done, hence one half.
    EXPECT_DOUBLE_EQ(frame()[0].alpha, 0.5);
    // 9 + 5 + 175 = 189 steps a round, which ends on this picture's timer step, ready for the next
    // round.
    step(175);
    EXPECT_EQ(intro->state, 2 * picture + 1);
  }
  step(9);
  EXPECT_EQ(intro->state, 12);
  EXPECT_EQ(game_->step_count(), 6u * kIntroPicture);
  step();
  EXPECT_TRUE(frame().empty()) << "state 12 draws nothing";
  // With the step just taken this makes 180 steps of black, so the room changes on step 6 * 189 +
  // 180 = 1314.
  EXPECT_EQ(steps_to_leave("rm_intro_cinematic"), 179);
  EXPECT_EQ(room(), "rm_beach_1");
}

TEST_F(Cinematic, TheIntroCannotBeSkipped) {
  struct Case {
    const char* what;
    bool touch;
    InputFrame input;
  };
  InputFrame tap, pad;
  tap.touch[0] = {true, 100, 100};
  pad.pads[0].connected = true;
  pad.pads[0].held.set(static_cast<int>(PadButton::start));
  pad.pads[0].pressed = pad.pads[0].held;
  for (const Case& c : {Case{"keys", false, key(Key::z)}, Case{"taps", true, tap},
                        Case{"start button", false, pad}}) {
    start("rm_intro_cinematic", c.touch);
    int steps = 0;
    // Presses on every other step, so each one is a new press.
    for (; room() == "rm_intro_cinematic" && steps < 2000; ++steps)
      step(1, steps % 2 ? InputFrame{} : c.input);
    // The count must be exactly the undisturbed 1314; a press that shortened anything would lower
    // it. The loop's limit of 2000 lies above that and stops an intro that never ends.
    EXPECT_EQ(steps, kIntroSteps) << c.what;
  }
}

TEST_F(Cinematic, LeavingTheIntroMarksTheSlotAndFadesTheBeachIn) {
  start("rm_intro_cinematic");
  // Set before the intro ends, as these are the values its save must contain: file 2 selects the
  // [file2] section, and the gems show that the whole state is written along with the intro mark.
  global().file = 2, global().gems = 7, global().oneups = 4;
  ASSERT_GT(steps_to_leave("rm_intro_cinematic"), 0);
  EXPECT_EQ(global().intro, 1);
  const std::string saved = read_text(saves());
  EXPECT_NE(saved.find("[file2]"), std::string::npos) << saved;
  EXPECT_NE(saved.find("intro"), std::string::npos) << saved;
  EXPECT_NE(saved.find("gems = 7"), std::string::npos) << saved;
  auto* fade = seq<obj_custom_room_transition>();
  ASSERT_TRUE(fade) << "the fade is carried into the beach";
  // The fade arrives fully opaque and clears over 20 steps; by the 21st its object must be gone.
  EXPECT_DOUBLE_EQ(fade->fade_alpha, 1);
  step(21);
  EXPECT_FALSE(seq<obj_custom_room_transition>()) << "faded in after 20 steps";
  EXPECT_EQ(room(), "rm_beach_1");
}

TEST_F(Cinematic, AnIntroWithoutASlotSavesNothing) {
  start("rm_intro_cinematic");
  // File 0 stands for no slot: the intro still leads to the beach, but neither the mark nor a save
  // file may appear.
  global().file = 0;
  ASSERT_GT(steps_to_leave("rm_intro_cinematic"), 0);
  EXPECT_EQ(room(), "rm_beach_1");
  EXPECT_EQ(global().intro, 0);
  EXPECT_FALSE(fs::exists(saves()));
}

TEST_F(Cinematic, WithoutTheBeachRoomTheIntroGoesToTheMap) {
  start("rm_intro_cinematic", false, /*with_beach=*/false);
  global().file = 1;
  ASSERT_GT(steps_to_leave("rm_intro_cinematic"), 0);
  EXPECT_EQ(room(), "rm_map");
  // The changed destination doesn't affect the slot, which is marked as usual.
  EXPECT_EQ(global().intro, 1);
  const auto& said = game_->messages();
  EXPECT_NE(std::find(said.begin(), said.end(), "no room rm_beach_1: the intro goes to rm_map"),
            said.end());
}

// --- ending ----------------------------------------------------------------

// 300 steps from the fade-in to the timer, whose step begins the 10-step fade-out.
constexpr int kEndingPictures = 4 * 309;

TEST_F(Cinematic, TheEndingTakesNoInputUntilTheEndThenTheFirstLeadsToTheTitle) {
  struct Case {
    const char* what;
    bool touch;
    InputFrame input;
    bool leads_on;
  };
  InputFrame tap, first_pad, other_pad;
  // Touch slot 3 rather than 0, so a tap counts whichever slot it arrives in.
  tap.touch[3] = {true, 10, 10};
  // Slots 0 and 1 stay empty, so the first pad is the first connected one, at index 2, not the one
  // at index 0.
  first_pad.pads[2].connected = first_pad.pads[5].connected = true;
  // Copied before any button is set: both frames have the same two pads connected and differ only
  // in whose start button is down.
  other_pad = first_pad;
  first_pad.pads[2].held.set(static_cast<int>(PadButton::start));
  first_pad.pads[2].pressed = first_pad.pads[2].held;
  other_pad.pads[5].held.set(static_cast<int>(PadButton::start));
  other_pad.pads[5].pressed = other_pad.pads[5].held;
  const Case cases[] = {
      {"a key", false, key(Key::space), true},
      {"a tap, touch build", true, tap, true},
      {"a tap, desktop", false, tap, false},
      {"the first pad's start", false, first_pad, true},
      {"another pad's start", false, other_pad, false},
  };
  for (const Case& c : cases) {
    start("rm_ending_cinematic", c.touch);
    auto* ending = seq<obj_ending_cinematic>();
    ASSERT_TRUE(ending);
    // Pressed on every other step all the way through the pictures.
    for (int i = 0; i < kEndingPictures; ++i) step(1, i % 2 ? InputFrame{} : c.input);
    EXPECT_EQ(room(), "rm_ending_cinematic") << c.what;
    // Reached after exactly 4 * 309 = 1236 steps, although the input came on every other one of
    // them.
    EXPECT_EQ(ending->state, obj_ending_cinematic::kTheEnd) << c.what;
    step(30);
    // The press is taken in on this step and the room changes on the next, so the room is checked
    // after both.
    step(1, c.input);
    EXPECT_EQ(room(), "rm_ending_cinematic") << c.what << ": one step later";
    step();
    EXPECT_EQ(room(), c.leads_on ? "rm_title_screen" : "rm_ending_cinematic") << c.what;
    EXPECT_FALSE(seq<obj_custom_room_transition>()) << "no transition";
  }
}

// The last boss wrote the slot's ending (SaveEnding); the ending itself
// writes nothing, so the finished slot stays as it was saved.
TEST_F(Cinematic, TheEndingKeepsTheSlotAsTheLastBossLeftIt) {
  start("rm_ending_cinematic");
  global().file = 1, global().gems = 30;
  SaveEnding();
  const std::string before = read_text(saves());
  // Makes sure the ending really was saved; without it, two texts lacking the entry could compare
  // equal at the end.
  ASSERT_NE(before.find("ending = 1"), std::string::npos) << before;
  global().gems = 99;  // gathered since: not saved by the ending
  step(kEndingPictures);
  step(1, key(Key::enter));
  step();
  ASSERT_EQ(room(), "rm_title_screen");
  // Compared as whole text: any save made by the ending would have written 99 gems in place of 30.
  EXPECT_EQ(read_text(saves()), before);
  EXPECT_EQ(global().ending, 1);
}

// The role and the name under each picture fade with it; the credits are
// centred under the picture on any GUI shape.
TEST_F(Cinematic, TheCreditsFadeWithTheirPictureAndStandUnderIt) {
  for (Size display : {Size{1920, 1080}, Size{1080, 1920}, Size{2400, 1080}}) {
    start("rm_ending_cinematic", false, true, display);
    auto* ending = seq<obj_ending_cinematic>();
    const int font = Assets::get().font_data(engine::font("fnt_nes")).image;
    // The corner of the centred 384 x 216 picture. It is (0, 0) on the first display, about (0,
    // 233) on the upright one and (48, 0) on the wide one.
    const double ox = (game_->gui_width() - 384) / 2, oy = (game_->gui_height() - 216) / 2;
    // One step from each phase: fading in, just fully shown, standing, and fading out, which runs
    // from step 300 to 309.
    for (int s : {3, 10, 200, 305}) {
      // The listed numbers count from the start of the room, so only the difference is stepped: 3,
      // 7, 190 and 105.
      step(s - static_cast<int>(game_->step_count()));
      const std::vector<Drawn> drawn = frame();
      int glyphs = 0;
      double left = 1e9, right = -1e9;
      for (const Drawn& d : drawn) {
        if (d.image == image_of("sp_ending_1")) {
          EXPECT_DOUBLE_EQ(d.alpha, ending->current_alpha);
          EXPECT_NEAR(d.x, ox, 0.5);  // drawn at whole pixels
          EXPECT_NEAR(d.y, oy, 0.5);
        }
        if (d.image != font) continue;
        ++glyphs;
        EXPECT_DOUBLE_EQ(d.alpha, ending->current_alpha) << "step " << s;
        // The text belongs in the bottom eighth of the picture, from 189 pixels below its top; the
        // 1 allows for rounding to whole pixels.
        EXPECT_GE(d.y, oy + 216 * 7 / 8.0 - 1);
        // The extent of all the credit text together, each glyph being 8 wide.
        left = std::min(left, d.x), right = std::max(right, d.x + 8);
      }
      // Without any glyphs the checks inside the loop would pass unnoticed.
      EXPECT_GT(glyphs, 0) << "step " << s;
      EXPECT_NEAR((left + right) / 2, ox + 192, 8) << "centred under the picture, step " << s;
    }
  }
}

// --- splash ----------------------------------------------------------------

TEST_F(Cinematic, TheSplashWaitsFadesInStaysAndFadesToTheTitle) {
  start("rm_splash_screen", true);
  auto* splash = seq<obj_splash_screen>();
  ASSERT_TRUE(splash);
  const int picture = image_of("sp_splash_screen");
  // Gives -1 when the picture wasn't drawn at all, so the waiting steps may either skip it or draw
  // it with alpha 0.
  const auto drawn_alpha = [&] {
    for (const Drawn& d : frame())
      if (d.image == picture) return d.alpha;
    return -1.0;
  };
  for (int s = 1; s <= 9; ++s) {
    step();
    EXPECT_LE(drawn_alpha(), 0) << "invisible at step " << s;
  }
  step();
  EXPECT_GT(drawn_alpha(), 0) << "shows from the 10th step";
  // Brings the count to step 10 + 19 = 29.
  step(19);
  EXPECT_DOUBLE_EQ(splash->current_alpha, 1) << "fully shown 24 steps after the wait";
  for (const Drawn& d : frame())
    if (d.image == picture) {
      // The picture is 1536 x 864, so a quarter of it fills the 384 x 216 area centred in the GUI.
      EXPECT_DOUBLE_EQ(d.scale, 0.25);
      EXPECT_NEAR(d.x, (game_->gui_width() - 384) / 2, 0.5);
      EXPECT_NEAR(d.y, (game_->gui_height() - 216) / 2, 0.5);
    }
  // On to step 300, where the fade-out is flagged but the picture is still fully opaque. The room
  // then changes 20 steps later, at step 320.
  step(300 - 29);
  EXPECT_EQ(splash->fade_out, 1) << "5 seconds after the start";
  EXPECT_DOUBLE_EQ(splash->current_alpha, 1);
  EXPECT_EQ(steps_to_leave("rm_splash_screen"), 20);
  EXPECT_EQ(room(), "rm_title_screen");
}

}  // namespace
