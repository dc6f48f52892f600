/*
 * Builds the art and sounds the enemy scenario tests run on, and supplies the one Room method
 * defined out of line. Small helpers expand into rows of a single shape table, which serves two
 * users: the art test checks the built sprites against it, and the installer makes sprites from it
 * in code. Constructing a Room triggers the installer, which does its work once per process, so
 * later Rooms share the same assets. A change to a row therefore affects the art check and the
 * scenario tests together.
 */
#include "enemies/enemy_fixture.hpp"

#include "engine/assets.hpp"
#include "game/hud/ui_player_control.hpp"

namespace enemy_test {

namespace {

// Every walker pose shares one box, 12 x 13 above its feet, so changing pose
// never moves it into a wall.
constexpr SpriteShape walker(const char* name, int frames) {
  // The values are name, width, height, origin x and y, frame count, frames per step, then the
  // box's left, top, right and bottom. Right and bottom lie just past the last pixel: 14 - 2 = 12
  // wide and 16 - 3 = 13 high. From the origin (8, 8) the box reaches 6 px to either side, 5 px up
  // and 8 px down, which is why Room::enemy_y puts an enemy 8 px above the floor.
  return {name, 16, 16, 8, 8, frames, 0.5, 2, 3, 14, 16, true};
}

// The flying furry's wings need room: 24 x 16 about a walker's box.
constexpr SpriteShape winged(const char* name, int frames, double speed) {
  // Measured from the origin (12, 8) this is the walker's box exactly: 6 - 12 = -6 to 18 - 12 = 6
  // across, and 3 - 8 = -5 to 16 - 8 = 8 down. If the origin moves, the box edges must move by the
  // same amount. Speed is a parameter because these poses play at different rates, and the hurt
  // pose stands still at 0.
  return {name, 24, 16, 12, 8, frames, speed, 6, 3, 18, 16, true};
}
// Spiko: one 44 x 40 box above its feet for every pose.
constexpr SpriteShape spiko(const char* name, int frames) {
  // The origin (32, 24) leaves the box 22 px to either side, 16 px up and 24 px down. Its feet are
  // thus 24 px below the origin, not a walker's 8, so the height Room::enemy_y gives would put the
  // box 16 px into the floor.
  return {name, 64, 48, 32, 24, frames, 0.5, 10, 8, 54, 48, true};
}

// A single still frame, whose 4 x 4 box is centred on the origin: 2 px each way from (4, 4).
constexpr SpriteShape spike(const char* name) { return {name, 8, 8, 4, 4, 1, 0, 2, 2, 6, 6, true}; }
// Drawn on the GUI layer only; the slot's right end is the origin.
constexpr SpriteShape bar(const char* name) {
  // With the origin at x 96 of 104, the bar reaches 96 px to the left of where it is drawn and 8
  // px to the right.
  return {name, 104, 16, 96, 4, 1, 0, 0, 0, 104, 16, false};
}
// The origin is the top left corner, so a fragment extends 4 px right and 8 px down from its
// position.
constexpr SpriteShape fragment(const char* name) {
  return {name, 4, 8, 0, 0, 1, 0, 0, 0, 4, 8, false};
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<SpriteShape>& enemy_sprite_shapes() {
  // Frame count divided by speed gives the steps a sprite plays, and the tests count on it:
  // fx_puff lasts 6 / 0.75 = 8 steps and fx_hit_star 6 / 0.25 = 24. Rows are written out where a
  // helper's size, origin, speed or box does not fit. Boxes are relative to the sprite's corner,
  // so compare them only after subtracting the origin: sp_electro_attack's 6, 7, 18, 20 less (12,
  // 12) is again a walker's box.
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
      // The beach's creatures, hazards and boss.
      {"sp_hermit_left", 16, 16, 8, 0, 4, 0.5, 0, 0, 16, 16, true},
      {"sp_hermit_right", 16, 16, 8, 0, 4, 0.5, 0, 0, 16, 16, true},
      {"sp_hermit_up", 16, 16, 8, 0, 4, 0.5, 0, 0, 16, 16, true},
      {"sp_hermit_down", 16, 16, 8, 0, 4, 0.5, 0, 0, 16, 16, true},
      walker("sp_hermit_hurt", 4),
      {"sp_tiki", 16, 24, 8, 12, 4, 0.25, 2, 0, 14, 24, true},
      {"sp_tiki_spit", 16, 24, 8, 12, 8, 0.25, 2, 0, 14, 24, true},
      {"sp_tiki_flame", 16, 8, 8, 4, 4, 0.5, 2, 1, 15, 7, true},
      {"sp_sea_anemone_idle", 16, 16, 8, 8, 4, 0.25, 2, 3, 14, 16, true},
      {"sp_sea_anemone_shoot", 16, 16, 8, 8, 12, 0.4, 2, 3, 14, 16, true},
      {"sp_sea_anemone_projectile", 8, 8, 4, 4, 2, 0.5, 1, 1, 7, 7, true},
      walker("sp_tiki_minion_walk", 4),
      {"sp_tiki_minion_idle", 16, 16, 8, 8, 4, 0.25, 2, 3, 14, 16, true},
      walker("sp_tiki_minion_stunned", 4),
      {"sp_tiki_minion_hurt", 16, 16, 8, 8, 2, 0, 2, 3, 14, 16, true},
      walker("sp_tiki_minion_shoot", 8),
      {"sp_tiki_boomerang", 12, 12, 6, 6, 4, 0.5, 1, 1, 11, 11, true},
      {"sp_jellyfish_idle", 16, 16, 8, 8, 4, 0.25, 2, 3, 14, 16, true},
      walker("sp_jellyfish_swim", 6),
      walker("sp_jellyfish_electrify", 8),
      {"sp_blowfish_walk", 24, 24, 12, 12, 4, 0.5, 6, 6, 18, 18, true},
      {"sp_blowfish_hurt", 24, 24, 12, 12, 2, 0.5, 6, 6, 18, 18, true},
      {"sp_blowfish_attack", 24, 24, 12, 12, 20, 0.5, 6, 6, 18, 18, true},
      {"sp_blow_fish_spawner", 24, 24, 12, 12, 6, 0.4, 2, 8, 22, 24, true},
      {"sp_fish", 16, 16, 8, 8, 4, 0.5, 2, 4, 14, 13, true},
      spike("sp_fish_spike_right"),
      spike("sp_fish_spike_up_right"),
      spike("sp_fish_spike_up"),
      spike("sp_fish_spike_up_left"),
      spike("sp_fish_spike_left"),
      spike("sp_fish_spike_down_left"),
      spike("sp_fish_spike_down"),
      spike("sp_fish_spike_down_right"),
      {"sp_seaweed_small_idle", 16, 16, 8, 16, 4, 0.25, 3, 2, 13, 16, true},
      {"sp_seaweed_small_attack", 16, 16, 8, 16, 4, 0.25, 3, 2, 13, 16, true},
      {"sp_seaweed_medium_idle", 16, 32, 8, 32, 4, 0.25, 3, 2, 13, 32, true},
      {"sp_seaweed_medium_attack", 16, 32, 8, 32, 4, 0.25, 3, 2, 13, 32, true},
      {"sp_seaweed_large_idle", 16, 48, 8, 48, 4, 0.25, 3, 2, 13, 48, true},
      {"sp_seaweed_large_attack", 16, 48, 8, 48, 4, 0.25, 3, 2, 13, 48, true},
      {"sp_tiki_flames_idle", 16, 64, 8, 48, 4, 0.25, 0, 48, 16, 64, true},
      {"sp_tiki_flames_attack", 16, 64, 8, 48, 12, 0.25, 0, 48, 16, 64, true},
      {"sp_tiki_flames_collision", 16, 64, 8, 48, 12, 0.25, 3, 4, 13, 48, true},
      {"sp_giant_jellyfish_idle", 48, 48, 24, 24, 6, 0.2, 6, 4, 42, 40, true},
      {"sp_giant_jellyfish_attack", 48, 48, 24, 24, 8, 0.25, 6, 4, 42, 40, true},
      {"sp_giant_jellyfish_electrified", 48, 48, 24, 24, 24, 0.4, 6, 4, 42, 40, true},
      {"sp_giant_jellyfish_die", 48, 48, 24, 24, 10, 0.25, 6, 4, 42, 40, true},
      {"sp_giant_jellyfish_bubble", 12, 12, 6, 6, 2, 0.25, 1, 1, 11, 11, true},
      {"sp_jellyfish_spawn_appear", 16, 16, 8, 8, 8, 1, 2, 3, 14, 16, true},
      {"sp_jellyfish_spawn_swim", 16, 16, 8, 8, 4, 0.25, 2, 3, 14, 16, true},
      {"sp_jellyfish_spawn_electrified", 16, 16, 8, 8, 4, 0.25, 2, 3, 14, 16, true},
      // The forest's jumpers and riders, and spiko.
      walker("sp_frog_idle", 4),
      walker("sp_frog_stunned", 4),
      {"sp_frog_hurt", 16, 16, 8, 8, 2, 0, 2, 3, 14, 16, true},
      walker("sp_frog_jump", 4),
      {"sp_frog_on_air", 16, 16, 8, 8, 1, 0, 2, 3, 14, 16, true},
      walker("sp_frog_fall", 2),
      walker("sp_frog_land", 4),
      walker("sp_frog_attack", 12),
      winged("sp_flying_furry_idle", 4, 0.5),
      winged("sp_flying_furry_walk", 4, 0.5),
      winged("sp_flying_furry_jump", 2, 0.25),
      winged("sp_flying_furry_glide", 4, 0.25),
      winged("sp_flying_furry_stunned", 4, 0.5),
      winged("sp_flying_furry_hurt", 2, 0),
      walker("sp_furry_run", 4),
      walker("sp_furry_jump", 2),
      walker("sp_furry_fall", 2),
      {"sp_apple", 16, 16, 8, 0, 8, 0.5, 1, 0, 15, 15, true},
      spiko("sp_spiko_idle", 4),
      spiko("sp_spiko_spit_fire", 12),
      spiko("sp_spiko_roll_in", 8),
      spiko("sp_spiko_rolling", 8),
      spiko("sp_spiko_hit_wall", 8),
      spiko("sp_spiko_die", 12),
      {"sp_spiko_fireball", 16, 12, 8, 6, 4, 0.3, 2, 2, 14, 10, true},
      walker("sp_spiko_rock", 2),
      bar("sp_jelly_healthbar"),
      bar("sp_spiko_healthbar"),
      bar("sp_cactus_healthbar"),
      bar("sp_jack_healthbar"),
      bar("sp_mage_healthbar"),
      fragment("sp_jelly_health_fragment"),
      fragment("sp_spiko_health_fragment"),
      fragment("sp_cactus_health_fragment"),
      fragment("sp_jack_health_fragment"),
      fragment("sp_mage_health_fragment"),
      {"fx_hit_star", 8, 8, 4, 4, 6, 0.25, 1, 1, 7, 7, false},
      {"fx_small_star", 8, 8, 4, 4, 4, 0.5, 1, 1, 7, 7, false},
      {"fx_puff", 24, 24, 12, 12, 6, 0.75, 2, 2, 22, 22, false},
      {"fx_small_puff", 16, 16, 8, 8, 4, 0.5, 2, 2, 14, 14, false},
      {"fx_wake_up", 16, 16, 8, 8, 6, 0.75, 1, 1, 15, 15, false},
      {"fx_lose", 16, 16, 8, 8, 8, 2, 2, 2, 14, 14, false},
  };
  return shapes;
}

// ArtInstalled calls this from its constructor. Room lists that base before Scene, so the art is
// in place before the Scene's constructor runs; swapping the two bases would lose that order.
void install_enemy_art() {
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a call that failed part way would not be tried again by the
  // next Room.
  done = true;
  // A Room is also the hero's Scene, so it needs the hero's art as well as the enemies'.
  hero_test::install_test_art();
  testing_support::add_shaped_sprites(enemy_sprite_shapes());
  engine::Assets& a = engine::Assets::get();
  // The enemies' sounds, a quarter of a second each (15 steps at 60).
  for (const char* name : {"sd_hit",
                           "sd_stomp",
                           "sd_kick",
                           "sd_knock_out",
                           "sd_puff",
                           "sd_player_hurt",
                           "sd_shock",
                           "sd_electro_attack",
                           "sd_spiky_roll_into_shell",
                           "sd_spiky_roll",
                           "sd_spiky_break",
                           "sd_spiky_shell_hit",
                           "sd_spit",
                           "sd_tiki_shoot",
                           "sd_coconut_throw",
                           "sd_boomerang_crash",
                           "sd_blowfish_inflate",
                           "sd_cactus_attack",
                           "sd_tiki_flame",
                           "sd_spiko_health_bar_filling_up",
                           "sd_die",
                           "sd_bubbles",
                           "sd_electrify",
                           "sd_spawn",
                           "sd_frog_spit",
                           "sd_furry_jump",
                           "sd_spiky_squash",
                           "sd_spiko_roll_into_shell",
                           "sd_spiko_roll",
                           "sd_spiko_shell_hit",
                           "sd_spiko_spit",
                           "sd_spiko_wall_crash"}) {
    // A new record for each name, so fields other than the name and length keep their defaults.
    engine::SoundData d;
    d.name = name;
    d.seconds = 0.25;
    a.add_sound(d);
  }
}

void Room::remove_hero() {
  // A room may have no hero, or have lost it already; the displays below are still removed then.
  if (auto* h = hero()) h->instance_destroy();
  // Goes through every display, since one left behind could still restart the room. With the hero
  // gone a stomp has no facing to push against, so a stunned minion keeps the speed it had.
  for (auto* hud : game().all<gemlash::ui_player_control>()) hud->instance_destroy();
}

}  // namespace enemy_test
