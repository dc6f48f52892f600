// The room-sketch tool: turns rooms/*.sketch into the Tiled maps beside them.
//   gemlash_sketch <assets folder> <sketch>...          write <name>.tmj beside each
//   gemlash_sketch --check <assets folder> <sketch>...  fail when a map is not its sketch's
#include <fstream>
#include <iostream>
#include <sstream>

#include "sketch.hpp"
#include "worlds.hpp"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line endings as they are, which matters because main compares the old map with
// the new one byte for byte.
bool read_text(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

int usage() {
  std::cerr << "usage: gemlash_sketch [--check] <assets folder> <sketch>...\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int arg = 1;
  const bool check = argc > 1 && std::string(argv[1]) == "--check";
  if (check) ++arg;
  // At least the assets folder and one sketch must remain: `--check assets` leaves one argument
  // and ends in the usage text.
  if (argc - arg < 2) return usage();
  const sketch::WorldLookup worlds = sketch::asset_worlds(argv[arg++]);
  int faults = 0, stale = 0;
  for (; arg < argc; ++arg) {
    const fs::path file = argv[arg];
    std::string text;
    if (!read_text(file, text)) {
      std::cerr << file.string() << ": cannot be read\n";
      ++faults;
      continue;
    }
    const sketch::Result r = sketch::build_map(text, worlds);
    for (const auto& f : r.faults) std::cerr << sketch::describe(file.string(), f) << "\n";
    // A faulty sketch is counted and skipped, so one run reports on all the sketches given.
    if (!r.ok()) {
      ++faults;
      continue;
    }
    fs::path map_file = file;
    map_file.replace_extension(".tmj");
    const std::string map = sketch::map_text(r.map);
    std::string old;
    // A missing map reads as different: --check reports it and a normal run creates it. An
    // identical map is not written again, which leaves its modification time alone.
    const bool same = read_text(map_file, old) && old == map;
    if (check) {
      if (!same) {
        std::cerr << map_file.string() << ": differs from its sketch " << file.filename().string()
                  << " (rebuild it: cmake --build build --target rooms)\n";
        ++stale;
      }
    } else if (!same) {
      std::ofstream out(map_file, std::ios::binary | std::ios::trunc);
      out << map;
      if (!out) {
        std::cerr << map_file.string() << ": cannot be written\n";
        ++faults;
      }
    }
  }
  // Faults and stale maps both end in 1; wrong usage returns 2.
  return faults || stale ? 1 : 0;
}
