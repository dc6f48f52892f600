/*
 * Gives the platform tests a colour type, pixel access and a scoped environment variable. Pictures
 * are stored row by row with four channel bytes per pixel; the reader and the writer share one
 * index formula, and whole pictures are filled through the writer. The environment guard saves the
 * old value on construction and puts it back on destruction.
 */
#pragma once
// Shared fixtures of the SDL platform tests: pictures made in code, pixel
// access, and environment variables set for one test.
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets.hpp"

namespace sdltest {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "rgba(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
  }
};

inline Rgba pixel(const engine::Image& img, int x, int y) {
  // Widened before multiplying so a large picture can't overflow int. At width 3, pixel (2, 1)
  // starts at (1 * 3 + 2) * 4 = 20.
  const std::size_t i = (static_cast<std::size_t>(y) * img.width + x) * 4;
  return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2], img.rgba[i + 3]};
}

inline void set_pixel(engine::Image& img, int x, int y, Rgba c) {
  const std::size_t i = (static_cast<std::size_t>(y) * img.width + x) * 4;
  img.rgba[i] = c.r, img.rgba[i + 1] = c.g, img.rgba[i + 2] = c.b, img.rgba[i + 3] = c.a;
}

inline engine::Image picture(int w, int h, const std::vector<Rgba>& px) {
  engine::Image img;
  img.width = w, img.height = h;
  img.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
  // px runs row by row and must hold at least w * h entries.
  for (int i = 0; i < w * h; ++i) set_pixel(img, i % w, i / w, px[i]);
  return img;
}

// Sets (or unsets, with nullopt) an environment variable until destroyed.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied before the change below, which may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_.c_str(), old_->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace sdltest
