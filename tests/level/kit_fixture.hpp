#pragma once
// Tiny rooms for the level kit's scenario tests: the hero's cells
// (hero_fixture.hpp) plus chains, placed kit instances with their room
// settings, paths and background layers. The kit's art is made in code with
// the sizes, origins, frames and masks of the game's own sprites
// (kit_art_test.cpp checks the built art against the same table).
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "game/hero_fixture.hpp"
#include "support/sprite_shapes.hpp"

namespace kit_test {

using engine::Key;

const std::vector<testing_support::SpriteShape>& kit_sprite_shapes();

// Adds the hero's art and the kit's (once).
void install_kit_art();

// Cells are the hero's (hero_fixture.hpp), plus
//   c  a link of vertical chain (obj_chains_vertical) filling the cell
//   P  the hero standing on the cell below; a room without P has no hero
struct KitSpec {
  std::vector<std::string> rows;
  std::vector<engine::InstanceDef> things;  // placed after the cells, before the hero
  std::vector<engine::Path> paths;
  std::vector<engine::BackgroundDef> backgrounds;
  std::string room_name = "rm_kit_test";
  std::vector<engine::RoomDef> more_rooms;  // others the game can go to
  bool touch = false;
  bool record_drawing = false;
};

// A placed instance with its room settings.
engine::InstanceDef thing(const std::string& kind, double x, double y,
                          engine::Properties properties = {});

class KitRoom {
 public:
  explicit KitRoom(KitSpec spec);
  ~KitRoom();

  engine::Game& game() { return *game_; }
  gemlash::Globals& global() { return gemlash::global_state(); }
  gemlash::obj_player* hero() { return game_->first<gemlash::obj_player>(); }
  engine::RecordingRenderer* recording() { return scene_->recording; }
  platform::HeadlessPlatform& platform() { return scene_->platform; }
  template <class T>
  T* first() {
    return game_->first<T>();
  }
  template <class T>
  std::vector<T*> all() {
    return game_->all<T>();
  }
  // n steps holding the given keys (presses follow from the step before).
  void step(int n = 1, std::initializer_list<Key> held = {});
  // Puts the hero with its origin at (x, y), still.
  void place_hero(double x, double y);

  static double feet_y(int row) { return row * 16 - 12; }  // hero y standing on row's top
  static double cell_x(int col) { return col * 16 + 8; }

 private:
  std::unique_ptr<testing_support::ScenePlatform> scene_;
  engine::RoomLibrary rooms_;
  std::unique_ptr<engine::Game> game_;
};

}  // namespace kit_test
