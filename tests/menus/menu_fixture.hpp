#pragma once
// The game's own menu rooms (rooms/*.tmj) with the built art and sounds, on
// the headless platform: a run starts in rm_preload, as the game does, and
// goes straight to the room asked for. Rooms the build does not hold yet (a
// world's first room) can be added empty.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "game/core/globals.hpp"
#include "support/fixture.hpp"

namespace menu_test {

using engine::Key;

struct MenuOptions {
  bool touch = false;
  engine::Size display{1920, 1080};
  std::vector<std::string> extra_rooms;    // empty rooms added under these names
  std::vector<std::string> missing_rooms;  // the game's rooms left out
  bool record_drawing = false;
  // Files put in the data folder before the game starts: name, text.
  std::vector<std::pair<std::string, std::string>> files;
};

class Menus {
 public:
  explicit Menus(const std::string& room, MenuOptions options = {});
  ~Menus();

  engine::Game& game() { return *game_; }
  gemlash::Globals& global() { return gemlash::global_state(); }
  platform::HeadlessPlatform& platform() { return scene_->platform; }
  engine::RecordingRenderer* recording() { return scene_->recording; }
  const std::string& room() const { return game_->room_name(); }
  template <class T>
  T* first() {
    return game_->first<T>();
  }

  // Straight to another room, as the level select does.
  void go(const std::string& room);
  // Steps with nothing held.
  void step(int n = 1);
  // One step with the keys pressed (then released).
  void press(std::initializer_list<Key> keys);
  // A key pressed for one step and let go, then a step with nothing held;
  // keys: one after another.
  void key(Key k);
  void keys(std::initializer_list<Key> ks);
  // A touch point 0 going down at a GUI position for one step, then lifted.
  void tap(double x, double y);
  // One step of the given frame (touches and keys as the caller sets them).
  void frame(const engine::InputFrame& f);
  // Steps until the condition holds: how many, or -1 after max.
  int steps_until(const std::function<bool()>& done, int max = 600);

  std::string data_file(const std::string& name) const;  // "" when missing
  bool data_file_exists(const std::string& name) const;
  int sound_count(const std::string& name) const;

 private:
  std::unique_ptr<testing_support::ScenePlatform> scene_;
  engine::RoomLibrary rooms_;
  std::unique_ptr<engine::Game> game_;
};

// The built assets, loaded once per test process.
void load_game_assets();

}  // namespace menu_test
