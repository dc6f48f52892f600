#pragma once
// Audio on SDL_mixer: effects on mixing channels, tracks streamed. When no
// sound device opens, the game goes on silently.
#include <memory>
#include <string>

#include "engine/audio.hpp"

namespace platform {

// Opens the mixer (falling back to SDL's dummy driver, then to a silent mixer
// that keeps each sound's length). `note` tells what was opened, or why the
// game is silent. It starts SDL's audio subsystem itself, so that the dummy
// fallback can choose its driver: the caller leaves SDL_INIT_AUDIO out.
// One at a time: SDL_mixer has one device per process.
std::unique_ptr<engine::Audio> make_sdl_audio(bool enabled, std::string& note);

}  // namespace platform
