#pragma once
// Fitting the world view, the GUI layer and the window to the display.

namespace gemlash {

struct DisplaySetup {
  double device_ratio = 0, game_ratio = 0;
  double game_width = 384, game_height = 216, game_scale = 3;
  double gui_width = 384, gui_height = 216;
  double window_width = 0, window_height = 0, window_x = 0, window_y = 0;
};

// base: the designed view (384 x 216); display: the screen's own size.
DisplaySetup compute_display_setup(double base_width, double base_height, double display_width,
                                   double display_height);

}  // namespace gemlash
