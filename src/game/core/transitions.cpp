/*
 * Covers the screen in black, changes the room and uncovers it again, as a circular wipe or a
 * fade. The wipes advance in step(), obj_fade in draw_gui(), and obj_custom_room_transition
 * through timers that rearm themselves. sys_transition leaves the room change to covered(), which
 * the delayed wipes override. Both fades share step_opacity and cover_gui.
 */
#include "game/core/transitions.hpp"

#include <cmath>

#include "game/hud/popup_counters.hpp"
#include "game/hud/ui_player_control.hpp"

namespace gemlash {

// Puts the opacity back to 1 but leaves the drawing colour black, so obj_custom_room_transition
// sets white after calling it.
void cover_gui(engine::Game& g, double alpha) {
  engine::draw_set_color(engine::c_black);
  engine::draw_set_alpha(alpha);
  engine::draw_rectangle(0, 0, g.gui_width(), g.gui_height(), false);
  engine::draw_set_alpha(1);
}

// obj_fade compares the result with 0 and 1 by ==, so both ends must come back exact.
double step_opacity(double a, double delta) {
  constexpr double kHair = 1e-9;
  a += delta;
  if (a <= kHair) return 0;
  if (a >= 1 - kHair) return 1;
  return a;
}

void remove_heads_up_display(engine::Game& game) {
  for (engine::KindId k :
       {engine::kind_of<ui_player_control>(), engine::kind_of<obj_ui_gem_counter>(),
        engine::kind_of<obj_ui_gem_counter_mobile>(), engine::kind_of<obj_ui_lives_counter>(),
        engine::kind_of<obj_ui_lives_counter_mobile>()})
    for (engine::Instance* i : game.all(k)) i->instance_destroy();
}

// ---------------------------------------------------------------- the wipe

sys_transition::~sys_transition() { engine::surface_free(surface); }

void sys_transition::create() {
  width = game().gui_width();
  height = game().gui_height();
  // Made now, so that the step in which the room changes already draws the
  // full black instead of skipping a frame to make it.
  make_surface();
}

void sys_transition::make_surface() {
  // Whole pixels, rounded up: a GUI layer of a fractional width is covered to its edge.
  surface = engine::surface_create(static_cast<int>(std::ceil(width)),
                                   static_cast<int>(std::ceil(height)));
}

void sys_transition::step() {
  if (!subtracting) {
    // With a width of 480 the disc grows 32 px a step: 13 steps give 416, short of 432, and the
    // 14th gives 448.
    if (rad_cover < kCoverFraction * width)
      rad_cover += width / (time / 2);
    else {
      // Set before covered(), so that this branch runs once and draw_gui() switches to the
      // surface.
      subtracting = 1;
      covered();
    }
  } else {
    if (rad_subtract < kCoverFraction * width)
      rad_subtract += width / 15;
    else
      instance_destroy();
  }
}

void sys_transition::draw_gui() {
  engine::draw_set_color(engine::c_black);
  if (!subtracting) {
    engine::draw_circle(width / 2, height / 2, rad_cover, false);
    return;
  }
  if (!engine::surface_exists(surface)) {  // lost: made again, nothing drawn this step
    make_surface();
    return;
  }
  // The hole is cut in the black surface, not on the screen. Target and blend mode must be
  // restored before the surface itself is drawn.
  engine::surface_set_target(surface);
  engine::draw_clear(engine::c_black);
  engine::gpu_set_blendmode(engine::BlendMode::subtract);
  engine::draw_circle(width / 2, height / 2, rad_subtract, false);
  engine::gpu_set_blendmode(engine::BlendMode::normal);
  engine::surface_reset_target();
  engine::draw_surface(surface, 0, 0);
}

// A named room wins over the room order. With no name in the last room nothing changes, and the
// hole opens on the same room.
void sys_transition::handler(int n) {
  if (n != 0) return;
  if (!next_room.empty())
    game().room_goto(next_room);
  else if (game().room_next(game().room()) >= 0)
    game().room_goto_next();
}

// ---------------------------------------------------------------- delayed wipes

void sys_map_transition::create() {
  sys_transition::create();
  timer[1] = static_cast<int>(kDelaySeconds * game().room_speed());
}

void sys_map_transition::timer_event(int n) {
  if (n == 1) delay = 1;
}

void sys_map_transition::step() {
  if (delay) sys_transition::step();
}

void sys_map_transition::covered() {
  remove_heads_up_display(game());
  game().room_goto(destination());
}

void sys_map_transition::draw_gui() {
  sys_transition::draw_gui();
  engine::draw_set_color(engine::c_white);
}

// ---------------------------------------------------------------- fades

void obj_fade::create() { global.left_room = 1; }

void obj_fade::draw_gui() {
  a = step_opacity(a, fade * kSpeed);
  // Twelve steps of 0.08 give 0.96 and the 13th is held at 1. The next draw gives 0.92, so the
  // room change is asked for once.
  if (a == 1) {
    game().room_goto_next();
    fade = -1;
  }
  if (a == 0 && fade == -1) instance_destroy();
  cover_gui(game(), a);
}

obj_custom_room_transition::obj_custom_room_transition() {
  persistent = true;
  depth = -20000;
}

void obj_custom_room_transition::create() {
  destination = game().room_name();
  timer[0] = 1;
}

void obj_custom_room_transition::room_start() {
  // The new room starts fully black. Timer 0 is stopped so that it cannot darken while timer 1
  // lightens.
  fade_alpha = 1;
  timer[0] = -1;
  timer[1] = 1;
}

void obj_custom_room_transition::timer_event(int n) {
  if (n == 0) {
    if (fade_alpha < 1) {
      fade_alpha = step_opacity(fade_alpha, fade_speed);
      timer[0] = 1;
    } else if (game().room_find(destination) >= 0) {
      game().room_goto(destination);
    }
  } else if (n == 1) {
    if (fade_alpha > 0) {
      fade_alpha = step_opacity(fade_alpha, -0.05);
      timer[1] = 1;
    } else {
      instance_destroy();
    }
  }
}

void obj_custom_room_transition::draw_gui() {
  cover_gui(game(), fade_alpha);
  engine::draw_set_color(engine::c_white);
}

}  // namespace gemlash
