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
};

// The address the publisher button opens, as the build sets it; before the
// game starts (the controller keeps it).
void set_publisher_url(engine::Game& game, const std::string& url);

std::unique_ptr<engine::Game> make_game(engine::Platform& platform, engine::RoomLibrary& rooms,
                                        const GameOptions& options);

}  // namespace gemlash
