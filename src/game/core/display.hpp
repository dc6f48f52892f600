#pragma once
// Fitting the world view, the GUI layer and the window to the display.

namespace gemlash {

// Whole window scales: 3 as designed, 4 where the display has room for it,
// 2 where it has none for 3 (the options' own range).
inline constexpr int kSmallestScale = 2, kDesignScale = 3, kLargestScale = 4;
// A larger window must leave this much of the display around it (panels,
// title bar); a window of scale 3 only has to fit.
inline constexpr double kRoomyShare = 0.9;

struct DisplaySetup {
  double device_ratio = 0, game_ratio = 0;
  double game_width = 384, game_height = 216, game_scale = 3;
  double gui_width = 384, gui_height = 216;
  // The world surface in whole pixels, as the runtime makes it; the window is
  // that times the scale, so the picture fills it at a whole factor.
  int surface_width = 384, surface_height = 216;
  double window_width = 0, window_height = 0, window_x = 0, window_y = 0;
};

// base: the designed view (384 x 216); display: the screen's own size.
DisplaySetup compute_display_setup(double base_width, double base_height, double display_width,
                                   double display_height);

}  // namespace gemlash
