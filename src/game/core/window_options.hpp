#pragma once
// The window as the options have it: full screen, or a window of the world
// view times the whole scale factor, centred on the display. The menus and
// the full-screen keys (Alt+Enter, F11) change the two options through these.
#include "engine/platform.hpp"

namespace gemlash {

inline constexpr double kMinScale = 2, kMaxScale = 4;

// The world surface's whole pixels times game_scale.
engine::Size scaled_window_size();
// Full screen as the global fullscreen says; leaving it gives the scaled window.
void apply_fullscreen();
// Sizes the window by game_scale and centres it on the display.
void apply_window_scale();
// Flips the option and applies it.
void toggle_fullscreen();

}  // namespace gemlash
