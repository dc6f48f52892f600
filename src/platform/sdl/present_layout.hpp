#pragma once
// Where the finished frame lands in the window: the world picture scaled by
// the largest whole factor that fits, centred, with black bars around it. The
// GUI layer covers the same rectangle, so touches are mapped back through it.
#include "engine/platform.hpp"

namespace platform {

struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
  int factor = 1;
};

// The rectangle of the world picture in a window of `window` drawable pixels.
// A window smaller than the picture keeps factor 1 and crops it evenly.
ScreenRect letterbox(engine::Size window, engine::Size world);

struct GuiPoint {
  double x = 0, y = 0;
};

// A window point given in 0..1 of the window's width and height, in GUI
// pixels. Points on the black bars fall outside 0..gui.
GuiPoint window_to_gui(double nx, double ny, engine::Size window, const ScreenRect& shown,
                       engine::Size gui);

}  // namespace platform
