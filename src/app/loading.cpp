#include "app/loading.hpp"

#include <cstdlib>
#include <filesystem>

#include "engine/assets.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace app {

namespace {

// The option, else the environment, else the folders this build was made with.
std::string default_dir(const std::string& given, const char* env, const char* built_in) {
  if (!given.empty()) return given;
  if (const char* e = std::getenv(env)) return e;
  return built_in;
}

}  // namespace

bool load_assets(const Options& o, std::string& error) {
  engine::Assets& a = engine::Assets::get();
  if (a.loaded()) return true;
  const std::string dir = default_dir(o.assets_dir, "GEMLASH_ASSETS", GEMLASH_DEFAULT_ASSETS);
  return a.load(dir, platform::decode_image, error);
}

// Maps may name files in their own folder and in the game's: the rooms
// folder, the asset sources beside it and the built assets.
bool load_rooms(const Options& o, engine::RoomLibrary& rooms, std::string& error) {
  const std::string dir = default_dir(o.rooms_dir, "GEMLASH_ROOMS", GEMLASH_DEFAULT_ROOMS);
  std::error_code ec;
  const std::string assets = default_dir(o.assets_dir, "GEMLASH_ASSETS", GEMLASH_DEFAULT_ASSETS);
  rooms.add_game_folder(
      std::filesystem::absolute(std::filesystem::path(assets), ec).lexically_normal().string());
  return rooms.load_folder(dir, error);
}

int find_room(engine::RoomLibrary& rooms, const std::string& name, std::string& error) {
  if (name.size() > 4 && name.substr(name.size() - 4) == ".tmj")
    return rooms.load_file(name, error);
  const int r = rooms.find(name);
  if (r < 0) error = "unknown room " + name;
  return r;
}

}  // namespace app
