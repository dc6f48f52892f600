// The real input path: SDL events through SdlPlatform::poll.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/sdl_keymap.hpp"
#include "sdl_window_fixture.hpp"

namespace {

using engine::Key;
using engine::PadButton;

// SDL_PushEvent returns 1 only when the event was queued, not filtered out. The ASSERT leaves just
// this helper, so the calling test goes on after a failure.
void push_key(SDL_Scancode sc, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat;
  e.key.keysym.scancode = sc;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
}

struct KeyEvent {
  SDL_Scancode sc;
  bool down, repeat = false;
};
// One step of a case: the events queued before a single poll and the state that poll must report.
// held is the state after the last event, while pressed and released tell whether such a change
// occurred since the previous poll, so both can be true at once.
struct Poll {
  std::vector<KeyEvent> events;
  bool held, pressed, released;
};
struct KeyCase {
  const char* name;
  Key key;
  std::vector<Poll> polls;
};

using Input = sdltest::DummyWindow;

// The cases share one window and run in order, so each relies on the one before it having left its
// keys up. For a down and an up within one poll the result is held false, pressed true and
// released true.
TEST_F(Input, KeyboardHeldPressedAndReleasedPerPoll) {
  const SDL_Scancode z = SDL_SCANCODE_Z;
  const KeyCase cases[] = {
      {"press, hold, release",
       Key::z,
       {{{{z, true}}, true, true, false},
        {{}, true, false, false},
        {{{z, false}}, false, false, true},
        {{}, false, false, false}}},
      {"pressed and released between two polls",
       Key::z,
       {{{{z, true}, {z, false}}, false, true, true}, {{}, false, false, false}}},
      {"released and pressed again between two polls",
       Key::z,
       {{{{z, true}}, true, true, false}, {{{z, false}, {z, true}}, true, true, true}}},
      {"key repeats are not presses",
       Key::z,
       {{{{z, true}, {z, true, true}}, true, true, false},
        {{{z, true, true}}, true, false, false}}},
      {"either shift holds shift",
       Key::shift,
       {{{{SDL_SCANCODE_LSHIFT, true}}, true, true, false},
        {{{SDL_SCANCODE_RSHIFT, true}}, true, false, false},
        {{{SDL_SCANCODE_LSHIFT, false}}, true, false, false},
        {{{SDL_SCANCODE_RSHIFT, false}}, false, false, true}}},
      {"keypad enter is enter", Key::enter, {{{{SDL_SCANCODE_KP_ENTER, true}}, true, true, false}}},
      {"a release without a press is ignored",
       Key::x,
       {{{{SDL_SCANCODE_X, false}}, false, false, false}}},
  };
  for (const KeyCase& c : cases) {
    for (int i = 0; i < static_cast<int>(c.polls.size()); ++i) {
      // All events of a step are queued before the poll, so they reach it as one batch.
      for (const KeyEvent& e : c.polls[i].events) push_key(e.sc, e.down, e.repeat);
      const engine::InputFrame f = poll();
      const auto k = static_cast<std::size_t>(c.key);
      EXPECT_EQ(f.held[k], c.polls[i].held) << c.name << ", poll " << i;
      EXPECT_EQ(f.pressed[k], c.polls[i].pressed) << c.name << ", poll " << i;
      EXPECT_EQ(f.released[k], c.polls[i].released) << c.name << ", poll " << i;
    }
    // Leave every key up for the next case.
    for (SDL_Scancode sc :
         {SDL_SCANCODE_Z, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT, SDL_SCANCODE_KP_ENTER})
      push_key(sc, false);
    // Takes in the releases here, or they would show up as released in the first poll of the next
    // case. Releasing keys that are already up does no harm, as the last case shows.
    poll();
  }
}

TEST(KeyMap, ScancodesNameTheGameKeys) {
  // Left and right variants map to one key without a side, and keys the game does not use give
  // Key::none. SDL numbers the digit row from 1 to 9 and then 0, so 0 is worth a case of its own.
  struct Case {
    SDL_Scancode sc;
    Key key;
  } cases[] = {
      {SDL_SCANCODE_A, Key::a},           {SDL_SCANCODE_Z, Key::z},
      {SDL_SCANCODE_1, Key::num1},        {SDL_SCANCODE_9, Key::num9},
      {SDL_SCANCODE_0, Key::num0},        {SDL_SCANCODE_F1, Key::f1},
      {SDL_SCANCODE_F12, Key::f12},       {SDL_SCANCODE_LEFT, Key::left},
      {SDL_SCANCODE_RIGHT, Key::right},   {SDL_SCANCODE_UP, Key::up},
      {SDL_SCANCODE_DOWN, Key::down},     {SDL_SCANCODE_RETURN, Key::enter},
      {SDL_SCANCODE_ESCAPE, Key::escape}, {SDL_SCANCODE_SPACE, Key::space},
      {SDL_SCANCODE_RCTRL, Key::control}, {SDL_SCANCODE_LALT, Key::alt},
      {SDL_SCANCODE_F13, Key::none},      {SDL_SCANCODE_KP_1, Key::none},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::key_from_scancode(c.sc), c.key) << SDL_GetScancodeName(c.sc);
}

// A virtual gamepad as SDL's game controller layer sees a real one.
class VirtualPad {
 public:
  // SDL's joystick subsystem must be running before a pad is made. The axis and button counts span
  // SDL's whole controller enums, so button() and axis() can pass enum values straight on as
  // indices.
  VirtualPad() {
    SDL_VirtualJoystickDesc d{};
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.name = "test pad";
    // This is a device index, which can shift as other pads come and go. It is used only to open
    // the pad at once and is not stored.
    const int index = SDL_JoystickAttachVirtualEx(&d);
    EXPECT_GE(index, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(index);
    EXPECT_TRUE(joystick_) << SDL_GetError();
  }
  ~VirtualPad() { unplug(); }
  // Can be called more than once: the null check lets the destructor run after a test has already
  // pulled the pad.
  void unplug() {
    if (!joystick_) return;
    // The instance id has to be read before the joystick is closed. It stays the same while the
    // pad is attached, so the loop below uses it to find the current device index, which is what
    // detaching needs.
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
  }
  // Only sets the virtual pad's raw state; SDL turns it into an event the next time it updates its
  // joysticks.
  void button(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, b, down);
  }
  void axis(SDL_GameControllerAxis a, Sint16 v) { SDL_JoystickSetVirtualAxis(joystick_, a, v); }

