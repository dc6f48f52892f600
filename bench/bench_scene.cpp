/*
 * Sets up a game that benchmarks can step without a window. A RoomRun passes game_rooms() to its
 * Scene base, which builds the platform and then the game on it; only then is the replay parsed
 * and the room entered. Art, maps or a replay that fail to load or parse end in a runtime_error.
 */
#include "bench_scene.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/replay.hpp"
#include "game/core/setup.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace bench {

void load_assets() {
  std::string error;
  if (!engine::Assets::get().loaded() &&
      !engine::Assets::get().load(GEMLASH_DEFAULT_ASSETS, platform::decode_image, error))
    throw std::runtime_error(error);
}

engine::RoomLibrary game_rooms() {
  load_assets();  // before the maps, as the game loads them
  engine::RoomLibrary rooms;
  std::string error;
  if (!rooms.load_folder(GEMLASH_DEFAULT_ROOMS, error)) throw std::runtime_error(error);
  return rooms;
}

engine::InstanceDef placed(const char* kind, double x, double y, double w, double h) {
  engine::InstanceDef d;
  d.kind = kind;
  d.x = x, d.y = y;
  // The width alone decides: with w at 0, h is ignored and has_size is left as it was.
  if (w > 0) d.has_size = true, d.width = w, d.height = h;
  return d;
}

std::vector<app::ScriptRun> replay_input(const std::string& name) {
  std::ifstream in(std::string(GEMLASH_SOURCE_DIR) + "/tests/replays/" + name);
  std::stringstream text;
  text << in.rdbuf();
  app::Replay replay;
  std::string error;
  if (!app::parse_replay(text.str(), name, replay, error)) throw std::runtime_error(error);
  return replay.input;
}

Scene::Scene(engine::RoomLibrary library) : rooms(std::move(library)) {
  // Needed for libraries built by hand, which never went through game_rooms(); after game_rooms()
  // it finds the art loaded and does nothing.
  load_assets();
  plat = std::make_unique<platform::HeadlessPlatform>(
      engine::Size{1920, 1080}, std::filesystem::temp_directory_path().string());
  game = gemlash::make_game(*plat, rooms, {1, false});
  game->set_present(false);
}

RoomRun::RoomRun(std::string room_name, const std::string& replay_name)
    : Scene(game_rooms()), room(std::move(room_name)), script(replay_input(replay_name)) {
  // Waits for the body because it reads `room`, which is initialised after the Scene base.
  enter();
}

void Scene::enter(const std::string& room) {
  if (game->room() < 0) game->start(rooms.find("rm_preload"));
  game->room_goto(room);
  game->enter_pending_room();
}

}  // namespace bench
