#pragma once
// A sound effect as a short-lived instance: it plays one sound and removes
// itself when the sound has ended, so the pause menu can hold every effect, a
// room change can cut them all and StopSound can find every copy.
#include "game/core/object.hpp"

namespace gemlash {

class obj_sound_effect : public Object {
  GEM_KIND(obj_sound_effect, Object)
 public:
  Sound sound_to_play;
  engine::Voice sound_instance = engine::kNoVoice;
  int is_started = 0;
  int is_finished = 0;
  int is_paused = 0;
  int loop = 0;
  int priority = 10;
  GEM_FIELDS(sound_to_play, sound_instance, is_started, is_finished, is_paused, loop, priority)

  void late_step() override;
  void room_end() override;
  // 0 start, 1 pause, 2 resume, 3 stop.
  void handler(int n) override;
};

// The pause protocol of the pause menu: handler 1 on every effect before the
// game is deactivated, handler 2 on every effect after it is activated again
// (which also applies a changed effect volume).
void pause_sound_effects(engine::Game& game);
void resume_sound_effects(engine::Game& game);

}  // namespace gemlash
