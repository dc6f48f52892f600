/*
 * Builds small rooms from rows of text and runs the game in them on a headless platform. Each
 * character that stands for something becomes an instance on a 16-px grid, after the global
 * control and four section borders, and the finished room goes into the library the game is made
 * from. The art has to exist before the game starts, so the constructor installs it first. From
 * then on a test drives the room with step() and can move the hero with place_hero().
 */
#include "level/kit_fixture.hpp"

#include "game/core/setup.hpp"

namespace kit_test {

const std::vector<testing_support::SpriteShape>& kit_sprite_shapes() {
  static const std::vector<testing_support::SpriteShape> shapes = {
      {"sp_platform", 48, 16, 0, 0, 1, 0, 0, 0, 48, 16},
      {"sp_chains_vertical", 16, 16, 0, 0, 2, 0.2, 5, 0, 11, 16},
      {"sp_trunk", 48, 16, 0, 0, 4, 0.5, 0, 0, 48, 16},
      {"sp_path_platform", 32, 16, 0, 0, 1, 0, 0, 0, 32, 16},
      {"sp_path_raft", 32, 8, 0, 0, 1, 0, 0, 0, 32, 8},
      {"sp_gear_16", 16, 16, 8, 8, 1, 0, 0, 0, 16, 16},
      {"sp_gear_32", 32, 32, 16, 16, 1, 0, 0, 0, 32, 32},
      {"sp_chains", 16, 48, 8, 0, 4, 0.5, 0, 0, 16, 48},
      {"sp_treadmill_end", 16, 16, 0, 0, 4, 0.3, 0, 0, 16, 16},
      {"sp_push_block", 16, 16, 0, 0, 1, 0, 0, 0, 16, 16},
      {"sp_snow", 5, 5, 2, 2, 3, 0, 0, 0, 5, 5},
      {"sp_door_arrow", 9, 10, 4, 10, 1, 0, 0, 0, 9, 10},
  };
  return shapes;
}

void install_kit_art() {
  // Each KitRoom asks for the art, so the flag makes later calls in the same process return
  // without adding the sprites again.
  static bool done = false;
  if (done) return;
  done = true;
  hero_test::install_test_art();
  testing_support::add_shaped_sprites(kit_sprite_shapes());
  testing_support::block_sprite("sp_portal", 32, 48, 16, 48, 1, 0, {9, 14, 23, 48});
  testing_support::block_sprite("sp_gem_small", 13, 13, 6, 7, 8, 0.125, {2, 3, 11, 12});
  testing_support::block_sprite("bg_test", 64, 32, 0, 0, 1, 0, {0, 0, 64, 32});
}

engine::InstanceDef thing(const std::string& kind, double x, double y,
                          engine::Properties properties) {
  engine::InstanceDef d;
  d.kind = kind;
  d.x = x, d.y = y;
  d.properties = std::move(properties);
  d.where = "test: " + kind;
  return d;
}

KitRoom::KitRoom(KitSpec spec) {
  install_kit_art();
  using Drawing = testing_support::ScenePlatform::Drawing;
  scene_ = std::make_unique<testing_support::ScenePlatform>(
      "kit", engine::Size{1920, 1080}, spec.record_drawing ? Drawing::recorded : Drawing::none);

  engine::RoomDef room;
  room.name = spec.room_name;
  room.order = 1;
  // Rows may differ in length: the longest sets the room's width, and a shorter one leaves empty
  // space at its right.
  std::size_t width = 0;
  for (const auto& r : spec.rows) width = std::max(width, r.size());
  room.width = static_cast<int>(width) * 16;
  room.height = static_cast<int>(spec.rows.size()) * 16;
  auto add = [&](const char* kind, double x, double y, bool cell) {
    engine::InstanceDef d = thing(kind, x, y);
    if (cell) d.has_size = true, d.width = 16, d.height = 16;
    room.instances.push_back(d);
  };
  add("obj_global_control", 0, 0, false);
  add("objSectionBorderLeft", 0, 0, true);
  add("objSectionBorderRight", room.width - 16, 0, true);
  add("objSectionBorderTop", 0, 0, true);
  add("objSectionBorderBottom", 0, room.height - 16, true);
  // Negative means no P was found. Cell centres start at 8, so a real position can't be mistaken
  // for it.
  double hero_x = -1, hero_y = -1;
  for (int r = 0; r < static_cast<int>(spec.rows.size()); ++r)
    for (int c = 0; c < static_cast<int>(spec.rows[r].size()); ++c) {
      // A P in column 1 of row 2 puts the hero at x 24, y 36, standing on the top of row 3. A B
      // cell is added without a size, while the hero's other cell kinds get the full 16 by 16.
      const char ch = spec.rows[r][c];
      if (ch == 'P')
        hero_x = cell_x(c), hero_y = feet_y(r + 1);
      else if (ch == 'c')
        add("obj_chains_vertical", c * 16, r * 16, false);
      else if (const char* k = hero_test::cell_kind(ch))
        add(k, c * 16, r * 16, ch != 'B');
    }
  for (auto& d : spec.things) room.instances.push_back(std::move(d));
  if (hero_x >= 0) add("obj_player", hero_x, hero_y, false);
  room.paths = std::move(spec.paths);
  room.backgrounds = std::move(spec.backgrounds);
  rooms_.add(room);
  for (auto& r : spec.more_rooms) rooms_.add(std::move(r));
  game_ = gemlash::make_game(scene_->platform, rooms_, {1, spec.touch});
  game_->set_present(false);
  game_->start(0);
}

// The game runs on the platform and rooms held by the other members, so it is destroyed before
// them.
KitRoom::~KitRoom() { game_.reset(); }

void KitRoom::place_hero(double x, double y) {
  auto* h = hero();
  // The previous position moves as well, so the jump doesn't look like movement made during a
  // step.
  h->x = h->xprevious = x;
  h->y = h->yprevious = y;
  h->vx = h->vy = 0;
}

void KitRoom::step(int n, std::initializer_list<Key> held) { scene_->step(*game_, n, held); }

}  // namespace kit_test
