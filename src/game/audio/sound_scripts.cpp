#include "game/core/object.hpp"

namespace gemlash {

// Plays the effect straight on the mixer at the effect volume.
void Object::PlaySound(Sound sound, int priority, int loop) {
  if (!sound) return;
  engine::Voice v = game().audio().play(sound, priority, loop != 0);
  game().audio().set_gain(v, global.sfx_volume, 0);
}

void Object::StopSound(Sound sound) { (void)sound; }

}  // namespace gemlash
