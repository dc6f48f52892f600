/*
 * Turns the designed view and the screen size into one DisplaySetup. The screen's shape first
 * trims the world view or extends the GUI beside it, then the trimmed view's whole pixels decide
 * the window scale, size and centred position.
 */
#include "game/core/display.hpp"

#include "engine/math.hpp"

namespace gemlash {

namespace {

int window_scale(int surface_w, int surface_h, double disp_w, double disp_h) {
  const auto fits = [&](int scale, double share) {
    return surface_w * scale <= disp_w * share && surface_h * scale <= disp_h * share;
  };
  if (!fits(kDesignScale, 1)) return kSmallestScale;
  // On 1920 x 1080 scale 4 gives 1536 x 864, inside the 1728 x 972 share, so 4 is taken; on 1366 x
  // 768 it stays 3.
  int scale = kDesignScale;
  while (scale < kLargestScale && fits(scale + 1, kRoomyShare)) ++scale;
  return scale;
}

}  // namespace

DisplaySetup compute_display_setup(double base_w, double base_h, double disp_w, double disp_h) {
  DisplaySetup d;
  d.game_ratio = base_w / base_h;
  d.game_width = base_w, d.game_height = base_h;
  // A portrait display counts as the same display turned sideways.
  const bool landscape = !(disp_h > disp_w);
  d.device_ratio = landscape ? disp_w / disp_h : disp_h / disp_w;
  // A wider display loses view height and gains GUI width: 2560 x 1080 gives a 384 x 162 view and
  // a 512 x 216 GUI.
  if (d.device_ratio > d.game_ratio) {
    d.game_height = base_w / d.device_ratio;
    d.gui_width = base_h * d.device_ratio, d.gui_height = base_h;
  } else if (d.device_ratio < d.game_ratio) {
    d.game_width = base_h * d.device_ratio;
    d.gui_width = base_w, d.gui_height = base_w / d.device_ratio;
  } else {
    d.gui_width = base_w, d.gui_height = base_h;
  }
  d.surface_width = engine::surface_pixels(d.game_width);
  d.surface_height = engine::surface_pixels(d.game_height);
  d.game_scale = window_scale(d.surface_width, d.surface_height, disp_w, disp_h);
  d.window_width = d.surface_width * d.game_scale;
  d.window_height = d.surface_height * d.game_scale;
  d.window_x = disp_w / 2 - d.window_width / 2;
  d.window_y = disp_h / 2 - d.window_height / 2;
  return d;
}

}  // namespace gemlash
