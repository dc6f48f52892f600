#pragma once
// Tiny rooms for the hero's scenario tests. A room is drawn as rows of 16 x 16
// cells; the art is made in code with the same sizes, origins and masks as the
// game's own sprites, so positions match the real game pixel for pixel.
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "game/core/globals.hpp"
#include "game/player/obj_player.hpp"
#include "platform/headless/headless_platform.hpp"
#include "support/fixture.hpp"

namespace hero_test {

using engine::Key;

// Adds every sprite the hero, the terrain and the effects use (once).
void install_test_art();

// Cells:  # wall   = one-way   H ladder   ~ swimmable water   W deep water
//         s sand   X deadly    / 1:1 slope rising right   \ rising left
//         ) 2:1 slope rising right   ( rising left   > < sliding slopes
//         } { conveyors right/left   B push block   A anchor (centre of cell)
//         [ ] left/right section border   ^ v top/bottom border
//         L R D  left/right/down arrow
//         P the hero, standing on the cell below (x = cell centre); without
//           one it starts near the top-left corner
// Without border cells the room gets borders at its edges.
// The kind a character of a scene's rows stands for, or null.
const char* cell_kind(char c);

struct SceneOptions {
  std::string room_name = "rm_test";
  bool controller = true;  // obj_global_control first, as in the game
  bool edge_borders = true;
  bool touch = false;
  bool record_drawing = false;  // draw to a renderer that records every call
};

class Scene {
 public:
  explicit Scene(std::vector<std::string> rows, SceneOptions options = {});
  ~Scene();

  engine::Game& game() { return *game_; }
  gemlash::Globals& global() { return gemlash::global_state(); }
  gemlash::obj_player* hero();  // nullptr once it is gone
  platform::HeadlessPlatform& platform() { return scene_->platform; }
  // The calls of the last step's drawing (with record_drawing).
  engine::RecordingRenderer* recording() { return scene_->recording; }

  // Runs n steps holding the given keys (presses and releases follow from the
  // previous step's keys).
  void step(int n = 1, std::initializer_list<Key> held = {});
  void step_frame(const engine::InputFrame& held);
  // The instance created for the first cell holding c.
  template <class T>
  T* first() {
    return game_->first<T>();
  }
  // How many times a sound was started so far.
  int sound_count(const std::string& name);
  // Puts the hero with its feet on the top of cell row r, centred in column c.
  void place_hero(double x, double y);

  static double feet_y(int row) { return row * 16 - 12; }  // hero y standing on row's top
  static double cell_x(int col) { return col * 16 + 8; }

 private:
  std::unique_ptr<testing_support::ScenePlatform> scene_;
  engine::RoomLibrary rooms_;
  std::unique_ptr<engine::Game> game_;
};

// An enemy the hero can stomp: its handler 0 bounces the hero at -10. It
// stands still where it is put, without the enemies' own step.
class obj_test_walker : public gemlash::obj_bounceoff {
  GEM_KIND(obj_test_walker, gemlash::obj_bounceoff)
 public:
  int stomped = 0;
  obj_test_walker();
  void step() override {}
  void late_step() override {}
  void handler(int n) override;
};

class obj_test_skeleton : public gemlash::obj_skeleton {
  GEM_KIND(obj_test_skeleton, gemlash::obj_skeleton)
 public:
  int stomped = 0;
  obj_test_skeleton();
  void step() override {}
  void late_step() override {}
  void handler(int n) override;
};

// What an ordinary damage source does to the hero on contact.
void apply_damage(gemlash::obj_player& hero, double source_x);

}  // namespace hero_test
