#pragma once
// Small value types shared by every layer of the runtime.
#include <cstdint>

namespace engine {

using InstanceId = std::int64_t;
inline constexpr InstanceId kNoone = -4;  // "no instance", never a real id

struct Color {
  std::uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Color&) const = default;
};
inline constexpr Color c_white{255, 255, 255};
inline constexpr Color c_black{0, 0, 0};
inline constexpr Color c_red{255, 0, 0};
inline constexpr Color c_yellow{255, 255, 0};

enum class HAlign { left, center, right };
enum class VAlign { top, middle, bottom };

// Handles of assets. Each is an index into the process-wide asset store; -1 is
// "none". Comparing handles compares assets.
struct Sprite {
  std::int32_t index = -1;
  explicit operator bool() const { return index >= 0; }
  constexpr bool operator==(const Sprite&) const = default;
};
struct Sound {
  std::int32_t index = -1;
  explicit operator bool() const { return index >= 0; }
  constexpr bool operator==(const Sound&) const = default;
};
struct Font {
  std::int32_t index = -1;
  explicit operator bool() const { return index >= 0; }
  constexpr bool operator==(const Font&) const = default;
};

struct Rect {
  double left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  double width() const { return right - left; }
  double height() const { return bottom - top; }
};

}  // namespace engine
