#pragma once
// Reading a whole file.
#include <string>

namespace engine {

// False when the file cannot be opened or read.
bool read_file(const std::string& path, std::string& out);

}  // namespace engine
