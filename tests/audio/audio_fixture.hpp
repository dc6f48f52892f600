#pragma once
// A small game on the headless platform with the real audio assets, so the
// fake mixer's voices last exactly as long as the rendered sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/assets.hpp"
#include "game/audio/obj_music.hpp"
#include "game/audio/obj_sound_effect.hpp"
#include "game/core/obj_global_control.hpp"
#include "game/core/setup.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace audio_test {

inline void load_assets() {
  if (engine::Assets::get().loaded()) return;
  std::string error;
  ASSERT_TRUE(engine::Assets::get().load(GEMLASH_DEFAULT_ASSETS, platform::decode_image, error))
      << error;
}

// Steps per second of every room here; a step is 1000 / 60 ms of audio.
inline constexpr int kSpeed = 60;

class AudioGame : public ::testing::Test {
 protected:
  // Rooms: rm_preload holds the controller; the others are empty rooms whose
  // names are all the music manager looks at.
  void start(const std::string& options_ini = "") {
    load_assets();
    dir_ = std::filesystem::temp_directory_path() /
           ("gemlash-audio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    if (!options_ini.empty()) std::ofstream(dir_ / "options.ini") << options_ini;
    engine::RoomDef preload;
    preload.name = "rm_preload";
    preload.speed = kSpeed;
    engine::InstanceDef controller;
    controller.kind = "obj_global_control";
    preload.instances.push_back(controller);
    rooms_.add(preload);
    for (const char* name :
         {"rm_title_screen", "rm_beach_1", "rm_beach_2", "rm_beach_3", "rm_beach_5", "rm_beach_7",
          "rm_beach_boss", "rm_snow_1", "rm_snow_train", "rm_level_select"}) {
      engine::RoomDef r;
      r.name = name;
      r.speed = kSpeed;
      if (auto it = builds_.find(name); it != builds_.end()) r.build = it->second;
      rooms_.add(r);
    }
    platform_ =
        std::make_unique<platform::HeadlessPlatform>(engine::Size{1920, 1080}, dir_.string());
    game_ = gemlash::make_game(*platform_, rooms_, {});
    ASSERT_TRUE(game_->start(rooms_.find("rm_preload")));
    ASSERT_NE(music(), nullptr);
  }

  void TearDown() override {
    game_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  void go(const std::string& room) {
    game_->room_goto(room);
    game_->enter_pending_room();
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) game_->step();
  }
  // Steps that cover the given seconds of audio.
  static int steps_for(double seconds) { return static_cast<int>(std::ceil(seconds * kSpeed)); }

  gemlash::obj_music* music() { return game_->first<gemlash::obj_music>(); }
  gemlash::obj_global_control* controller() { return game_->first<gemlash::obj_global_control>(); }
  gemlash::Globals& globals() { return *static_cast<gemlash::Globals*>(game_->state()); }
  platform::FakeMixer& mixer() { return platform_->mixer(); }
  int effects() { return game_->count<gemlash::obj_sound_effect>(); }
  static engine::Sound snd(const char* name) { return engine::Assets::get().sound(name); }
  static double seconds_of(const char* name) {
    return engine::Assets::get().sound_data(snd(name)).seconds;
  }
  int debug_count(const std::string& line) {
    int n = 0;
    for (const auto& l : platform_->debug_lines()) n += l == line ? 1 : 0;
    return n;
  }

  std::filesystem::path dir_;
  // Set-up run in a room after its instances exist, before its room start.
  std::map<std::string, std::function<void(engine::Game&)>> builds_;
  engine::RoomLibrary rooms_;
  std::unique_ptr<platform::HeadlessPlatform> platform_;
  std::unique_ptr<engine::Game> game_;
};

}  // namespace audio_test
