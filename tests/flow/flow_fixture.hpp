#pragma once
// Small chains of rooms for the tests of doors, wipes, death, pickups and the
// heads-up display. Each room is drawn as rows of 16 x 16 cells, like the
// hero's scenes; the art is made in code with the sizes, origins and masks of
// the game's own sprites.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "game/core/globals.hpp"
#include "game/player/obj_player.hpp"
#include "platform/headless/headless_platform.hpp"
#include "support/fixture.hpp"

namespace flow_test {

using engine::Key;

// Cells:  # wall   = one-way   ~ swimmable water   W deep water   s sand
//         X deadly   { } belts running left / right   / a 1:1 slope rising right
//         P the hero, standing on the cell below
//         O a door, standing on the cell below (its origin at the cell's bottom middle)
//         p a potion, standing on the cell below   o an orb, at the cell's centre
//         g G a small and a big gem placed by the room, at the cell's centre
// Every room gets section borders at its edges.
struct RoomRows {
  std::string name;
  std::vector<std::string> rows;
  int order = -1;  // place in the room order; -1 outside it
};

struct FlowOptions {
  bool touch = false;
  engine::Size display{1920, 1080};
  bool record_drawing = false;  // a renderer that records every call
  bool offscreen = false;       // the SDL software renderer, for pixels
};

class Flow {
 public:
  // The first room is entered first, from a preload room holding the
  // controller. A room named rm_map is added when none is given, so the game
  // over has somewhere to go.
  explicit Flow(std::vector<RoomRows> rooms, FlowOptions options = {});
  ~Flow();

  engine::Game& game() { return *game_; }
  gemlash::Globals& global() { return gemlash::global_state(); }
  gemlash::obj_player* hero() { return game_->first<gemlash::obj_player>(); }
  const std::string& room() const { return game_->room_name(); }
  platform::HeadlessPlatform& platform() { return scene_->platform; }
  engine::RecordingRenderer* recording() { return scene_->recording; }
  const std::string& data_dir() const { return scene_->dir; }

  // n steps holding the given keys; presses and releases follow from the
  // keys of the step before.
  void step(int n = 1, std::initializer_list<Key> held = {});
  // Steps (holding nothing) until the condition holds; how many it took, or
  // -1 when it did not within `max`.
  int steps_until(const std::function<bool()>& done, int max = 1000);
  int sound_count(const std::string& name) const;

  static double cell_x(int col) { return col * 16 + 8; }
  static double feet_y(int row) { return row * 16 - 12; }  // hero y standing on row's top

 private:
  std::unique_ptr<testing_support::ScenePlatform> scene_;
  engine::RoomLibrary rooms_;
  std::unique_ptr<engine::Game> game_;
};

// The image index of a sprite's strip, to find it among recorded draws.
int image_of(const char* sprite);
// The font's glyph strip.
int font_image(const char* font);

}  // namespace flow_test
