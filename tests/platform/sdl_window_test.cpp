// The window platform on SDL's dummy video driver: opening, presenting the
// letterboxed frame, window state, closing, and failing to open.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "engine/game.hpp"
#include "platform/sdl/sdl_render_backend.hpp"
#include "sdl_window_fixture.hpp"

namespace {

using sdltest::Rgba;
using Window = sdltest::DummyWindow;

// What the window shows, read back from the software renderer's window surface.
engine::Image window_pixels(platform::SdlPlatform& plat) {
  SDL_Renderer* r = static_cast<platform::SdlRenderer&>(plat.renderer()).sdl();
  engine::Image img;
  SDL_GetRendererOutputSize(r, &img.width, &img.height);
  // Four bytes per pixel with no row padding, matching the pitch of width * 4 passed to the read.
  // RGBA32 names the byte order r, g, b, a on either endianness, which is the order sdltest::pixel
  // expects.
  img.rgba.resize(static_cast<std::size_t>(img.width) * img.height * 4);
  EXPECT_EQ(
      SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4), 0)
      << SDL_GetError();
  return img;
}

Uint32 window_id(platform::SdlPlatform& plat) {
  return SDL_GetWindowID(
      SDL_RenderGetWindow(static_cast<platform::SdlRenderer&>(plat.renderer()).sdl()));
}

TEST_F(Window, PresentsTheFrameLetterboxedByAWholeFactor) {
  // The opening size is three times the 384 x 216 world: 1152 x 648.
  EXPECT_EQ(plat->window_size().width, 1152);
  EXPECT_EQ(plat->window_size().height, 648);
  // 1000 / 384 and 700 / 216 allow at most a whole factor of 2, limited by the width. The picture
  // is then 768 x 432, with bars of (1000 - 768) / 2 = 116 and (700 - 432) / 2 = 134 pixels.
  plat->set_window_size(1000, 700);
  EXPECT_EQ(plat->window_size().width, 1000);
  EXPECT_EQ(plat->window_size().height, 700);

  // A red world with a green corner pixel. The GUI, of the world's size or
  // twice as wide, has a blue bottom-right corner that must cover the
  // picture's bottom-right corner at either size.
  engine::Renderer& r = plat->renderer();
  const engine::SurfaceId world = r.create_surface(384, 216);
  r.set_target(world);
  r.clear(engine::c_red, 1);
  // One world pixel becomes a 2 x 2 block on screen, so the probes expect green at (116, 134) and
  // (117, 135) and red again at x 118.
  r.fill_rect(0, 0, 1, 1, {0, 255, 0}, 1, engine::BlendMode::normal);
  for (int gui_width : {768, 384}) {
    const engine::SurfaceId gui = r.create_surface(gui_width, 216);
    r.set_target(gui);
    // Alpha 0 keeps the GUI see-through, so the world shows wherever the GUI has nothing drawn.
    r.clear(engine::c_black, 0);
    // The blue mark is 2 GUI pixels wide at width 768 and 1 at width 384. Stretched over 768
    // screen pixels, both come out 2 wide, so the same probes serve both rounds.
    r.fill_rect(gui_width - gui_width / 384, 215, gui_width, 216, {0, 0, 255}, 1,
                engine::BlendMode::normal);
    r.set_target(engine::kNoSurface);
    plat->present(world, gui);

    const engine::Image shown = window_pixels(*plat);
    // Asserted, not just expected: the probes index the pixels unchecked and would read outside a
    // smaller picture.
    ASSERT_EQ(shown.width, 1000);
    ASSERT_EQ(shown.height, 700);
    // Factor 2: the picture covers x 116..883, y 134..565.
    struct Probe {
      int x, y;
      Rgba want;
    } probes[] = {
        {115, 300, {0, 0, 0, 255}},   {116, 134, {0, 255, 0, 255}}, {117, 135, {0, 255, 0, 255}},
        {118, 134, {255, 0, 0, 255}}, {116, 133, {0, 0, 0, 255}},   {500, 350, {255, 0, 0, 255}},
        {882, 564, {0, 0, 255, 255}}, {883, 565, {0, 0, 255, 255}}, {881, 563, {255, 0, 0, 255}},
        {884, 565, {0, 0, 0, 255}},   {883, 566, {0, 0, 0, 255}},
    };
    // The probes sit in pairs on both sides of each edge, so an offset or a size wrong by one
    // pixel shows up as a bar colour inside the picture or the reverse.
    for (const Probe& p : probes)
      EXPECT_EQ(sdltest::pixel(shown, p.x, p.y), p.want)
          << "gui " << gui_width << " at " << p.x << "," << p.y;
    r.free_surface(gui);
  }
}

