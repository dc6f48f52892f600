#pragma once
// Audio on SDL_mixer: effects on mixing channels, tracks streamed. When no
// sound device opens, the game goes on silently.
#include <memory>
#include <string>

#include "engine/audio.hpp"

namespace platform {

// Opens the mixer (falling back to SDL's dummy driver). `note` tells what was
// opened, or why the game is silent.
std::unique_ptr<engine::Audio> make_sdl_audio(bool enabled, std::string& note);

}  // namespace platform
