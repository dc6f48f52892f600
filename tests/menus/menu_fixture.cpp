/*
 * Builds a running game around the real room files and drives it one input frame at a time. The
 * constructor sets up assets, data folder, room library and game in that order, then enters the
 * room asked for. After that, the helpers that advance the game all go through frame(), which
 * queues one input and steps once, while the reading helpers look at the data folder and the
 * mixer's list of started sounds.
 */
#include "menus/menu_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/files.hpp"
#include "engine/ini.hpp"
#include "game/core/setup.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace menu_test {

void load_game_assets() {
  if (engine::Assets::get().loaded()) return;
  std::string error;
  // A failed assertion returns from this function only; the caller carries on without assets.
  ASSERT_TRUE(engine::Assets::get().load(GEMLASH_DEFAULT_ASSETS, platform::decode_image, error))
      << error;
}

Menus::Menus(const std::string& room, MenuOptions o) {
  load_game_assets();
  using Drawing = testing_support::ScenePlatform::Drawing;
  scene_ = std::make_unique<testing_support::ScenePlatform>(
      "menus", o.display, o.record_drawing ? Drawing::recorded : Drawing::none);
  // Written before the game is made, so whatever reads the folder at start finds them.
  for (const auto& [name, text] : o.files)
    EXPECT_TRUE(engine::write_file_atomically(scene_->dir + "/" + name, text));
  std::string error;
  engine::RoomLibrary all;
  EXPECT_TRUE(all.load_folder(GEMLASH_SOURCE_DIR "/rooms", error)) << error;
  for (int r = 0; r < all.size(); ++r)
    if (std::find(o.missing_rooms.begin(), o.missing_rooms.end(), all[r].name) ==
        o.missing_rooms.end())
      rooms_.add(all[r]);
  for (const std::string& name : o.extra_rooms) {
    engine::RoomDef d;
    d.name = name;
    rooms_.add(std::move(d));
  }
  game_ = gemlash::make_game(scene_->platform, rooms_, {1, o.touch});
  game_->set_present(o.record_drawing);
  game_->start(rooms_.find("rm_preload"));
  go(room);
}

// The game goes before the platform and rooms it was built on, whatever order the members are
// declared in.
Menus::~Menus() { game_.reset(); }

void Menus::go(const std::string& room) {
  game_->room_goto(rooms_.find(room));
  game_->enter_pending_room();
}

void Menus::step(int n) {
  for (int i = 0; i < n; ++i) frame({});
}

void Menus::frame(const engine::InputFrame& f) {
  platform().queue(f);
  game_->step();
}

void Menus::key(Key k) {
  press({k});
  step();
}

void Menus::keys(std::initializer_list<Key> ks) {
  for (Key k : ks) key(k);
}

void Menus::press(std::initializer_list<Key> keys) {
  engine::InputFrame f{};
  for (Key k : keys) f.held.set(static_cast<int>(k));
  // Each held key also counts as newly pressed, so two calls in a row are two presses, not one
  // long hold.
  f.pressed = f.held;
  frame(f);
}

void Menus::tap(double x, double y) {
  engine::InputFrame f{};
  f.touch[0] = {true, x, y};
  frame(f);
  frame({});
}

int Menus::steps_until(const std::function<bool()>& done, int max) {
  // The condition is tested before the first step, so 0 means it held already.
  for (int n = 0; n <= max; ++n) {
    if (done()) return n;
    step();
  }
  return -1;
}

std::string Menus::data_file(const std::string& name) const {
  std::string text, why;
  // Reads at most 1 MiB; a failed read and an empty file both give "", so use data_file_exists to
  // tell them apart.
  return engine::read_file(scene_->dir + "/" + name, text, 1 << 20, why) ? text : "";
}

bool Menus::data_file_exists(const std::string& name) const {
  return std::filesystem::exists(scene_->dir + "/" + name);
}

int Menus::sound_count(const std::string& name) const {
  const auto& s = scene_->platform.mixer().started();
  return static_cast<int>(std::count(s.begin(), s.end(), name));
}

}  // namespace menu_test
