/*
 * Ties one instance to one mixer voice. Handler 0 opens the voice, and handler 3, the end of the
 * room or late_step() removes the instance. Pause, resume and stop check is_started first, so they
 * leave the mixer alone when no voice was opened.
 */
#include "game/audio/obj_sound_effect.hpp"

namespace gemlash {

void obj_sound_effect::handler(int n) {
  engine::Audio& audio = game().audio();
  switch (n) {
    case 0:  // start
      // Without a sound there is no end to wait for, so the instance goes at once.
      if (!sound_to_play) {
        instance_destroy();
        return;
      }
      sound_instance = audio.play(sound_to_play, priority, loop != 0);
      audio.set_gain(sound_instance, global.sfx_volume, 0);
      is_started = 1;
      break;
    case 1:  // pause
      if (!is_started) return;
      is_paused = 1;
      audio.pause(sound_instance);
      break;
    case 2:  // resume, at the effect volume of now
      if (!is_started) return;
      is_paused = 0;
      audio.resume(sound_instance);
      audio.set_gain(sound_instance, global.sfx_volume, 0);
      break;
    case 3:  // stop
      if (is_started) audio.stop(sound_instance);
      instance_destroy();
      break;
    default:
      break;
  }
}

// A paused effect is skipped, so that holding it is not taken for its end.
void obj_sound_effect::late_step() {
  // The mixer plays on its own; this is how the game learns the sound ended.
  if (is_started && !is_paused && !game().audio().is_playing(sound_instance)) {
    is_finished = 1;
    game().debug_message("Destroyed sound effect instance");
    instance_destroy();
  }
}

void obj_sound_effect::room_end() { handler(3); }

void pause_sound_effects(engine::Game& game) {
  for (obj_sound_effect* e : game.all<obj_sound_effect>()) e->handler(1);
}

void resume_sound_effects(engine::Game& game) {
  for (obj_sound_effect* e : game.all<obj_sound_effect>()) e->handler(2);
}

}  // namespace gemlash
