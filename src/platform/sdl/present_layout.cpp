/*
 * Fits the picture into the window, then uses that rectangle to turn window fractions into GUI
 * pixels.
 */
#include "platform/sdl/present_layout.hpp"

#include <algorithm>

namespace platform {

ScreenRect letterbox(engine::Size window, engine::Size world) {
  ScreenRect r;
  if (world.width <= 0 || world.height <= 0) return r;
  // A 320x240 world in 1920x1080 gets min(6, 4) = 4, so 1280x960 at (320, 60).
  r.factor = std::max(1, std::min(window.width / world.width, window.height / world.height));
  r.w = world.width * r.factor;
  r.h = world.height * r.factor;
  r.x = (window.width - r.w) / 2;
  r.y = (window.height - r.h) / 2;
  return r;
}

GuiPoint window_to_gui(double nx, double ny, engine::Size window, const ScreenRect& shown,
                       engine::Size gui) {
  // An empty rectangle gives the origin and avoids dividing by zero.
  if (shown.w <= 0 || shown.h <= 0) return {};
  const double px = nx * window.width, py = ny * window.height;
  return {(px - shown.x) * gui.width / shown.w, (py - shown.y) * gui.height / shown.h};
}

}  // namespace platform
