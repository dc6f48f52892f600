/*
 * Turns rows of characters into a running one-room game for the hero's tests. The art, sounds and
 * object kinds go into process-wide registries once, before the first room is built, and later
 * scenes share them. Each Scene then makes its own platform, translates the characters into a room
 * definition, builds a game on both and starts it, so a test gets a live hero as soon as the
 * constructor returns. Tests drive that game through the step methods, and the damage helper and
 * stompable enemies act on the same hero.
 */
#include "hero_fixture.hpp"

#include "game/camera/sections.hpp"
#include "game/core/obj_global_control.hpp"
#include "game/core/setup.hpp"
#include "game/level/terrain.hpp"

namespace hero_test {

using engine::Assets;
using engine::Image;
using engine::MaskKind;
using engine::SpriteData;

namespace {

using testing_support::block_sprite;

// A 16 x 16 precise mask: column u is solid from row 16 - height(u) down.
template <class F>
void slope_sprite(const char* name, F height) {
  Image img;
  img.width = img.height = 16;
  img.rgba.assign(16 * 16 * 4, 0);
  // Solidity is written into the alpha byte of each pixel. Height 1 fills just v = 15. Steep
  // slopes ask for up to 32, and without the cap at 16 the loop would start at a negative row and
  // write outside the image.
  for (int u = 0; u < 16; ++u)
    for (int v = 16 - std::min(16, height(u)); v < 16; ++v) img.rgba[(v * 16 + u) * 4 + 3] = 255;
  SpriteData d;
  d.name = name;
  d.mask = MaskKind::precise;
  d.image = Assets::get().add_image(std::move(img));
  Assets::get().add_sprite(d, true);
}

}  // namespace

void install_test_art() {
  // Each Scene calls this, so the flag keeps a second scene in the same process from registering
  // everything again.
  static bool done = false;
  if (done) return;
  done = true;
  gemlash::register_kinds();
  engine::Kinds::registry().add<obj_test_walker>();
  engine::Kinds::registry().add<obj_test_skeleton>();
  // The hero: one mask for every pose, 8 x 20 around an origin at the
  // sprite's centre.
  block_sprite("sp_player_mask", 16, 24, 8, 12, 1, 0, {4, 4, 12, 24});
  struct Pose {
    const char* name;
    int frames;
    double speed;
  };
  // Frame counts and speeds set how long the animations last, and tests count on them: dying takes
  // 8 / 0.25 = 32 steps, the intro 16 / 1 = 16 steps.
  for (const Pose& p : {Pose{"sp_player_idle", 4, 0.1}, Pose{"sp_player_walk", 6, 0.3},
                        Pose{"sp_player_jump", 2, 0.2}, Pose{"sp_player_fall", 2, 0.2},
                        Pose{"sp_player_slide", 2, 0.4}, Pose{"sp_player_fly", 4, 0.5},
                        Pose{"sp_player_swim", 4, 0.3}, Pose{"sp_player_hang", 2, 0.1},
                        Pose{"sp_player_ladder", 4, 0.5}, Pose{"sp_player_hurt", 2, 0.2},
                        Pose{"sp_player_die", 8, 0.25}, Pose{"sp_player_intro", 16, 1},
                        Pose{"sp_player_win", 12, 1}, Pose{"sp_player_door", 8, 0.5}})
    block_sprite(p.name, 16, 24, 8, 12, p.frames, p.speed, {3, 0, 13, 24});
  block_sprite("sp_player_attack", 64, 24, 16, 12, 9, 1, {11, 0, 64, 24});
  // With the origin at (16, 12), this box reaches from 6 to 42 px ahead of the hero and from 4 px
  // above to 4 px below its centre.
  block_sprite("sp_whip_mask", 64, 24, 16, 12, 1, 0, {22, 8, 58, 16});
  block_sprite("sp_end_whip", 8, 8, 4, 4, 1, 0, {0, 0, 8, 8});
  block_sprite("sp_whip_chain", 4, 4, 2, 2, 1, 0, {0, 0, 4, 4});
  block_sprite("fx_jump", 16, 8, 8, 8, 5, 0.5, {0, 0, 16, 8});
  block_sprite("fx_run", 16, 8, 8, 8, 5, 0.5, {0, 0, 16, 8});
  block_sprite("fx_land", 16, 8, 8, 8, 5, 0.5, {0, 0, 16, 8});
  block_sprite("sp_splash", 32, 16, 16, 16, 6, 0.5, {0, 0, 32, 16});
  // Terrain and markers: 16 x 16 cells, origin at the top-left.
  block_sprite("sp_mask_16", 16, 16, 0, 0, 1, 0, {0, 0, 16, 16});
  // Solid in the top 4 px alone, unlike the full-cell mask above.
  block_sprite("sp_mask_jumpthru", 16, 16, 0, 0, 1, 0, {0, 0, 16, 4});
  block_sprite("sp_section_marker", 16, 16, 0, 0, 1, 0, {0, 0, 16, 16});
  block_sprite("sp_push_block", 16, 16, 0, 0, 1, 0, {0, 0, 16, 16});
  block_sprite("sp_anchor", 16, 16, 8, 8, 1, 0, {0, 0, 16, 16});
  slope_sprite("sp_mask_slope_16", [](int u) { return u + 1; });
  slope_sprite("sp_mask_slope_16_left", [](int u) { return 16 - u; });
  // Two pixels per column: column 0 is 2 high and column 7 already 16, so the right half of the
  // cell is solid throughout.
  slope_sprite("sp_mask_steep_16", [](int u) { return 2 * (u + 1); });
  slope_sprite("sp_mask_steep_16_left", [](int u) { return 2 * (16 - u); });
  block_sprite("sp_test_walker", 16, 16, 8, 16, 1, 0, {0, 0, 16, 16});
  // The on-screen buttons, with the sizes and centres of the game's own.
  for (const char* name :
       {"sp_virtual_left", "sp_virtual_right", "sp_virtual_jump", "sp_virtual_attack"})
    block_sprite(name, 44, 44, 22, 22, 1, 0, {0, 0, 44, 44});
  block_sprite("sp_virtual_pause", 32, 32, 16, 16, 2, 0, {0, 0, 32, 32});
  // The hero's sounds, each a quarter of a second long (15 steps at 60).
  for (const char* name : {"sd_jump", "sd_swim", "sd_land", "sd_whip", "sd_fly", "sd_player_die2",
                           "sd_player_intro", "sd_anchor", "sd_splash"}) {
    engine::SoundData d;
    d.name = name;
    d.seconds = 0.25;
    Assets::get().add_sound(d);
  }
}

int Scene::sound_count(const std::string& name) {
  int n = 0;
  // The mixer belongs to this scene's platform, so sounds from earlier scenes don't count.
  for (const auto& s : scene_->platform.mixer().started()) n += s == name ? 1 : 0;
  return n;
}

obj_test_walker::obj_test_walker() { sprite_index = engine::sprite("sp_test_walker"); }

// Event 0 is the stomp; other events are ignored. The count goes up even when no hero is left to
// bounce.
void obj_test_walker::handler(int n) {
  if (n != 0) return;
  ++stomped;
  if (auto* p = engine::instance_first<gemlash::obj_player>()) p->vy = -10;
}

obj_test_skeleton::obj_test_skeleton() { sprite_index = engine::sprite("sp_test_walker"); }

// Same reaction as the walker, but on the skeleton base class, so code that looks for that kind
// finds it.
void obj_test_skeleton::handler(int n) {
  if (n != 0) return;
  ++stomped;
  if (auto* p = engine::instance_first<gemlash::obj_player>()) p->vy = -10;
}

void apply_damage(gemlash::obj_player& hero, double source_x) {
  // Protection is checked here, not left to handler 3: a test that calls the handler directly can
  // still kill a protected hero.
  if (hero.invencible != 0) return;
  hero.hurt = 1;
  // Takes the life point and picks the hurt or dying state. The lines below run after a fatal hit
  // too, so a dying hero also ends up protected.
  hero.handler(3);
  hero.flash = 1;
  // Timer 0 toggles the flash after 2 steps; timer 1 ends the hurt phase after 30.
  hero.timer[0] = 2;
  hero.timer[1] = 30;
  hero.vy = -5;
  // Knocks the hero away from the source. With equal x it goes right, since the test is strictly
  // less.
  hero.vx = hero.x < source_x ? -3 : 3;
  hero.invencible = 1;
}

const char* cell_kind(char c) {
  switch (c) {
    case '#':
      return "obj_collision_wall_normal";
    case '=':
      return "obj_sp_jump_trough_mask";
    case 'H':
      return "obj_ladder_mask";
    case '~':
      return "obj_water_mask";
    case 'W':
      return "obj_water";
    case 's':
      return "obj_sand_mask";
    case 'X':
      return "obj_deadly";
    case '/':
      return "obj_slope_1x1_right";
    case '\\':
      return "obj_slope_1x1_left";
    case ')':
      return "obj_slope_2x1_right";
    case '(':
      return "obj_slope_2x1_left";
    case '>':
      return "obj_slope_high_right";  // falls toward the right
    case '<':
      return "obj_slope_high_left";
    case '}':
      return "obj_treadmill_right_mask";
    case '{':
      return "obj_treadmill_left_mask";
    case 'B':
      return "oPushBlock";
    case '[':
      return "objSectionBorderLeft";
    case ']':
      return "objSectionBorderRight";
    case '^':
      return "objSectionBorderTop";
    case 'v':
      return "objSectionBorderBottom";
    case 'L':
      return "objSectionArrowLeft";
    case 'R':
      return "objSectionArrowRight";
    case 'D':
      return "objSectionArrowDown";
    // Unknown characters count as empty space, so a mistyped cell gives no error. 'P' and 'A' also
    // end here, because the Scene constructor handles them itself.
    default:
      return nullptr;
  }
}

Scene::Scene(std::vector<std::string> rows, SceneOptions o) {
  // Must come before the game is made: the room names its kinds as strings, and object
  // constructors look up sprites.
  install_test_art();
  using Drawing = testing_support::ScenePlatform::Drawing;
  scene_ = std::make_unique<testing_support::ScenePlatform>(
      "hero", engine::Size{1920, 1080}, o.record_drawing ? Drawing::recorded : Drawing::none);

  engine::RoomDef room;
  room.name = o.room_name;
  room.order = 1;
  // The longest row sets the width; shorter rows are simply empty at their right end.
  std::size_t width = 0;
  for (const auto& r : rows) width = std::max(width, r.size());
  room.width = static_cast<int>(width) * 16;
  room.height = static_cast<int>(rows.size()) * 16;
  auto add = [&](const char* kind, double x, double y, bool cell) {
    engine::InstanceDef d;
    d.kind = kind;
    d.x = x, d.y = y;
    if (cell) d.has_size = true, d.width = 16, d.height = 16;
    room.instances.push_back(d);
  };
  if (o.controller) add("obj_global_control", 0, 0, false);
  bool borders = false;
  // Negative means no 'P' was seen; a real cell centre is at least 8. With several, the last one
  // read wins.
  double hero_x = -1, hero_y = -1;
  std::vector<std::pair<double, double>> anchors;
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
      const char ch = rows[r][c];
      if (ch == 'P')
        hero_x = cell_x(c), hero_y = feet_y(r + 1);
      else if (ch == 'A')
        anchors.push_back({cell_x(c), r * 16 + 8.0});
      else if (const char* k = cell_kind(ch)) {
        add(k, c * 16, r * 16, ch != 'B');
        // A single border character turns off all four automatic borders, so a test that draws one
        // must draw the others it needs.
        if (std::string("[]^v").find(ch) != std::string::npos) borders = true;
      }
    }
  if (!borders && o.edge_borders) {
    add("objSectionBorderLeft", 0, 0, true);
    // Set 16 px in so that its outer edge meets the room's edge: 304 to 320 in a 320 px room. The
    // bottom border works the same way.
    add("objSectionBorderRight", room.width - 16, 0, true);
    add("objSectionBorderTop", 0, 0, true);
    add("objSectionBorderBottom", 0, room.height - 16, true);
  }
  for (auto [ax, ay] : anchors) add("obj_anchor", ax, ay, false);
  if (hero_x < 0) hero_x = 24, hero_y = 20;  // tests that move it right away
  // Listed last, after the terrain, borders and anchors.
  add("obj_player", hero_x, hero_y, false);
  rooms_.add(room);
  game_ = gemlash::make_game(scene_->platform, rooms_, {1, o.touch});
  game_->set_present(false);
  game_->start(0);
}

// The game was built on the platform and the room library, so it is destroyed before them.
Scene::~Scene() { game_.reset(); }

gemlash::obj_player* Scene::hero() { return game_->first<gemlash::obj_player>(); }

// Takes pixels, not cells; cell_x and feet_y convert, as in cell_x(9) = 152. The previous position
// moves too, so the jump doesn't read as motion. Speed is kept, and the hero must still exist.
void Scene::place_hero(double x, double y) {
  auto* h = hero();
  h->x = h->xprevious = x;
  h->y = h->yprevious = y;
}

void Scene::step_frame(const engine::InputFrame& held) { scene_->step(*game_, held); }

void Scene::step(int n, std::initializer_list<Key> held) { scene_->step(*game_, n, held); }

}  // namespace hero_test