TEST_F(Window, WaitsForTheNextStepWithoutSpinning) {
  const auto wall0 = std::chrono::steady_clock::now();
  const std::clock_t cpu0 = std::clock();
  // Thirty waits at 60 a second should take about half a second. The lower limit of 29 / 60 lets
  // one wait return at once, and the upper limit of 2 seconds leaves room for a busy machine.
  for (int i = 0; i < 30; ++i) plat->wait_frame(60);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  // std::clock counts processor time, not elapsed time. A loop that spins until the deadline would
  // use close to the full half second and break the 0.1 limit.
  const double cpu = static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
  EXPECT_GE(wall, 29 / 60.0);
  EXPECT_LT(wall, 2.0);
  EXPECT_LT(cpu, 0.1);
}

TEST_F(Window, WindowAndDisplayState) {
  const engine::Size display = plat->display_size();
  EXPECT_GT(display.width, 0);
  EXPECT_GT(display.height, 0);
  plat->set_window_position(40, 30);
  EXPECT_EQ(plat->window_x(), 40);
  EXPECT_EQ(plat->window_y(), 30);
  EXPECT_FALSE(plat->fullscreen());
  plat->set_fullscreen(true);
  EXPECT_TRUE(plat->fullscreen());
  plat->set_fullscreen(false);
  EXPECT_FALSE(plat->fullscreen());
  EXPECT_TRUE(std::filesystem::is_directory(plat->data_dir()));
  // A file address and a web address containing a space must both be refused.
  EXPECT_FALSE(plat->open_url("file:///etc/passwd"));
  EXPECT_FALSE(plat->open_url("https://example.com/a b"));
}

TEST_F(Window, QuitOrWindowCloseRequestsTheEnd) {
  for (bool by_window : {false, true}) {
    // Each round needs a new platform, as the close request from the round before would otherwise
    // still be seen.
    reopen();
    // Takes in whatever events opening the window queued, so the check below shows that none of
    // them counts as a close request.
    poll();
    EXPECT_FALSE(plat->close_requested());
    SDL_Event e{};
    if (by_window) {
      e.type = SDL_WINDOWEVENT;
      e.window.event = SDL_WINDOWEVENT_CLOSE;
      // Read after reopen(), because the id has to belong to the window that is open now.
      e.window.windowID = window_id(*plat);
    } else {
      e.type = SDL_QUIT;
    }
    SDL_PushEvent(&e);
    poll();
    EXPECT_TRUE(plat->close_requested()) << (by_window ? "window close" : "quit");
  }
}

TEST_F(Window, AWindowSizedByItsHostIsTheDisplayAndKeepsItsSize) {
  platform::SdlOptions o;
  o.renderer = "software";
  o.data_dir = data.string();
  // With this set, both the resize and the move request below must leave the size alone, and the
  // display must report the same size as the window.
  o.host_sized = true;
  plat = std::make_unique<platform::SdlPlatform>(o);
  ASSERT_TRUE(plat->ok()) << plat->error();
  const engine::Size before = plat->window_size();
  plat->set_window_size(400, 300);
  plat->set_window_position(40, 30);
  EXPECT_EQ(plat->window_size().width, before.width);
  EXPECT_EQ(plat->window_size().height, before.height);
  EXPECT_EQ(plat->display_size().width, before.width);
  EXPECT_EQ(plat->display_size().height, before.height);
}

TEST_F(Window, MinimisedHiddenOrSentToTheBackgroundIsSuspended) {
  const Uint32 id = window_id(*plat);
  // Queues an event only; nothing changes in the platform until the next poll().
  const auto window_event = [id](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = id;
    SDL_PushEvent(&e);
  };
  const auto app_event = [](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
  };
  // Clears the events of opening, so the states below come from the events pushed here.
  poll();
  EXPECT_FALSE(plat->suspended());
  window_event(SDL_WINDOWEVENT_MINIMIZED);
  poll();
  EXPECT_TRUE(plat->suspended());
  window_event(SDL_WINDOWEVENT_RESTORED);
  poll();
  EXPECT_FALSE(plat->suspended());
  window_event(SDL_WINDOWEVENT_HIDDEN);  // a browser tab put away
  poll();
  EXPECT_TRUE(plat->suspended());
  window_event(SDL_WINDOWEVENT_SHOWN);
  poll();
  EXPECT_FALSE(plat->suspended());
  // The notice the pause menu takes: given for one poll when the window
  // loses the focus, is hidden (a browser tab put away; it may be back by the
  // poll) or the app is about to go to the background.
  for (Uint8 what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN}) {
    // Both events wait in the queue for one poll. The window is already shown again when that poll
    // ends, yet the notice must still be given; the second poll proves it isn't repeated.
    window_event(what);
    window_event(SDL_WINDOWEVENT_SHOWN);
    EXPECT_TRUE(poll().suspend_notice) << int(what);
    EXPECT_FALSE(poll().suspend_notice) << int(what);
  }
  app_event(SDL_APP_WILLENTERBACKGROUND);
  EXPECT_TRUE(poll().suspend_notice);
  app_event(SDL_APP_DIDENTERFOREGROUND);
  poll();
  // Unlike the notice, the suspended state lasts: it holds from this event until the app is back
  // in the foreground.
  app_event(SDL_APP_WILLENTERBACKGROUND);
  poll();
  EXPECT_TRUE(plat->suspended());
  app_event(SDL_APP_DIDENTERFOREGROUND);
  poll();
  EXPECT_FALSE(plat->suspended());
}

