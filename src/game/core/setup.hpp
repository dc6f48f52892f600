#pragma once
// Making a game: the kinds registered, the globals in place, the first room.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/game.hpp"

namespace gemlash {

// Registers every kind of the game (parents first). Safe to call again.
void register_kinds();

struct GameOptions {
  std::uint64_t seed = 1;
  bool touch = false;  // the touch build: global mobile = 1
  std::string publisher_url;  // the build's setting (GEMLASH_PUBLISHER_URL)
};

std::unique_ptr<engine::Game> make_game(engine::Platform& platform, engine::RoomLibrary& rooms,
                                        const GameOptions& options);

}  // namespace gemlash
