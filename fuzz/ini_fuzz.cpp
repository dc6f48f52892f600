// The INI reading on any bytes as saves.ini or options.ini: every value read
// is a finite number or the default, and a value written reads back exactly.
// The files live in /dev/shm where there is one, so the writes' fsyncs are cheap.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ini.hpp"
#include "fuzz_check.hpp"

namespace {

std::string scratch_file() {
  namespace fs = std::filesystem;
  const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  const fs::path dir = base / ("gemlash-fuzz-ini-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return (dir / "saves.ini").string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = scratch_file();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::IniFile ini(path);
  for (const char* section : {"file1", "file2", "options.ini"})
    for (const char* key : {"gems", "lives", "music_volume", "scale"}) {
      const double v = ini.get(section, key, -7);
      fuzz::require(std::isfinite(v), "a value read is finite");
    }
  ini.set("file2", "gems", 42.5);
  if (ini.save()) {
    const engine::IniFile again(path);
    fuzz::require(again.get("file2", "gems", -1) == 42.5, "a value written reads back");
  }
  return 0;
}
