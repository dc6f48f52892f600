#pragma once
// A real SdlPlatform on SDL's dummy video driver: no display needed, the
// software renderer draws into memory, and events can be pushed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/sdl/sdl_platform.hpp"
#include "sdl_test_support.hpp"

namespace sdltest {

class DummyWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    data = std::filesystem::temp_directory_path() / ("gemlash-sdl-" + std::to_string(::getpid()));
    reopen();
  }
  // A fresh window, as a new run of the game gets.
  void reopen(bool mouse_touch = false) {
    plat.reset();
    platform::SdlOptions o;
    o.renderer = "software";
    o.data_dir = data.string();
    o.mouse_touch = mouse_touch;
    plat = std::make_unique<platform::SdlPlatform>(o);
    ASSERT_TRUE(plat->ok()) << plat->error();
  }
  void TearDown() override {
    plat.reset();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
  }
  engine::InputFrame poll() {
    engine::InputFrame f;
    plat->poll(f);
    return f;
  }

  ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
  std::filesystem::path data;
  std::unique_ptr<platform::SdlPlatform> plat;
};

}  // namespace sdltest
