// Sounds and dust of the hero's moves, and the two causes of death it checks
// itself every step: deadly objects and deep water.
#include <cmath>

#include "game/enemies/effects.hpp"
#include "game/level/terrain.hpp"
#include "game/player/obj_player.hpp"

namespace gemlash {

void obj_player::player_sfx() {
  const bool on_ladder_top = ladder_below();
  if (onGround && !on_ladder_top && play_fall == 1 && vy >= 0) {
    PlaySound(a_.land_sound, 1, 0);
    play_fall = 0;
    if (inwater == 0) dust(a_.fx_land, -1);
  }
  if (on_ladder_top) play_fall = 0;  // no landing sound on a ladder's top
  if (!onGround) play_fall = 1;

  // The whip cracks once per swing, when the lash starts.
  if (sprite_index == a_.attack) {
    const int f = frame();
    if (f <= 2) play_whip = 1;
    if (f >= 3 && play_whip == 1) {
      PlaySound(a_.whip_sound, 1, 0);
      play_whip = 0;
    }
  }

  // The wings hum for as long as the hero flies.
  engine::Audio& audio = game().audio();
  if (sprite_index == a_.fly) {
    if (!audio.is_playing(a_.fly_sound)) PlaySound(a_.fly_sound, 1, 0);
  } else if (a_.fly_sound && audio.is_playing(a_.fly_sound)) {
    StopSound(a_.fly_sound);
  }
}

// Deadly objects kill whatever the health, even while blinking after a hit.
void obj_player::player_deadly_objects() {
  if (!place_meeting<obj_deadly>(x, y)) return;
  global.life = 1;
  handler(3);
}

// Deep water swallows the hero at once: no dying, no life lost; the room is
// restarted once the heads-up display notices it is gone.
void obj_player::player_water_splash() {
  auto* deep = instance_place<obj_water>(x, y);
  if (!deep) return;
  instance_create<obj_splash>(x, deep->bbox_top());
  instance_destroy();
}

}  // namespace gemlash
