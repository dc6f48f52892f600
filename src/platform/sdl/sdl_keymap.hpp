#pragma once
// SDL's physical keys and controller buttons as the game names them.
#include <SDL.h>

#include <optional>

#include "engine/input.hpp"

namespace platform {

// Key::none for keys the game does not know. Scancodes name positions, so the
// jump and attack keys stay in place on any keyboard layout.
engine::Key key_from_scancode(SDL_Scancode sc);

std::optional<engine::PadButton> pad_button_from_sdl(int button);

}  // namespace platform
