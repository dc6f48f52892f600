// Through a real X server. The test starts itself again under xvfb-run (and
// is skipped where xvfb-run is missing); inside, it opens the window the way
// the game does, checks that "auto" stays off OpenGL on Mesa's CPU
// rasteriser, and draws the sprite cases with the OpenGL backend.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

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

TEST(XServer, WindowAndOpenGlBackend) {
  if (std::getenv(kInside)) {
    inside_the_x_server();
    return;
  }
  int status = 0;
  run("command -v xvfb-run", status);
  if (status != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string out = run(std::string("env -u SDL_VIDEODRIVER ") + kInside +
                                  "=1 xvfb-run -a -s '-screen 0 1280x720x24' '" + self +
                                  "' --gtest_filter=XServer.WindowAndOpenGlBackend 2>&1",
                              status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
}

}  // namespace