TEST_F(Window, TheSuspendNoticeComesOnceWhenTheGameIsTakenFromThePlayer) {
  const Uint32 id = window_id(*plat);
  poll();
  // Each loss is followed by its matching return, which must give no notice and leaves the window
  // active for the next loss.
  const struct {
    Uint32 type;
    Uint8 window;
    bool notice;
  } cases[] = {
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, true},
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, false},
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, true},
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, false},
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN, true},
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN, false},
      {SDL_APP_WILLENTERBACKGROUND, 0, true},
      {SDL_APP_DIDENTERFOREGROUND, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type == SDL_WINDOWEVENT ? int(c.window) : int(c.type));
    SDL_Event e{};
    e.type = c.type;
    // Also written for the app events. The field lies beyond the type in SDL's event union, so the
    // type set above stays intact.
    e.window.event = c.window;
    e.window.windowID = id;
    SDL_PushEvent(&e);
    EXPECT_EQ(poll().suspend_notice, c.notice);
    EXPECT_FALSE(poll().suspend_notice) << "once, in the step it came";
  }
}

TEST_F(Window, ClosingTheWindowEndsTheGame) {
  engine::RoomLibrary rooms;
  engine::RoomDef room;
  room.name = "rm_test";
  rooms.add(room);
  engine::Game game(*plat, rooms);
  ASSERT_TRUE(game.start(0));
  // One ordinary step first, to show that the game doesn't end by itself in this empty room.
  game.step();
  EXPECT_FALSE(game.ended());
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  // Nothing here polls the platform directly, so the quit event has to reach the game through its
  // own step.
  game.step();
  EXPECT_TRUE(game.ended());
}

TEST(WindowFailure, AWindowThatCannotOpenSaysWhy) {
  struct Case {
    const char* driver;
    const char* renderer;
    const char* says;
  } cases[] = {
      {"no-such-driver", "auto", "cannot start SDL video"},
      {"dummy", "opengl", "cannot open the window"},  // the dummy driver has no OpenGL
      {"dummy", "vulkan", "unknown renderer vulkan"},
  };
  for (const Case& c : cases) {
    // Declared before the platform, so the driver is set when SDL starts and is put back only
    // after the platform is destroyed at the end of the round.
    sdltest::ScopedEnv video("SDL_VIDEODRIVER", c.driver);
    platform::SdlOptions o;
    o.renderer = c.renderer;
    o.data_dir = (std::filesystem::temp_directory_path() / "gemlash-sdl-fail").string();
    platform::SdlPlatform plat(o);
    EXPECT_FALSE(plat.ok()) << c.driver << " " << c.renderer;
    EXPECT_NE(plat.error().find(c.says), std::string::npos) << plat.error();
    // A platform that failed to open also reports a close request, so a loop watching only that
    // flag ends.
    EXPECT_TRUE(plat.close_requested());
  }
}

// The program itself: no window means a message and exit code 2.
TEST(WindowFailure, TheGameExitsWithCodeTwo) {
  // The assignment in front applies to this one command and leaves the test's own environment
  // alone. The quotes keep a path with spaces whole, and stderr is joined to stdout because popen
  // reads only the latter.
  const std::string cmd = std::string("SDL_VIDEODRIVER=no-such-driver '") + GEMLASH_BIN + "' 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_TRUE(p);
  std::string out;
  char buf[256];
  while (fgets(buf, sizeof buf, p)) out += buf;
  // Called after reading to the end of the output, so the program can't block on a full pipe. The
  // result is a wait status: the exit code inside it counts only if the program exited normally,
  // hence the WIFEXITED check first.
  const int status = pclose(p);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_NE(out.find("cannot start SDL video"), std::string::npos) << out;
}

}  // namespace
