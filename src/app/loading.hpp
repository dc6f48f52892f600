#pragma once
// Finding the built assets and the room maps, for every way the program runs.
#include <string>

#include "app/options.hpp"
#include "engine/room.hpp"

namespace app {

// The art, fonts, sounds and music (once per process).
bool load_assets(const Options& o, std::string& error);
// The rooms folder, with the game's folders its maps may name files in.
bool load_rooms(const Options& o, engine::RoomLibrary& rooms, std::string& error);
// A room by name, or a map file (.tmj) loaded into the library; -1 and the
// reason when there is none.
int find_room(engine::RoomLibrary& rooms, const std::string& name, std::string& error);

}  // namespace app
