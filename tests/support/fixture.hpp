#pragma once
// Small worlds for tests: a headless platform, rooms built in code, and
// synthetic sprites whose masks are drawn as text.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "platform/headless/headless_platform.hpp"

namespace testing_support {

// A sprite whose opaque pixels are the 'X' (or any non-'.') characters.
engine::Sprite text_sprite(const std::string& name, const std::vector<std::string>& rows,
                           int xorigin, int yorigin, engine::MaskKind mask = engine::MaskKind::box,
                           int frames = 1);
// A solid w x h box sprite with the given origin.
engine::Sprite box_sprite(const std::string& name, int w, int h, int xorigin = 0, int yorigin = 0,
                          int frames = 1);

// A sprite drawn as one opaque block of frames, with the given box mask
// (left, top, right, bottom; right and bottom exclusive).
void block_sprite(const char* name, int w, int h, int xorigin, int yorigin, int frames,
                  double speed, std::array<int, 4> bbox);

// A game on the headless platform. Rooms are added before start().
struct World {
  explicit World(engine::Size display = {1920, 1080});
  ~World();
  platform::HeadlessPlatform platform;
  engine::RoomLibrary rooms;
  std::unique_ptr<engine::Game> game;

  // An empty room of the given size, added to the library; returns its index.
  int add_room(const std::string& name, int width = 384, int height = 216, int order = -1);
  // Makes the game (engine only, or the whole game with its globals).
  engine::Game& make_engine_game(std::uint64_t seed = 1);
  engine::Game& make_full_game(bool touch = false, std::uint64_t seed = 1);
  void step(int n = 1);
  // Holds these keys for the next n steps (presses on the first).
  void hold(std::initializer_list<engine::Key> keys, int n = 1);
};

std::string temp_dir(const std::string& tag);

// A headless platform for a scene test: a fresh data folder of its own
// (removed with it), and drawing discarded, recorded or done off-screen.
struct ScenePlatform {
  enum class Drawing { none, recorded, offscreen };
  ScenePlatform(const std::string& tag, engine::Size display, Drawing drawing);
  ~ScenePlatform();
  ScenePlatform(const ScenePlatform&) = delete;
  ScenePlatform& operator=(const ScenePlatform&) = delete;

  // Runs a step of the game holding these keys; presses and releases follow
  // from the keys held in the step before.
  void step(engine::Game& game, const engine::InputFrame& held);
  void step(engine::Game& game, int n, std::initializer_list<engine::Key> held);

  std::string dir;
  engine::RecordingRenderer* recording = nullptr;  // set when recorded
  platform::HeadlessPlatform platform;

 private:
  engine::InputFrame prev_{};
};

}  // namespace testing_support