 private:
  SDL_Joystick* joystick_ = nullptr;
};

// Packs the connected slots into a bit mask, slot 0 in the lowest bit: pads in slots 0 and 1 give
// 0b11, and slot 1 alone gives 0b10.
int connected(const engine::InputFrame& f) {
  int mask = 0;
  for (int s = 0; s < engine::kPadSlots; ++s)
    if (f.pads[s].connected) mask |= 1 << s;
  return mask;
}

// Pulling the first pad must not move the second one down: it keeps slot 1, and the gap at slot 0
// goes to the next pad plugged in.
TEST_F(Input, GamepadsTakeTheLowestFreeSlotAndFreeItWhenPulled) {
  auto first = std::make_unique<VirtualPad>();
  VirtualPad second;
  EXPECT_EQ(connected(poll()), 0b11);
  first->unplug();
  EXPECT_EQ(connected(poll()), 0b10);
  VirtualPad third;  // takes slot 0 again
  engine::InputFrame f = poll();
  EXPECT_EQ(connected(f), 0b11);

  third.button(SDL_CONTROLLER_BUTTON_START, true);
  f = poll();
  EXPECT_TRUE(f.pads[0].pressed[static_cast<int>(PadButton::start)]);
  EXPECT_FALSE(f.pads[1].held[static_cast<int>(PadButton::start)]);
}

TEST_F(Input, GamepadButtonsAndStick) {
  VirtualPad pad;
  // Lets the platform notice the new pad before any button is tested.
  poll();
  struct Case {
    SDL_GameControllerButton sdl;
    PadButton game;
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_A, PadButton::face1},
      {SDL_CONTROLLER_BUTTON_B, PadButton::face2},
      {SDL_CONTROLLER_BUTTON_X, PadButton::face3},
      {SDL_CONTROLLER_BUTTON_Y, PadButton::face4},
      {SDL_CONTROLLER_BUTTON_START, PadButton::start},
      {SDL_CONTROLLER_BUTTON_BACK, PadButton::select},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::shoulder_left},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::shoulder_right},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::dpad_up},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::dpad_down},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::dpad_left},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::dpad_right},
  };
  for (const Case& c : cases) {
    const auto b = static_cast<std::size_t>(c.game);
    pad.button(c.sdl, true);
    engine::InputFrame f = poll();
    EXPECT_TRUE(f.pads[0].pressed[b] && f.pads[0].held[b])
        << SDL_GameControllerGetStringForButton(c.sdl);
    // Exactly one button may be held, which catches a press that also sets a second one.
    EXPECT_EQ(f.pads[0].held.count(), 1u) << SDL_GameControllerGetStringForButton(c.sdl);
    f = poll();
    // The button is still down, but pressed lasts for one poll only.
    EXPECT_TRUE(f.pads[0].held[b] && !f.pads[0].pressed[b]);
    pad.button(c.sdl, false);
    f = poll();
    EXPECT_TRUE(f.pads[0].released[b] && !f.pads[0].held[b])
        << SDL_GameControllerGetStringForButton(c.sdl);
  }

  // A press and release between two polls is still a press.
  pad.button(SDL_CONTROLLER_BUTTON_A, true);
  // SDL compares a virtual pad's state only when it updates. Without this pump the press would be
  // undone before SDL saw it, and no event would arise.
  SDL_PumpEvents();
  pad.button(SDL_CONTROLLER_BUTTON_A, false);
  engine::InputFrame f = poll();
  const auto a = static_cast<std::size_t>(PadButton::face1);
  EXPECT_TRUE(f.pads[0].pressed[a] && f.pads[0].released[a] && !f.pads[0].held[a]);

  // The stick reads -1..1, with no dead zone of its own.
  for (auto [raw, want] :
       {std::pair<Sint16, double>{32767, 1.0}, {-32768, -1.0}, {0, 0.0}, {1000, 1000 / 32767.0}}) {
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, raw);
    // Pushes the other axis the opposite way. Negating -32768 gives 32768, one more than Sint16
    // can hold, so 1 is taken off: -32768 becomes 32767, and 1000 becomes -1000.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(-raw - (raw == -32768 ? 1 : 0)));
    f = poll();
    // The tolerance covers the gap of about 0.00003 between dividing by 32767 and by 32768.
    EXPECT_NEAR(f.pads[0].axis_lx, want, 1e-4) << raw;
    EXPECT_NEAR(f.pads[0].axis_ly, -want, 1e-4) << raw;
  }
}

