#pragma once
// Running the program: the game in a window, a headless run, or a replay.
#include "app/options.hpp"

namespace app {

int run(int argc, char** argv);

}  // namespace app
