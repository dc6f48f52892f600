#pragma once
// Tiny rooms for the enemies' scenario tests: the hero's rooms of cells
// (hero_fixture.hpp), plus the enemies' art made in code with the same
// sizes, origins, masks and frame counts as the game's own sprites, so that
// frames and positions match the real game.
#include <string>
#include <vector>

#include "game/enemies/walkers.hpp"
#include "game/hero_fixture.hpp"
#include "support/sprite_shapes.hpp"

namespace enemy_test {

using engine::Key;
using hero_test::Scene;
using hero_test::SceneOptions;

using testing_support::SpriteShape;
const std::vector<SpriteShape>& enemy_sprite_shapes();

// Adds the enemies' sprites and sounds (once), after the hero's.
void install_enemy_art();

struct ArtInstalled {
  ArtInstalled() { install_enemy_art(); }
};

// A Scene whose enemies find their art.
class Room : ArtInstalled, public Scene {
 public:
  explicit Room(std::vector<std::string> rows, SceneOptions o = {}) : Scene(std::move(rows), o) {}

  // An enemy standing on the top of cell row `row`, centred in column `col`,
  // facing right (+1) or left (-1).
  template <class T>
  T* add(int col, int row, int facing = 1) {
    T* e = game().create<T>(cell_x(col), enemy_y(row));
    e->image_xscale = facing;
    e->facing = facing;
    return e;
  }
  // An enemy walking already (activated).
  template <class T>
  T* walker(int col, int row, int facing = 1) {
    T* e = add<T>(col, row, facing);
    e->handler(6);
    return e;
  }
  // Takes the hero out for good, and its display with it: without the display
  // nothing restarts the room (a restart frees every instance a test made).
  void remove_hero();
  // Whether an instance made earlier is still there. Asked by id: a destroyed
  // instance is freed at the end of its step, so its old pointer is no use.
  bool exists(engine::InstanceId id) { return game().find(id) != nullptr; }
  // How many instances of a kind exist.
  template <class T>
  int count() {
    return game().count<T>();
  }
  static double enemy_y(int row) { return row * 16 - 8; }  // origin 8 px above its feet
};

}  // namespace enemy_test
