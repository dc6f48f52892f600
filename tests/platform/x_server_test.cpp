// Through a real X server. The tests start themselves again under xvfb-run
// (and are skipped where xvfb-run is missing); inside, they open the window
// the way the game does, check that "auto" stays off OpenGL on Mesa's CPU
// rasteriser, draw the sprite cases with the OpenGL backend, and check that
// the game's picture fills its window on displays of several sizes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/game.hpp"
#include "game/core/setup.hpp"
#include "platform/sdl/present_layout.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "platform/sdl/sdl_render_backend.hpp"
#include "sprite_cases.hpp"

namespace {

constexpr const char* kInside = "GEMLASH_UNDER_XVFB";

std::string run(const std::string& cmd, int& status) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) out += buf;
  status = pclose(p);
  return out;
}

std::string renderer_name(platform::SdlPlatform& plat) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(static_cast<platform::SdlRenderer&>(plat.renderer()).sdl(), &info);
  return info.name ? info.name : "";
}

platform::SdlOptions options(const char* renderer) {
  platform::SdlOptions o;
  o.renderer = renderer;
  o.data_dir = (std::filesystem::temp_directory_path() / "gemlash-xvfb").string();
  return o;
}

void inside_the_x_server() {
  {
    platform::SdlPlatform plat(options("auto"));
    ASSERT_TRUE(plat.ok()) << plat.error();
    EXPECT_EQ(renderer_name(plat), "software");
    EXPECT_EQ(plat.display_size().width, 1280);
    EXPECT_EQ(plat.display_size().height, 720);
    engine::Renderer& r = plat.renderer();
    const engine::SurfaceId world = r.create_surface(384, 216), gui = r.create_surface(384, 216);
    plat.present(world, gui);
    plat.set_window_size(800, 450);
    engine::InputFrame f;
    plat.poll(f);
    EXPECT_EQ(plat.window_size().width, 800);
    EXPECT_EQ(plat.window_size().height, 450);
  }
  platform::SdlPlatform gl(options("opengl"));
  ASSERT_TRUE(gl.ok()) << gl.error();
  EXPECT_EQ(renderer_name(gl), "opengl");
  for (const sdltest::Placement& p : sdltest::kPlacements)
    for (engine::BlendMode b : {engine::BlendMode::normal, engine::BlendMode::subtract})
      sdltest::expect_placed(gl.renderer(), p, b);
  std::error_code ec;
  std::filesystem::remove_all(options("").data_dir, ec);
}

// Runs this test again inside a virtual X display of the given screen size;
// false (with a skip) where xvfb-run is missing.
bool rerun_under_xvfb(const std::string& test, const std::string& screen) {
  int status = 0;
  run("command -v xvfb-run", status);
  if (status != 0) return false;
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string out = run(std::string("env -u SDL_VIDEODRIVER ") + kInside + "=" + screen +
                                  " xvfb-run -a -s '-screen 0 " + screen + "x24' '" + self +
                                  "' --gtest_filter=" + test + " 2>&1",
                              status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << screen << "\n" << out;
  EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << screen << "\n" << out;
  return true;
}

TEST(XServer, WindowAndOpenGlBackend) {
  if (std::getenv(kInside)) {
    inside_the_x_server();
    return;
  }
  if (!rerun_under_xvfb("XServer.WindowAndOpenGlBackend", "1280x720"))
    GTEST_SKIP() << "xvfb-run is not installed";
}

// What the window shows, read back from its renderer.
engine::Image window_pixels(platform::SdlPlatform& plat) {
  SDL_Renderer* r = static_cast<platform::SdlRenderer&>(plat.renderer()).sdl();
  engine::Image img;
  SDL_GetRendererOutputSize(r, &img.width, &img.height);
  img.rgba.resize(static_cast<std::size_t>(img.width) * img.height * 4);
  SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4);
  return img;
}

bool red_at(const engine::Image& img, int x, int y) {
  const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
  return p[0] == 255 && p[1] == 0 && p[2] == 0;
}

// The game's start-up sizes the window for the display; under a window system
// the drawable SDL reports is what the picture must fill, at a whole factor,
// edge to edge. After a resize by the user it keeps the largest whole factor
// that fits, centred.
void fills_the_window(int screen_w, int screen_h) {
  platform::SdlPlatform plat(options("software"));
  ASSERT_TRUE(plat.ok()) << plat.error();
  engine::RoomLibrary rooms;
  engine::RoomDef preload;
  preload.name = "rm_preload";
  preload.order = 0;
  engine::InstanceDef controller;
  controller.kind = "obj_global_control";
  preload.instances.push_back(controller);
  rooms.add(preload);
  engine::RoomDef red;
  red.name = "rm_title_screen";
  red.order = 1;
  red.background = engine::c_red;
  rooms.add(red);
  auto game = gemlash::make_game(plat, rooms, {});
  ASSERT_TRUE(game->start(0));
  for (int i = 0; i < 3; ++i) game->step();

  const engine::Size world{engine::surface_pixels(game->view().width),
                           engine::surface_pixels(game->view().height)};
  engine::Image shown = window_pixels(plat);
  const platform::ScreenRect box = platform::letterbox({shown.width, shown.height}, world);
  const int want = screen_w >= 1920 && screen_h >= 1080 ? 4 : 3;
  EXPECT_EQ(box.factor, want) << "drawable " << shown.width << "x" << shown.height;
  EXPECT_EQ(shown.width, world.width * want);
  EXPECT_EQ(shown.height, world.height * want);
  for (auto [x, y] : {std::pair{0, 0},
                      {shown.width - 1, 0},
                      {0, shown.height - 1},
                      {shown.width - 1, shown.height - 1},
                      {shown.width / 2, shown.height / 2}})
    EXPECT_TRUE(red_at(shown, x, y)) << "no frame at " << x << "," << y;

  plat.set_window_size(world.width * 2 + 37, world.height * 2 + 11);
  for (int i = 0; i < 3; ++i) game->step();
  shown = window_pixels(plat);
  ASSERT_EQ(shown.width, world.width * 2 + 37);
  const platform::ScreenRect resized = platform::letterbox({shown.width, shown.height}, world);
  EXPECT_EQ(resized.factor, 2);
  EXPECT_TRUE(red_at(shown, resized.x, resized.y));
  EXPECT_TRUE(red_at(shown, resized.x + resized.w - 1, resized.y + resized.h - 1));
  EXPECT_FALSE(red_at(shown, resized.x - 1, resized.y));
  EXPECT_FALSE(red_at(shown, resized.x + resized.w, resized.y + resized.h - 1));
}

TEST(XServer, ThePictureFillsTheWindowOnEveryDisplay) {
  if (const char* screen = std::getenv(kInside)) {
    int w = 0, h = 0;
    ASSERT_EQ(std::sscanf(screen, "%dx%d", &w, &h), 2) << screen;
    fills_the_window(w, h);
    return;
  }
  for (const char* screen : {"1366x768", "1280x800", "1920x1080", "3840x2160"})
    if (!rerun_under_xvfb("XServer.ThePictureFillsTheWindowOnEveryDisplay", screen))
      GTEST_SKIP() << "xvfb-run is not installed";
}

}  // namespace
