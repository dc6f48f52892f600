#pragma once
// A small game whose data folder is a fresh temporary folder, for the save
// scripts; and byte-level helpers for the files in it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/game.hpp"
#include "game/core/globals.hpp"
#include "game/core/setup.hpp"
#include "platform/headless/headless_platform.hpp"

namespace gemlash::test {

namespace fs = std::filesystem;

inline std::string make_temp_dir() {
  std::string pattern = (fs::temp_directory_path() / "gemlash-save-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

inline std::string read_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void write_bytes(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

class SaveTest : public ::testing::Test {
 protected:
  SaveTest() : dir_(make_temp_dir()), platform_({1920, 1080}, dir_) { restart(); }
  ~SaveTest() override {
    game_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // A new run of the game on the same data folder, with fresh globals.
  void restart() {
    game_.reset();
    engine::RoomDef room;
    room.name = "rm_test";
    room.order = 0;
    rooms_ = engine::RoomLibrary{};
    rooms_.add(room);
    game_ = make_game(platform_, rooms_, {});
  }

  Globals& g() { return global_state(); }
  fs::path saves() const { return fs::path(dir_) / "saves.ini"; }
  fs::path options() const { return fs::path(dir_) / "options.ini"; }

  std::string dir_;
  platform::HeadlessPlatform platform_;
  engine::RoomLibrary rooms_;
  std::unique_ptr<engine::Game> game_;
};

}  // namespace gemlash::test
