#pragma once
// A fault in an art source, reported the way compilers do so editors can
// jump to it.
#include <string>

namespace art {

struct Diagnostic {
  std::string file;
  int line = 0;  // 0 when the fault is about the whole file
  std::string message;

  std::string text() const {
    return line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message;
  }
};

// Thrown inside the parsers and turned into a Diagnostic at their boundary.
struct Fault {
  int line;
  std::string message;
};

}  // namespace art
