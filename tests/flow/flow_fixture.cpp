/*
 * Builds small rooms from rows of characters and runs the game headless on them. The Flow
 * constructor first installs the shared art, then makes the platform scene, fills the room
 * library, builds the game over both and enters the caller's first room. From then on a test moves
 * time only through step and steps_until, and reads the results from the game, the global state,
 * the mixer or the recorded draws. The art lives in the process-wide asset store, while scene,
 * library and game belong to one Flow.
 */
#include "flow/flow_fixture.hpp"

#include <array>

#include "game/core/setup.hpp"
#include "game/hero_fixture.hpp"

namespace flow_test {

using engine::Assets;
using engine::Image;
using engine::SpriteData;

namespace {

using testing_support::block_sprite;

// Glyphs of 8 x 8 cells covering ' ' to '~'; every glyph advances 6 pixels
// but the digit 1, which advances 4, as in the game's font.
void test_font(const char* name) {
  Image img;
  img.width = 95 * 8, img.height = 8;
  // The strip is solid opaque white, 760 x 8 pixels, so a glyph's recorded colour is the one the
  // text was drawn in.
  img.rgba.assign(static_cast<std::size_t>(img.width) * 8 * 4, 255);
  engine::FontData f;
  f.name = name;
  f.image = Assets::get().add_image(std::move(img));
  f.first_char = ' ';
  f.cell_width = 8, f.height = 8, f.spacing = 1, f.line_height = 10;
  f.advance.assign(95, 6);
  // Advances are indexed from ' ', so '1' is entry 49 - 32 = 17.
  f.advance['1' - ' '] = 4;
  Assets::get().add_font(f);
}

void install_flow_art() {
  // Each Flow calls this, but the asset store outlives them, so only the first call in a process
  // registers the art.
  static bool done = false;
  if (done) return;
  done = true;
  hero_test::install_test_art();
  block_sprite("sp_gem_small", 13, 13, 6, 7, 8, 0.125, {2, 3, 11, 12});
  block_sprite("sp_gem_big", 17, 16, 8, 9, 8, 0.125, {2, 3, 15, 15});
  block_sprite("sp_potion", 12, 16, 6, 16, 4, 0.125, {0, 0, 12, 16});
  block_sprite("sp_orb", 12, 12, 6, 6, 8, 0.5, {0, 0, 12, 12});
  block_sprite("sp_portal", 32, 48, 16, 48, 1, 0, {9, 14, 23, 48});
  block_sprite("ui_player_hud", 76, 26, 0, 0, 1, 0, {0, 0, 76, 26});
  block_sprite("sp_player_health_piece", 10, 14, 0, 0, 1, 0, {2, 6, 10, 13});
  block_sprite("ui_gem_counter", 84, 18, 78, 9, 1, 0, {0, 0, 84, 18});
  block_sprite("ui_lives_counter", 60, 18, 54, 9, 1, 0, {0, 0, 60, 18});
  block_sprite("sp_gems", 14, 12, 7, 3, 1, 0, {0, 0, 14, 12});
  block_sprite("ui_pombi", 12, 13, 6, 10, 1, 0, {0, 0, 12, 13});
  test_font("fnt_nes");
  test_font("fnt_default");
  for (const char* name : {"sd_gem", "sd_big_gem", "sd_oneup", "sd_potion", "sd_door"}) {
    engine::SoundData d;
    d.name = name;
    d.seconds = 0.25;
    Assets::get().add_sound(d);
  }
}

engine::RoomDef build_room(const RoomRows& layout) {
  engine::RoomDef room;
  room.name = layout.name;
  room.order = layout.order;
  // Width and height start from one cell, so a layout without rows still gives a 16 x 16 room.
  std::size_t width = 1;
  for (const auto& r : layout.rows) width = std::max(width, r.size());
  room.width = static_cast<int>(width) * 16;
  room.height = std::max<int>(1, static_cast<int>(layout.rows.size())) * 16;
  // With cell set, the instance carries its own 16 x 16 size; otherwise it has none and is placed
  // by its origin.
  auto add = [&](const char* kind, double x, double y, bool cell, const char* sprite = "") {
    engine::InstanceDef d;
    d.kind = kind;
    d.x = x, d.y = y;
    d.sprite = sprite;
    if (cell) d.has_size = true, d.width = 16, d.height = 16;
    room.instances.push_back(d);
  };
  add("objSectionBorderLeft", 0, 0, true);
  add("objSectionBorderRight", room.width - 16, 0, true);
  add("objSectionBorderTop", 0, 0, true);
  add("objSectionBorderBottom", 0, room.height - 16, true);
  // No cell centre lies below 8, so -1 can stand for a room without a hero.
  double hero_x = -1, hero_y = 0;
  for (int r = 0; r < static_cast<int>(layout.rows.size()); ++r)
    for (int c = 0; c < static_cast<int>(layout.rows[r].size()); ++c) {
      const char ch = layout.rows[r][c];
      const double bottom = (r + 1) * 16.0;
      // A P in row 3 stands on row 4: y = 4 * 16 - 12 = 52. The position is only noted here; a
      // later P would replace it.
      if (ch == 'P')
        hero_x = Flow::cell_x(c), hero_y = Flow::feet_y(r + 1);
      else if (ch == 'O')
        add("obj_portal", Flow::cell_x(c), bottom, false);
      else if (ch == 'p')
        add("obj_potion", Flow::cell_x(c), bottom, false);
      else if (ch == 'o')
        add("obj_orb", Flow::cell_x(c), r * 16 + 8.0, false);
      else if (ch == 'g' || ch == 'G')
        add("obj_gem", Flow::cell_x(c), r * 16 + 8.0, false, ch == 'G' ? "sp_gem_big" : "");
      else if (const char* k = hero_test::cell_kind(ch))
        add(k, c * 16, r * 16, true);
    }
  // The hero goes in last, behind the room's other instances in the list.
  if (hero_x >= 0) add("obj_player", hero_x, hero_y, false);
  return room;
}

}  // namespace

int image_of(const char* sprite) {
  const engine::SpriteData* d = engine::sprite_info(engine::sprite(sprite));
  return d ? d->image : -1;
}

int font_image(const char* font) { return Assets::get().font_data(engine::font(font)).image; }

Flow::Flow(std::vector<RoomRows> rooms, FlowOptions o) {
  install_flow_art();
  using Drawing = testing_support::ScenePlatform::Drawing;
  // Recording wins when both drawing options are set.
  scene_ = std::make_unique<testing_support::ScenePlatform>("flow", o.display,
                                                            o.record_drawing ? Drawing::recorded
                                                            : o.offscreen    ? Drawing::offscreen
                                                                             : Drawing::none);
  // The controller comes from a preload room, as in the game, so that a
  // restarted room does not make a second one.
  engine::RoomDef preload;
  preload.name = "rm_preload";
  preload.order = 0;
  engine::InstanceDef controller;
  controller.kind = "obj_global_control";
  preload.instances.push_back(controller);
  // The caller's first room gets the index after the preload room, so nothing may be added between
  // them.
  const int first = rooms_.add(std::move(preload)) + 1;
  bool has_map = false;
  for (const RoomRows& r : rooms) {
    has_map = has_map || r.name == "rm_map";
    rooms_.add(build_room(r));
  }
  // This map has no rows and keeps order -1: one cell of borders, outside the play order.
  if (!has_map) rooms_.add(build_room({"rm_map", {}}));
  game_ = gemlash::make_game(scene_->platform, rooms_, {1, o.touch});
  game_->set_present(false);
  game_->start(0);
  // The change is only requested here; entering the pending room at once means the hero exists
  // before the first step.
  game_->room_goto(first);
  game_->enter_pending_room();
}

// The game goes first, while the platform and rooms it was built on are still alive.
Flow::~Flow() { game_.reset(); }

void Flow::step(int n, std::initializer_list<Key> held) { scene_->step(*game_, n, held); }

int Flow::steps_until(const std::function<bool()>& done, int max) {
  // The condition is tested after a step, so at least one step runs even if it held beforehand.
  for (int s = 1; s <= max; ++s) {
    step();
    if (done()) return s;
  }
  return -1;
}

int Flow::sound_count(const std::string& name) const {
  int n = 0;
  for (const auto& s : scene_->platform.mixer().started()) n += s == name ? 1 : 0;
  return n;
}

}  // namespace flow_test
