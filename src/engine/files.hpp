#pragma once
// Reading a whole file that a player hands the game (a room, a tileset, a
// replay, an input script): only a regular file, only up to a size, and never
// blocking on something that is not a file (a FIFO, a terminal, /dev/zero).
#include <cstddef>
#include <string>

namespace engine {

// What to do with a file larger than allowed: refuse it, or keep its start.
enum class TooBig { refuse, cut };

// False when the file cannot be read, with why ("no such file", "not a
// regular file", "larger than 32 MiB", or the system's reason).
bool read_file(const std::string& path, std::string& out, std::size_t max_bytes, std::string& why,
               TooBig too_big = TooBig::refuse);

// "32 MiB", "4 KiB", "100 bytes".
std::string size_text(std::size_t bytes);

}  // namespace engine
