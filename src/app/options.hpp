#pragma once
// The command line of the gemlash program.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct Options {
  bool help = false;
  bool headless = false;
  std::string room;  // a room name or a .tmj path
  std::optional<long long> steps;
  std::string input_file;
  std::uint64_t seed = 1;
  bool touch = false;
  bool left_handed = false;  // headless: the controls mirrored, touches with them
  int display_w = 1920, display_h = 1080;
  std::string save_dir;
  std::string dump_file;
  std::vector<std::pair<std::string, std::string>> traces;  // kind, file
  std::string room_log;  // one line per room entered: the step and the room
  std::vector<std::pair<std::string, double>> sets;  // global, value
  std::string screenshot;
  int screenshot_scale = 1;
  std::string replay;
  std::string renderer = "auto";
  bool no_audio = false;
  bool mouse_touch = false;
  bool list_sounds = false;
  std::string assets_dir;
  std::string rooms_dir;
};

// Parses argv. On a fault returns false with a one-line message.
bool parse_options(int argc, char** argv, Options& out, std::string& error);
std::string usage();

}  // namespace app
