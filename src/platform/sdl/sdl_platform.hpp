#pragma once
// The real platform on SDL2: a window with a renderer, SDL_mixer audio (or
// silence when no device opens), keyboard from events, SDL_GameController pads
// with hot-plug, touch, and the user's data folder from SDL's preference path.
#include <memory>
#include <string>

#include "engine/platform.hpp"

namespace platform {

struct SdlOptions {
  // "auto" picks the cheaper path by itself (the software renderer when no GPU
  // renderer is accelerated); "software" and "opengl" force one.
  std::string renderer = "auto";
  bool audio = true;
  std::string data_dir;      // overrides the preference path (tests)
  bool mouse_touch = false;  // the left mouse button is touch point 0
  // The host sizes the window (a web page's canvas): the game never resizes
  // or moves it, and the window stands for the display the game fits itself to.
  bool host_sized = false;
  bool high_dpi = true;  // draw at the screen's own pixels, not the window's points
};

class SdlPlatform : public engine::Platform {
 public:
  // Opens the window (hidden until the first frame). On failure, error() says why.
  explicit SdlPlatform(const SdlOptions& options);
  ~SdlPlatform() override;
  bool ok() const;
  const std::string& error() const;

  bool headless() const override { return false; }
  engine::Renderer& renderer() override;
  engine::Audio& audio() override;
  void poll(engine::InputFrame& frame) override;
  bool close_requested() const override;
  bool suspended() const override;
  engine::Size display_size() const override;
  engine::Size window_size() const override;
  int window_x() const override;
  int window_y() const override;
  void set_window_size(int width, int height) override;
  void set_window_position(int x, int y) override;
  bool fullscreen() const override;
  void set_fullscreen(bool on) override;
  void present(engine::SurfaceId world, engine::SurfaceId gui) override;
  void wait_frame(double steps_per_second) override;
  void message_box(const std::string& text) override;
  void debug_line(const std::string& text) override;
  bool open_url(const std::string& url) override;
  std::string data_dir() const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
