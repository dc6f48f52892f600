#pragma once
// What the runtime needs from the machine. Implemented on SDL2 for the game
// and by a headless platform for tests and scripted runs.
#include <string>

#include "engine/audio.hpp"
#include "engine/input.hpp"
#include "engine/render.hpp"

namespace engine {

struct Size {
  int width = 0, height = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;
  virtual bool headless() const = 0;
  virtual Renderer& renderer() = 0;
  virtual Audio& audio() = 0;

  // Fills the input of the coming step; also reports a request to close.
  virtual void poll(InputFrame& frame) = 0;
  virtual bool close_requested() const = 0;
  // The system suspended the game (mobile background, window minimised).
  virtual bool suspended() const { return false; }

  virtual Size display_size() const = 0;
  virtual Size window_size() const = 0;
  virtual int window_x() const = 0;
  virtual int window_y() const = 0;
  virtual void set_window_size(int width, int height) = 0;
  virtual void set_window_position(int x, int y) = 0;
  virtual bool fullscreen() const = 0;
  virtual void set_fullscreen(bool on) = 0;

  // Shows the finished frame: the world surface and the GUI surface over it,
  // scaled by a whole factor and centred in the window.
  virtual void present(SurfaceId world, SurfaceId gui) = 0;
  // Waits until the next step is due at the given rate (no-op headless).
  virtual void wait_frame(double steps_per_second) = 0;

  virtual void message_box(const std::string& text) = 0;  // blocks in the game
  virtual void debug_line(const std::string& text) = 0;
  // Opens an http or https address in the system browser.
  virtual bool open_url(const std::string& url) = 0;
  // The game's writable folder, created if needed.
  virtual std::string data_dir() const = 0;
};

// Only http:// and https:// addresses without control characters or spaces
// may be handed to the system browser.
bool is_safe_web_address(const std::string& url);

}  // namespace engine
