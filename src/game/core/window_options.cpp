/*
 * Turns the fullscreen and game_scale options into calls on the platform's window. Toggling goes
 * through apply_fullscreen, which moves on to apply_window_scale only when full screen is off.
 */
#include "game/core/window_options.hpp"

#include "engine/game.hpp"
#include "engine/math.hpp"
#include "game/core/globals.hpp"

namespace gemlash {

// The scale loses its fraction: 2.5 counts as 2.
engine::Size scaled_window_size() {
  const Globals& g = global_state();
  // Whole world-surface pixels times the scale, as the display set-up sizes it.
  const int scale = static_cast<int>(g.game_scale);
  return {engine::surface_pixels(g.game_width) * scale,
          engine::surface_pixels(g.game_height) * scale};
}

void apply_fullscreen() {
  engine::Platform& p = engine::Game::current().platform();
  const bool on = global_state().fullscreen == 1;
  p.set_fullscreen(on);
  if (!on) apply_window_scale();
}

void apply_window_scale() {
  engine::Platform& p = engine::Game::current().platform();
  const engine::Size w = scaled_window_size(), d = p.display_size();
  p.set_window_size(w.width, w.height);  // kept for leaving full screen
  // A 960-wide window on a 1920-wide display starts at 960 - 480 = 480.
  if (!p.fullscreen())
    p.set_window_position(d.width / 2 - w.width / 2, d.height / 2 - w.height / 2);
}

void toggle_fullscreen() {
  Globals& g = global_state();
  g.fullscreen = g.fullscreen == 1 ? 0 : 1;
  apply_fullscreen();
}

}  // namespace gemlash
