// Every room of the beach and the forest side by side, to find each world's
// busiest: one whole step of the room while replaying its own replay to the
// door (the one in tests/replays/ that names the room), started again when
// it is over or the room is left. BM_RoomStep/<room>, with the most instances
// seen at once as a counter; the busiest rooms have benchmarks of their own
// (beach_bench.cpp, forest_bench.cpp).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/replay.hpp"
#include "bench_scene.hpp"

namespace {

namespace fs = std::filesystem;

// Each room of the two worlds with its replay's file name, found by reading
// every replay; a room with several has the one named after it.
std::vector<std::pair<std::string, std::string>> world_room_replays() {
  std::vector<std::pair<std::string, std::string>> out;
  const fs::path dir = fs::path(GEMLASH_SOURCE_DIR) / "tests" / "replays";
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    if (e.path().extension() != ".replay" || name.find("_world.") != std::string::npos) continue;
    std::ifstream in(e.path());
    std::stringstream text;
    text << in.rdbuf();
    app::Replay r;
    std::string error;
    if (!app::parse_replay(text.str(), name, r, error)) continue;
    if (r.room.rfind("rm_beach_", 0) != 0 && r.room.rfind("rm_forest_", 0) != 0) continue;
    // Of a room's several replays, its own: the one named after it.
    const std::string own = r.room.substr(3);
    const bool named = name == own + ".replay" || name == own + "_door.replay";
    auto same =
        std::find_if(out.begin(), out.end(), [&](const auto& p) { return p.first == r.room; });
    if (same == out.end())
      out.emplace_back(r.room, name);
    else if (named)
      same->second = name;
  }
  std::sort(out.begin(), out.end());
  return out;
}

const bool registered = [] {
  for (const auto& [room, replay] : world_room_replays())
    benchmark::RegisterBenchmark(("BM_RoomStep/" + room).c_str(), [room = room, replay = replay](
                                                                      benchmark::State& state) {
      bench::RoomRun r(room, replay);
      bench::run_room_steps(state, r);
    })->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace
