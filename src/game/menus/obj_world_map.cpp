/*
 * Moves a marker between unlocked worlds and enters one by key or touch. create() loads the unlock
 * flags, selects the furthest world and lays out the map; step() then changes selected_world, or
 * sets selection to 1 and calls handler 0, which starts the transition. A world is an index from 0
 * to 4 into the flags, paths, positions, room names and buttons, so all of these must keep one
 * order. Moving to a world needs its unlock flag, entering it needs its first room.
 */
#include "game/menus/obj_world_map.hpp"

#include "game/core/transitions.hpp"
#include "game/save/save.hpp"
#include "game/touch/touch_menu_widgets.hpp"

namespace gemlash {

namespace {

constexpr int kButtonDepth = -100;
constexpr int kNone = -1;
constexpr double kMessageY = 204;  // the locked world's line, above the map's bottom edge
constexpr const char* kNotBuilt = "THIS WORLD IS STILL BEING BUILT";

// The paths: where right, left, up and down lead from each world.
struct Moves {
  int right, left, up, down;
};
// Each path stands here twice, once from either end: desert leads up to 3, and snow leads down to
// 2. A change to a path needs both entries.
constexpr Moves kMoves[obj_world_map::kWorlds] = {
    /* beach  */ {1, kNone, kNone, kNone},
    /* forest */ {2, 0, kNone, kNone},
    /* desert */ {kNone, 1, 3, kNone},
    /* snow   */ {kNone, 4, kNone, 2},
    /* castle */ {3, kNone, kNone, kNone},
};

}  // namespace

obj_world_map::obj_world_map() { sprite_index = engine::sprite("ui_worldmap"); }

void obj_world_map::visit_fields(engine::FieldVisitor& v) {
  worlds.list_fields(v);
  v("selected_world", selected_world);
  v("selection", selection);
  v("player_x", player_x);
  v("player_y", player_y);
  v("fade_alpha", fade_alpha);
  v("fade_speed", fade_speed);
}

bool obj_world_map::unlocked(int w) const {
  const double flags[kWorlds] = {worlds.beach_unlocked, worlds.forest_unlocked,
                                 worlds.desert_unlocked, worlds.snow_unlocked,
                                 worlds.castle_unlocked};
  // The range is tested before the flag is read, so kNone gives false instead of reading outside
  // the array.
  return w >= 0 && w < kWorlds && flags[w] == 1;
}

bool obj_world_map::built(int w) const {
  return w >= 0 && w < kWorlds && game().room_find(kFirstRoom[w]) >= 0;
}

int obj_world_map::furthest_world() const {
  // The search runs from the last world down and passes over gaps: with only forest and snow
  // unlocked it gives 3. World 0 is the answer when no other is unlocked, whatever its own flag
  // says.
  for (int w = kWorlds - 1; w > 0; --w)
    if (unlocked(w)) return w;
  return 0;
}

void obj_world_map::create() {
  MenuObject::create();
  LoadWorldMap(worlds);
  // Needs the flags that LoadWorldMap() has just filled in.
  selected_world = furthest_world();
  // The map stands in the middle of a GUI layer of any shape.
  const double ox = gui_offset_x(), oy = gui_offset_y();
  // The marker positions and buttons are not relative to x and y, so each gets the same offset
  // below.
  x += ox, y += oy;
  for (int w = 0; w < kWorlds; ++w)
    world_position[w] = {kWorldPosition[w].x + ox, kWorldPosition[w].y + oy};
  if (global.mobile == 1)
    for (int w = 0; w < kWorlds; ++w) {
      button_[w] = create_menu_button<obj_touch_menu_button>(
          kButtonPosition[w].x + ox, kButtonPosition[w].y + oy, depth + kButtonDepth);
      if (engine::Instance* b = game().find(button_[w]))
        b->image_xscale = b->image_yscale = kButtonSize;
    }
  timer[1] = 1;
}

void obj_world_map::timer_event(int n) {
  if (n != 1) return;
  fade_alpha = step_opacity(fade_alpha, -fade_speed);
  // The timer sets itself again until the cover is fully clear, then stops.
  if (fade_alpha > 0) timer[1] = 1;
}

void obj_world_map::step() {
  player_input();
  if (room_transition_running()) return;
  if (global.mobile == 1) touch_input();
  // A touch may have entered a world earlier in this same step. Without this test a key press
  // could then start a second transition.
  if (selection == 0) key_input();
}

void obj_world_map::touch_input() {
  for (int w = 0; w < kWorlds; ++w) {
    auto* b = game().find<obj_touch_menu_button>(button_[w]);
    if (!b || !b->touched || !unlocked(w)) continue;
    b->touched = 0;
    if (w != selected_world) {
      selected_world = w;
      handler(4);
    } else if (built(w) && selection == 0) {
      selection = 1;
      handler(0);
      handler(2);
    }
    // One touched button is dealt with per step, the lowest index first.
    return;
  }
}

void obj_world_map::key_input() {
  // The marker is placed before the keys are read, so it follows a change of world one step later.
  // Until this first runs it stays at kHidden, which also holds back the message in draw_gui().
  player_x = world_position[selected_world].x;
  player_y = world_position[selected_world].y;
  const Moves& m = kMoves[selected_world];
  int to = kNone;
  if (key_right_pressed)
    to = m.right;
  else if (key_left_pressed)
    to = m.left;
  else if (key_up_pressed)
    to = m.up;
  else if (key_down_pressed)
    to = m.down;
  if (to != kNone && unlocked(to)) {
    selected_world = to;
    handler(4);
  }
  // This comes after the move, so right and jump pressed together on beach enter forest, if it is
  // unlocked and its room exists.
  if ((key_jump_pressed || key_pause_pressed) && built(selected_world)) {
    selection = 1;
    handler(0);
    handler(2);
  }
}

void obj_world_map::handler(int n) {
  if (n == 0) {
    if (built(selected_world))
      instance_create<obj_custom_room_transition>(x, y)->destination = kFirstRoom[selected_world];
  } else if (n == 2 || n == 4) {
    // Only 2 and 4 are passed on, so the back sound, 3, is silent on the map.
    MenuObject::handler(n);
  }
}

void obj_world_map::draw_gui() {
  engine::draw_sprite(sprite_index, 0, x, y);
  // The furthest world's index is used as the frame number.
  engine::draw_sprite(engine::sprite("ui_worldmap_dots"), furthest_world(), x, y);
  const Sprite lock = engine::sprite("ui_world_lock");
  for (int w = 0; w < kWorlds; ++w)
    if (!built(w)) engine::draw_sprite(lock, 0, world_position[w].x, world_position[w].y);
  engine::draw_sprite(engine::sprite("ui_pombi"), 0, player_x, player_y);
  if (!built(selected_world) && player_x != kHidden) {
    engine::draw_set_font(engine::font("fnt_nes"));
    engine::draw_set_halign(engine::HAlign::center);
    engine::draw_set_valign(engine::VAlign::middle);
    engine::draw_set_color(kKeyboardColor);
    // The dark copy goes first, one pixel right and down, so that the white text lies over it.
    engine::draw_text(x + kBaseWidth / 2 + 1, y + kMessageY + 1, kNotBuilt);
    engine::draw_set_color(engine::c_white);
    engine::draw_text(x + kBaseWidth / 2, y + kMessageY, kNotBuilt);
    engine::draw_set_halign(engine::HAlign::left);
    engine::draw_set_valign(engine::VAlign::top);
  }
  // Comes after the map, marker and message so that the fade covers them all.
  cover_gui(game(), fade_alpha);
  engine::draw_set_color(engine::c_white);
}

}  // namespace gemlash
