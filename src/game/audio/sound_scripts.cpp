#include "game/audio/obj_sound_effect.hpp"

namespace gemlash {

void Object::PlaySound(Sound sound, int priority, int loop) {
  auto* e = instance_create<obj_sound_effect>(x, y);
  e->sound_to_play = sound;
  e->priority = priority;
  e->loop = loop;
  e->handler(0);  // the sound starts in the caller's step
}

void Object::StopSound(Sound sound) {
  for (obj_sound_effect* e : game().all<obj_sound_effect>())
    if (e->sound_to_play == sound) e->handler(3);
}

}  // namespace gemlash
