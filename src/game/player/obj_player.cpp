#include "game/player/obj_player.hpp"

#include <cmath>

#include "game/core/death.hpp"
#include "game/core/kind_by_name.hpp"
#include "game/core/transitions.hpp"
#include "game/enemies/effects.hpp"
#include "game/hud/popup_counters.hpp"
#include "game/hud/ui_player_control.hpp"
#include "game/level/terrain.hpp"
#include "game/player/obj_whip_mask.hpp"
#include "game/touch/virtual_buttons.hpp"

namespace gemlash {

using engine::sprite;

namespace {

// Kinds of later subsystems the hero creates once they exist.
const KindByName k_obj_parallax_final("obj_parallax_final");
const KindByName k_obj_pause_menu("obj_pause_menu");

// The first room of each world starts with the intro pose.
bool is_world_start(const std::string& room) {
  return room == "rm_beach_1" || room == "rm_forest_1" || room == "rm_desert_1" ||
         room == "rm_snow_1" || room == "rm_castle_1";
}

void create_if_missing(engine::Game& game, engine::KindId k, double x, double y, int depth) {
  if (k == engine::kNoKind || game.count(k) > 0) return;
  game.create(k, x, y)->depth = depth;
}

// The on-screen buttons keep their own depth, in front of everything on the
// GUI layer (the pause menu's frozen picture included), and place themselves.
template <class Button>
void create_button_if_missing(engine::Game& game, double x, double y) {
  if (!game.exists<Button>()) game.create<Button>(x, y);
}

}  // namespace

obj_player::obj_player() {
  a_.mask = sprite("sp_player_mask");
  a_.idle = sprite("sp_player_idle");
  a_.walk = sprite("sp_player_walk");
  a_.jump = sprite("sp_player_jump");
  a_.fall = sprite("sp_player_fall");
  a_.slide = sprite("sp_player_slide");
  a_.fly = sprite("sp_player_fly");
  a_.swim = sprite("sp_player_swim");
  a_.hang = sprite("sp_player_hang");
  a_.ladder = sprite("sp_player_ladder");
  a_.hurt = sprite("sp_player_hurt");
  a_.attack = sprite("sp_player_attack");
  a_.die = sprite("sp_player_die");
  a_.intro = sprite("sp_player_intro");
  a_.win = sprite("sp_player_win");
  a_.door = sprite("sp_player_door");
  a_.end_whip = sprite("sp_end_whip");
  a_.chain = sprite("sp_whip_chain");
  a_.fx_jump = sprite("fx_jump");
  a_.fx_run = sprite("fx_run");
  a_.fx_land = sprite("fx_land");
  a_.jump_sound = engine::sound("sd_jump");
  a_.swim_sound = engine::sound("sd_swim");
  a_.land_sound = engine::sound("sd_land");
  a_.whip_sound = engine::sound("sd_whip");
  a_.fly_sound = engine::sound("sd_fly");
  a_.die_sound = engine::sound("sd_player_die2");
  a_.intro_sound = engine::sound("sd_player_intro");
  // One box for every pose, so turning or changing sprite never moves the
  // hero into a wall.
  mask_index = a_.mask;
  sprite_index = a_.idle;
  chain_sprite = a_.chain;
}

void obj_player::create() {
  oParEntity::create();
  global.frozen = 0;

  newSectionXOffset = 0;
  newSectionYOffset = 0;
  sectionLeft = 0;
  sectionRight = game().room_width();
  sectionTop = 0;
  sectionBottom = game().room_height();
  playerCameraInit();

  states = st_normal;
  grab = 0;
  pivotx = pivoty = 0;
  angle = angle_velocity = angle_accelerration = 0;
  distance = 32;

  if (place_meeting<obj_water_mask>(x, y - kWaterProbe)) {
    states = st_swim;
    sprite_index = a_.swim;
    image_speed = 0.3;
    inwater = 1;
  } else {
    inwater = 0;
  }

  player_declare_input();
  create_companions();
}

// Everything the hero brings along, each only when its kind exists and none
// is there yet: the heads-up display, the parallax, the pause menu and, in the
// touch build, the on-screen buttons.
void obj_player::create_companions() {
  engine::Game& g = game();
  create_if_missing(g, engine::kind_of<ui_player_control>(), x, y, depth - 1000);
  create_if_missing(g, k_obj_parallax_final.get(), x, y, depth);
  create_if_missing(g, k_obj_pause_menu.get(), 16, 6, -200);
  if (global.mobile == 1) {
    create_button_if_missing<obj_virtual_right>(g, x, y);
    create_button_if_missing<obj_virtual_left>(g, x, y);
    create_button_if_missing<obj_virtual_jump>(g, x, y);
    create_button_if_missing<obj_virtual_attack>(g, x, y);
    create_button_if_missing<obj_virtual_pause>(g, x, y);
  }
}

void obj_player::room_start() {
  if (!is_world_start(game().room_name())) return;
  states = st_intro;
  image_speed = 0;
  sprite_index = a_.intro;
  global.frozen = 1;
}

void obj_player::step() {
  player_input();
  if (global.frozen != 1 && global.pause != 1) {
    auto* water = instance_place<obj_water_mask>(x, y - kWaterProbe);
    if (water && inwater == 0) instance_create_depth<obj_splash>(x, water->bbox_top(), depth - 1);
    inwater = water ? 1 : 0;
    insand = place_meeting<obj_sand_mask>(x, y) || place_meeting<obj_sand_mask>(x, y + 2);

    if (states != st_dying) player_collisions();
    player_state_machine();
    player_friction();
    player_ladder();
    player_direction();
    player_sfx();
    player_deadly_objects();
    player_fly();
    player_grab();
    player_release_anchor();
    player_water_splash();
    if (!exists()) return;  // swallowed by deep water
    playerCamera();
    player_section_limits();
  } else {
    frozen_step();
  }
  debug_keys();
}

// Held still: speeds stay as they were and the pose stops, but a door or a
// swim keeps animating, and the intro waits for the room's fade-in.
void obj_player::frozen_step() {
  if (states == st_intro) {
    const bool fading = engine::instance_exists<obj_custom_room_transition>();
    if (!fading && sprite_index == a_.intro && frame() == 0) {
      image_speed = 1;
      PlaySound(a_.intro_sound, 10, 0);
    }
  } else if (sprite_index != a_.door && sprite_index != a_.swim) {
    image_speed = 0;
  }
}

void obj_player::debug_keys() {
  if (global.debug != 1) return;
  const engine::Input& in = game().input();
  if (in.key_pressed(engine::Key::r)) {
    global.life = 5;
    game().room_restart();
  }
  if (in.key_pressed(engine::Key::c)) global.life = 5;
}

void obj_player::late_step() {
  if (global.frozen == 0 && global.life > 0 && states != st_victory) {
    if (auto* belt = instance_place<obj_treadmill_mask>(x, y + 2)) {
      const double carry = belt->treadmill_speed * belt->dir;
      if (!place_meeting<oParSolid>(x + carry, y)) x += carry;
    }
  }
  // Sunk until the sand closes over its head.
  if (insand == 1 && engine::position_meeting<obj_sand_mask>(x, bbox_top() - 4)) {
    global.life = 0;
    states = st_dying;
    invencible = 1;
  }
}

void obj_player::animation_end() {
  if (sprite_index == a_.attack) {
    states = st_normal;
  } else if (sprite_index == a_.door) {
    image_speed = 0;  // stays in the doorway while the wipe covers the screen
    image_index = 7;
  } else if (sprite_index == a_.intro) {
    states = st_normal;
    show_idle();
    global.frozen = 0;
  } else if (sprite_index == a_.win) {
    image_speed = 0;
    const engine::KindId wipe = game().room_name() == "rm_castle_boss"
                                    ? engine::kind_of<sys_ending_transition>()
                                    : engine::kind_of<sys_map_transition>();
    create_if_missing(game(), wipe, 0, 0, depth);
  } else if (sprite_index == a_.die) {
    if (global.oneups > 1) {
      global.oneups -= 1;
      for (engine::KindId counter : {engine::kind_of<obj_ui_lives_counter>(),
                                     engine::kind_of<obj_ui_lives_counter_mobile>()})
        for (engine::Instance* c : game().all(counter)) c->handler(0);
    } else {
      global.oneups = 0;
      instance_create<obj_game_over_transition>(x, y);
    }
    instance_destroy();
  }
}

void obj_player::timer_event(int n) {
  switch (n) {
    case 0:  // blink while hurt
      if (hurt == 1) {
        flash = flash ? 0 : 1;
        timer[0] = 2;
      } else {
        flash = 0;
      }
      break;
    case 1:
      hurt = 0;
      timer[2] = 10;
      break;
    case 2:
      invencible = 0;
      break;
    case 3:
      // The stun ends; a hero that died meanwhile stays dying.
      if (states != st_dying) states = st_normal;
      break;
    case 5:
      angle = angle_velocity = angle_accelerration = 0;
      break;
    default:
      break;
  }
}

void obj_player::handler(int n) {
  switch (n) {
    case 1:
      swing();
      break;
    case 3:  // one hit, or death
      if (grab == 1) {
        grab = 0;
        grav = 1;
        timer[5] = 1;
      }
      grav = 1;
      if (global.life > 1) {
        global.life -= 1;
        states = st_hurt;
        vx = 0;
        vy = 0;  // the damage source sets the knock-back afterwards
        sprite_index = a_.hurt;
        timer[3] = kHurtSteps;
      } else {
        global.life = 0;
        states = st_dying;
        invencible = 1;
      }
      break;
    case 15:  // a boss fell: walk to the middle and celebrate
      timer[3] = -1;
      states = st_victory;
      break;
    default:
      break;
  }
}

void obj_player::draw() {
  if (flash == 1) engine::shader_set(engine::Shader::hit);
  draw_self();
  if (flash == 1) engine::shader_reset();
  if (sprite_index != a_.hang) return;
  // The whip from the hero's hand to the anchor: its tip, then the chain.
  engine::draw_sprite(a_.end_whip, 0, pivotx, pivoty);
  const engine::SpriteData* link = engine::sprite_info(chain_sprite);
  if (!link || link->width <= 0) return;
  const double w = link->width;
  const double len = engine::point_distance(x, y, pivotx, pivoty);
  const double dir = engine::point_direction(x, y, pivotx, pivoty);
  for (double i = 0; i < len; i += w)
    engine::draw_sprite_ext(chain_sprite, 0, x + engine::lengthdir_x(i + w / 2, dir),
                            y + engine::lengthdir_y(i + w / 2, dir), 1, image_xscale, dir,
                            engine::c_white, 1);
}

void obj_player::dust(Sprite s, int depth_offset, double xscale) {
  create_visual_effect(*this, s, x, bbox_bottom(), depth + depth_offset, xscale);
}

int obj_player::frame() const { return static_cast<int>(std::floor(image_index)); }

void register_player_kinds() {
  auto& k = engine::Kinds::registry();
  k.add<obj_player>();
  k.add<obj_whip_mask>();
}

}  // namespace gemlash
