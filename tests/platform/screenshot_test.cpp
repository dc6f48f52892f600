// The program's --screenshot: the headless run draws with the off-screen
// renderer and saves the composed frame at the world's size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/sdl/sdl_renderer.hpp"

namespace {

TEST(Screenshot, HeadlessRunSavesTheFrameAtTheWorldSize) {
  struct Case {
    const char* display;
    // The height stays 216 and the width follows the display's shape: 216 * 16 / 9 = 384 and 216 *
    // 4 / 3 = 288.
    int width, height;
  } cases[] = {{"1920x1080", 384, 216}, {"1024x768", 288, 216}};
  for (const Case& c : cases) {
    // The process id and the display size keep parallel runs and the two cases from sharing a
    // file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("gemlash-shot-" + std::to_string(::getpid()) + "-" + c.display + ".png");
    // Both variables are removed so that the run cannot lean on a display or a chosen video
    // driver.
    const std::string cmd = std::string("env -u DISPLAY -u SDL_VIDEODRIVER '") + GEMLASH_BIN +
                            "' --headless --room rm_title_screen --steps 2 --display " + c.display +
                            " --screenshot '" + file.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::string error;
    const auto img = platform::decode_image(file.string(), error);
    ASSERT_TRUE(img) << error;
    EXPECT_EQ(img->width, c.width) << c.display;
    EXPECT_EQ(img->height, c.height) << c.display;
    // Samples every seventh pixel in both directions; the composed frame must be opaque
    // throughout.
    for (int y = 0; y < img->height; y += 7)
      for (int x = 0; x < img->width; x += 7) ASSERT_EQ(img->alpha(x, y), 255) << x << "," << y;
    std::filesystem::remove(file);
  }
}

}  // namespace
