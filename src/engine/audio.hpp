#pragma once
// The audio backend: sound assets played as voices. SDL_mixer in the game, a
// fake mixer that keeps time with the steps in headless runs.
#include <cstdint>

#include "engine/types.hpp"

namespace engine {

using Voice = std::int64_t;  // a playing copy of a sound; 0 is none
inline constexpr Voice kNoVoice = 0;

class Audio {
 public:
  virtual ~Audio() = default;
  // Starts a copy of the sound. When every channel is busy, the least important
  // voice below this priority is dropped; if none is, the new sound is not
  // played and kNoVoice is returned.
  virtual Voice play(Sound s, int priority, bool loop) = 0;
  virtual void stop(Voice v) = 0;
  virtual void stop_all() = 0;
  virtual void pause(Voice v) = 0;
  virtual void resume(Voice v) = 0;
  // A paused voice counts as playing.
  virtual bool is_playing(Voice v) const = 0;
  virtual bool is_playing(Sound s) const = 0;
  // Gain 0..1, reached linearly over ms milliseconds (0: at once).
  virtual void set_gain(Voice v, double gain, int ms) = 0;
  virtual double gain(Voice v) const = 0;
  // Advances the clock by one step of the given length (real platforms may
  // ignore it and use their own clock).
  virtual void advance(double ms) = 0;
};

}  // namespace engine