// Positions are fractions of the window from 0 to 1, as SDL reports touches. The finger id ties
// the motion and up events to their down event.
void push_finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x, e.tfinger.y = y;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// Positions are in window pixels, unlike those of fingers. SDL keeps motion and button data in
// different members of the event union, so the type decides which one is filled in.
void push_mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which, e.motion.x = x, e.motion.y = y;
  } else {
    e.button.which = which, e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
  }
  ASSERT_EQ(SDL_PushEvent(&e), 1);
}

class Touch : public sdltest::DummyWindow {
 protected:
  void SetUp() override {
    DummyWindow::SetUp();
    show(384, 216, 432, 216);  // a 384 x 216 world at factor 3 with a 432 x 216 GUI
  }
  // Presents a frame of these sizes, so the window knows where the GUI lies.
  void show(int world_w, int world_h, int gui_w, int gui_h) {
    engine::Renderer& r = plat->renderer();
    const engine::SurfaceId world = r.create_surface(world_w, world_h),
                            gui = r.create_surface(gui_w, gui_h);
    plat->present(world, gui);
    r.free_surface(world);
    r.free_surface(gui);
    poll();
  }
};

TEST_F(Touch, FingersMapIntoTheGuiThroughTheLetterboxAtEveryWindowShape) {
  // Expected values come from window pixels, less the picture's corner, scaled to the GUI. On the
  // left bar, 0.0625 * 1920 = 120, and (120 - 240) * 384 / 1440 = -32. In the upright window, 0.1
  // * 1000 = 100, and 100 - 392 = -292. Points on the bars are not clamped.
  struct Finger {
    float nx, ny;   // 0..1 of the window
    double gx, gy;  // GUI pixels
  };
  struct Case {
    const char* what;
    int window_w, window_h, world_w, world_h, gui_w, gui_h;
    std::vector<Finger> fingers;
  } cases[] = {
      {"16:9 window, 16:9 display: no bars",
       1152,
       648,
       384,
       216,
       384,
       216,
       {{0.5f, 0.5f, 192, 108}, {0, 0, 0, 0}, {1, 1, 384, 216}, {0.25f, 0.75f, 96, 162}}},
      {"a 4:3 display's view in a wide window: bars left and right, factor 5",
       1920,
       1080,
       288,
       216,
       384,
       288,
       // the picture is 1440 x 1080 at x 240
       {{0.125f, 0.5f, 0, 144},
        {0.875f, 1, 384, 288},
        {0.5f, 0.5f, 192, 144},
        {0.0625f, 0.5f, -32, 144}}},  // on the left bar: outside the GUI layer
      {"a window held upright: bars above and below, factor 1",
       600,
       1000,
       384,
       216,
       384,
       216,
       // the picture is 384 x 216 at (108, 392)
       {{0.5f, 0.5f, 192, 108},
        {0.18f, 0.392f, 0, 0},
        {0.82f, 0.608f, 384, 216},
        {0.5f, 0.1f, 192, -292}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The resize comes before show, so that the frame is laid out for the new window.
    plat->set_window_size(c.window_w, c.window_h);
    show(c.world_w, c.world_h, c.gui_w, c.gui_h);
    // All slots are free at this point, so finger i is expected in slot i.
    for (std::size_t i = 0; i < c.fingers.size(); ++i)
      push_finger(SDL_FINGERDOWN, 40 + i, c.fingers[i].nx, c.fingers[i].ny);
    const engine::InputFrame f = poll();
    for (std::size_t i = 0; i < c.fingers.size(); ++i) {
      ASSERT_TRUE(f.touch[i].down) << i;
      EXPECT_NEAR(f.touch[i].x, c.fingers[i].gx, 1e-3) << "finger " << i;
      EXPECT_NEAR(f.touch[i].y, c.fingers[i].gy, 1e-3) << "finger " << i;
    }
    for (std::size_t i = 0; i < c.fingers.size(); ++i)
      push_finger(SDL_FINGERUP, 40 + i, c.fingers[i].nx, c.fingers[i].ny);
    // Takes in the lifted fingers, so that the next case starts with every slot free.
    poll();
  }
}

TEST_F(Touch, FingersTakeSlotsInGuiCoordinates) {
  // 0.5 * 432 = 216 and 0.25 * 216 = 54, since a 1152 x 648 window has no bars at factor 3.
  push_finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
  push_finger(SDL_FINGERDOWN, 9, 0.0f, 1.0f);
  engine::InputFrame f = poll();
  ASSERT_TRUE(f.touch[0].down && f.touch[1].down);
  EXPECT_NEAR(f.touch[0].x, 216, 1e-3);
  EXPECT_NEAR(f.touch[0].y, 54, 1e-3);
  EXPECT_NEAR(f.touch[1].x, 0, 1e-3);
  EXPECT_NEAR(f.touch[1].y, 216, 1e-3);

  push_finger(SDL_FINGERMOTION, 9, 0.25f, 0.5f);
  push_finger(SDL_FINGERUP, 7, 0.5f, 0.25f);
  f = poll();
  EXPECT_FALSE(f.touch[0].down);
  EXPECT_NEAR(f.touch[1].x, 108, 1e-3);

  // A new finger takes the freed slot; a sixth finger finds none.
  for (SDL_FingerID id : {11, 12, 13, 14, 15}) push_finger(SDL_FINGERDOWN, id, 0.1f, 0.1f);
  f = poll();
  for (int i = 0; i < engine::kTouchPoints; ++i) EXPECT_TRUE(f.touch[i].down) << i;
  // Lifting a finger that never had a slot must not free a slot belonging to another.
  push_finger(SDL_FINGERUP, 15, 0.1f, 0.1f);  // the one that found no slot
  f = poll();
  for (int i = 0; i < engine::kTouchPoints; ++i) EXPECT_TRUE(f.touch[i].down) << i;
}

// Both events arrive before the same poll. The touch must still be reported down once, with its
// position, and the release shows one poll later; otherwise short taps would be lost.
TEST_F(Touch, AQuickTapIsSeenDownForOnePoll) {
  push_finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
  push_finger(SDL_FINGERUP, 3, 0.5f, 0.5f);
  engine::InputFrame f = poll();
  EXPECT_TRUE(f.touch[0].down);
  EXPECT_NEAR(f.touch[0].x, 216, 1e-3);
  f = poll();
  EXPECT_FALSE(f.touch[0].down);
}

TEST_F(Touch, TheLeftMouseButtonIsTouchPointZeroOnlyWhenAsked) {
  push_mouse(SDL_MOUSEBUTTONDOWN, 576, 324);  // the middle of 1152 x 648
  EXPECT_FALSE(poll().touch[0].down) << "off unless asked for";
  push_mouse(SDL_MOUSEBUTTONUP, 576, 324);
  poll();

  // The reopened window has shown no frame yet, so show has to run again before points can be
  // mapped.
  reopen(true);
  show(384, 216, 432, 216);
  push_mouse(SDL_MOUSEBUTTONDOWN, 576, 324);
  engine::InputFrame f = poll();
  ASSERT_TRUE(f.touch[0].down);
  EXPECT_NEAR(f.touch[0].x, 216, 1e-3);
  EXPECT_NEAR(f.touch[0].y, 108, 1e-3);
  // While the button is held, motion moves the touch point, here from the middle to the left edge.
  push_mouse(SDL_MOUSEMOTION, 0, 0);
  f = poll();
  EXPECT_NEAR(f.touch[0].x, 0, 1e-3);
  push_mouse(SDL_MOUSEBUTTONUP, 0, 0);
  EXPECT_FALSE(poll().touch[0].down);

  // Mouse events that SDL makes from touches are not counted twice.
  push_mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);
  EXPECT_FALSE(poll().touch[0].down);

  // A finger on point 0 keeps it: the mouse neither moves nor lifts it.
  push_finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
  poll();
  push_mouse(SDL_MOUSEBUTTONDOWN, 0, 0);
  push_mouse(SDL_MOUSEBUTTONUP, 0, 0);
  f = poll();
  EXPECT_TRUE(f.touch[0].down);
  EXPECT_NEAR(f.touch[0].x, 216, 1e-3);
}

}  // namespace

namespace {

// A pad already plugged in when the game starts.
class InputStart : public sdltest::DummyWindow {
 protected:
  // SDL can attach a virtual pad only while its joystick subsystem is running, so that is started
  // first. The pad is then made before the base SetUp, to be there already when the platform
  // starts.
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
    pad = std::make_unique<VirtualPad>();
    DummyWindow::SetUp();
  }
  void TearDown() override {
    DummyWindow::TearDown();
    // The pad has to go before the subsystem is shut down, because its destructor still calls
    // SDL's joystick functions.
    pad.reset();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }
  std::unique_ptr<VirtualPad> pad;
};

// The very first poll must already report the pad, in slot 0.
TEST_F(InputStart, APadPluggedInBeforeStartIsConnected) { EXPECT_EQ(connected(poll()), 0b1); }

}  // namespace
