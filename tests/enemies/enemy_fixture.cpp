#include "enemies/enemy_fixture.hpp"

#include "engine/assets.hpp"
#include "game/hud/ui_player_control.hpp"

namespace enemy_test {

namespace {

// Every walker pose shares one box, 12 x 13 above its feet, so changing pose
// never moves it into a wall.
constexpr SpriteShape walker(const char* name, int frames) {
  return {name, 16, 16, 8, 8, frames, 0.5, 2, 3, 14, 16, true};
}

}  // namespace

const std::vector<SpriteShape>& enemy_sprite_shapes() {
  static const std::vector<SpriteShape> shapes = {
      walker("sp_minion_walk", 4),
      walker("sp_minion_stunned", 4),
      walker("sp_minion_hurt", 2),
      walker("sp_hermit_2_walk", 4),
      walker("sp_hermit_2_stunned", 4),
      walker("sp_furry_walk", 4),
      walker("sp_furry_stunned", 4),
      walker("sp_furry_hurt", 2),
      walker("sp_electro_walk", 4),
      walker("sp_electro_stunned", 4),
      walker("sp_electro_hurt", 2),
      // Its bolts need room: 24 x 24 about the same box.
      {"sp_electro_attack", 24, 24, 12, 12, 12, 0.5, 6, 7, 18, 20, true},
      walker("sp_spiky_walk", 4),
      walker("sp_spiky_hurt", 2),
      walker("sp_spiky_roll_in", 4),
      walker("sp_spiky_rolling", 16),
      walker("sp_spiky_roll_out", 7),
      {"fx_hit_star", 8, 8, 4, 4, 6, 0.25, 1, 1, 7, 7, false},
      {"fx_small_star", 8, 8, 4, 4, 4, 0.5, 1, 1, 7, 7, false},
      {"fx_puff", 24, 24, 12, 12, 6, 0.75, 2, 2, 22, 22, false},
      {"fx_small_puff", 16, 16, 8, 8, 4, 0.5, 2, 2, 14, 14, false},
      {"fx_wake_up", 16, 16, 8, 8, 6, 0.75, 1, 1, 15, 15, false},
      {"fx_lose", 16, 16, 8, 8, 8, 2, 2, 2, 14, 14, false},
  };
  return shapes;
}

void install_enemy_art() {
  static bool done = false;
  if (done) return;
  done = true;
  hero_test::install_test_art();
  engine::Assets& a = engine::Assets::get();
  engine::Image blank;
  blank.width = blank.height = 1;
  blank.rgba.assign(4, 0);
  const int image = a.add_image(std::move(blank));
  for (const SpriteShape& s : enemy_sprite_shapes()) {
    engine::SpriteData d;
    d.name = s.name;
    d.image = image;
    d.width = s.width, d.height = s.height, d.frames = s.frames;
    d.xorigin = s.xorigin, d.yorigin = s.yorigin, d.speed = s.speed;
    d.bbox_left = s.bbox_left, d.bbox_top = s.bbox_top;
    d.bbox_right = s.bbox_right, d.bbox_bottom = s.bbox_bottom;
    a.add_sprite(d, false);
  }
  // The enemies' sounds, a quarter of a second each (15 steps at 60).
  for (const char* name :
       {"sd_hit", "sd_stomp", "sd_kick", "sd_knock_out", "sd_puff", "sd_player_hurt", "sd_shock",
        "sd_electro_attack", "sd_spiky_roll_into_shell", "sd_spiky_roll", "sd_spiky_break",
        "sd_spiky_shell_hit"}) {
    engine::SoundData d;
    d.name = name;
    d.seconds = 0.25;
    a.add_sound(d);
  }
}

void Room::remove_hero() {
  if (auto* h = hero()) h->instance_destroy();
  for (auto* hud : game().all<gemlash::ui_player_control>()) hud->instance_destroy();
}

}  // namespace enemy_test
