// Reading and writing the save files through the scripts, on files of the
// size the game writes: three played slots and the options.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/ini.hpp"
#include "game/core/globals.hpp"
#include "game/core/setup.hpp"
#include "game/save/save.hpp"
#include "platform/headless/headless_platform.hpp"

namespace {

namespace fs = std::filesystem;

class SaveFolder {
 public:
  SaveFolder() : dir_(make_dir()), platform_({1920, 1080}, dir_) {
    game_ = gemlash::make_game(platform_, rooms_, {});
    gemlash::Globals& g = gemlash::global_state();
    for (int n = 1; n <= 3; ++n) {
      g.file = n, g.gems = 40 + n, g.oneups = 5 + n, g.intro = 1;
      gemlash::SaveFile();
      for (int world = 1; world <= n; ++world) gemlash::SaveLevelUnlock(world);
    }
    g.music_volume = 0.7, g.sfx_volume = 0.3;
    gemlash::SaveOptions();
  }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  ~SaveFolder() {
    game_.reset();
    fs::remove_all(dir_);
  }

 private:
  static std::string make_dir() {
    std::string p = (fs::temp_directory_path() / "gemlash-bench-XXXXXX").string();
    return ::mkdtemp(p.data()) ? p : throw std::runtime_error("mkdtemp failed");
  }
  std::string dir_;
  platform::HeadlessPlatform platform_;
  engine::RoomLibrary rooms_;
  std::unique_ptr<engine::Game> game_;
};

void BM_LoadFileSelect(benchmark::State& state) {
  SaveFolder folder;
  gemlash::FileSelectFields menu;
  for (auto _ : state) {
    gemlash::LoadFileSelect(menu);
    benchmark::DoNotOptimize(menu);
  }
}
BENCHMARK(BM_LoadFileSelect);

void BM_LoadOptions(benchmark::State& state) {
  SaveFolder folder;
  for (auto _ : state) gemlash::LoadOptions();
}
BENCHMARK(BM_LoadOptions);

void BM_LoadWorldMap(benchmark::State& state) {
  SaveFolder folder;
  gemlash::global_state().file = 2;
  gemlash::WorldFlags flags;
  for (auto _ : state) {
    gemlash::LoadWorldMap(flags);
    benchmark::DoNotOptimize(flags);
  }
}
BENCHMARK(BM_LoadWorldMap);

// A 50 MB saves.ini: read only up to the size limit, then refused.
void BM_LoadFileSelect50MB(benchmark::State& state) {
  SaveFolder folder;
  std::ofstream(folder.path("saves.ini"), std::ios::binary) << std::string(50u << 20, 'x');
  gemlash::FileSelectFields menu;
  for (auto _ : state) {
    gemlash::LoadFileSelect(menu);
    benchmark::DoNotOptimize(menu);
  }
}
BENCHMARK(BM_LoadFileSelect50MB)->Unit(benchmark::kMicrosecond);

// options.ini just under the size limit, all keys under one section: its
// name as long as a name may be (each key filed under it compares the whole
// name), and one longer than that (skipped with its keys).
void BM_LoadOptionsLongSectionName(benchmark::State& state) {
  SaveFolder folder;
  std::string text = "[" + std::string(static_cast<std::size_t>(state.range(0)), 'o') + "]\n";
  for (int k = 0; text.size() < engine::kIniMaxBytes - 16; ++k) text += std::to_string(k) + "=1\n";
  std::ofstream(folder.path("options.ini"), std::ios::binary) << text;
  for (auto _ : state) gemlash::LoadOptions();
}
BENCHMARK(BM_LoadOptionsLongSectionName)
    ->Arg(11)
    ->Arg(engine::kIniNameMaxBytes)
    ->Arg(256 << 10)
    ->Unit(benchmark::kMillisecond);

// Dominated by the two fsyncs, so it measures the disk more than the code.
void BM_SaveFile(benchmark::State& state) {
  SaveFolder folder;
  gemlash::global_state().file = 1;
  for (auto _ : state) gemlash::SaveFile();
}
BENCHMARK(BM_SaveFile)->Unit(benchmark::kMicrosecond);

}  // namespace
