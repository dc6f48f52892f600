#pragma once
// What every reader promises whatever the bytes: a fault is one line that
// starts with the file's name. A broken promise stops the fuzzer like a crash.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

inline void require(bool ok, const char* what, const std::string& detail = {}) {
  if (ok) return;
  std::fprintf(stderr, "broken promise: %s: %s\n", what, detail.c_str());
  std::abort();
}

inline void require_one_line_naming(const std::string& error, const std::string& file) {
  require(error.rfind(file, 0) == 0, "the fault names the file", error);
  require(error.find('\n') == std::string::npos, "the fault is one line", error);
}

}  // namespace fuzz
