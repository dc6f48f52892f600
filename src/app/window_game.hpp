#pragma once
// The game in a window: the SDL platform, the rooms and the game, made ready
// to step. The desktop program steps it in a loop that waits for each step;
// the web page steps it from the browser's animation frames.
#include <memory>
#include <string>

#include "app/options.hpp"
#include "engine/game.hpp"
#include "platform/sdl/sdl_platform.hpp"

namespace app {

class WindowGame {
 public:
  // Opens the window and enters the first room (or the --room asked for).
  // On failure returns null with the reason, which has been shown too.
  static std::unique_ptr<WindowGame> open(const Options& options,
                                          const platform::SdlOptions& window, std::string& error);
  ~WindowGame();

  platform::SdlPlatform& platform() { return *platform_; }
  engine::Game& game() { return *game_; }

 private:
  WindowGame() = default;
  std::unique_ptr<platform::SdlPlatform> platform_;
  engine::RoomLibrary rooms_;
  std::unique_ptr<engine::Game> game_;
};

// The window's side of the options (renderer, audio, saves, mouse).
platform::SdlOptions window_options(const Options& options);

}  // namespace app
