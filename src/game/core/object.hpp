#pragma once
// The base of every game kind: an engine instance that also reaches the
// globals and the scripts every Part shares (motion, visibility, sound).
#include "engine/engine.hpp"
#include "game/core/globals.hpp"

namespace gemlash {

using engine::Font;
using engine::KindId;
using engine::Sound;
using engine::Sprite;

class Object : public engine::Instance {
 public:
  Object() : global(global_state()) {}

  Globals& global;

  // 1 when a solid lies 2 pixels below, or a one-way platform lies 2 pixels
  // below while none overlaps the caller.
  bool OnGround() const;
  // Overlap at (x, y) with some instance of the kind other than `exception`.
  bool PlaceMeetingException(double px, double py, KindId kind,
                             const engine::Instance* exception) const;
  template <class T>
  bool PlaceMeetingException(double px, double py, const engine::Instance* exception) const {
    return PlaceMeetingException(px, py, engine::kind_of<T>(), exception);
  }

  // The sprite's centre, whole pixels; and whether it lies in the view.
  double sprite_get_xcenter() const;
  double sprite_get_ycenter() const;
  bool insideView() const;

  // Sound effects as short-lived instances (the audio subsystem).
  void PlaySound(Sound sound, int priority, int loop);
  void StopSound(Sound sound);
};

double Approach(double value, double target, double amount);
double cycle(double value, double low, double high);
double angle_rotate(double angle, double target, double step);

}  // namespace gemlash
