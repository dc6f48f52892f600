#include "engine/number_text.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

// The grammar of std::from_chars (general format): an optional minus, digits
// with at most one point, an optional exponent; or inf, infinity or nan.
bool parse_number_c(std::string_view text, double& out) {
  std::string_view s = text;
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  if (s.empty()) return false;
  const bool named = s == "inf" || s == "infinity" || s == "nan";
  if (!named) {
    bool digits = false, point = false;
    std::size_t i = 0;
    for (; i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.'); ++i) {
      if (s[i] == '.') {
        if (point) return false;
        point = true;
      } else {
        digits = true;
      }
    }
    if (!digits) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
      ++i;
      if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
      const std::size_t exponent = i;
      while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
      if (i == exponent) return false;
    }
    if (i != s.size()) return false;
  }
  // The text is now plain C-locale syntax, which strtod reads the same way;
  // a number beyond the range of doubles is refused, as std::from_chars does.
  const std::string copy(text);
  errno = 0;
  const double v = std::strtod(copy.c_str(), nullptr);
  if (errno == ERANGE) return false;
  out = v;
  return true;
}

// The fewest significant digits that read back exactly, then of the fixed
// and the scientific form the shorter, fixed on a tie (as std::to_chars).
std::string number_text_c(double value) {
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
  char sci[40];
  int digits = 1;
  for (; digits < 17; ++digits) {
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, value);
    if (std::strtod(sci, nullptr) == value) break;
  }
  std::snprintf(sci, sizeof sci, "%.*e", digits - 1, value);
  const int exponent = std::atoi(std::strchr(sci, 'e') + 1);
  const int decimals = std::max(0, digits - 1 - exponent);
  char fixed[400];
  std::snprintf(fixed, sizeof fixed, "%.*f", decimals, value);
  // %e keeps the point after one digit: "1.e+02" never appears, "1e+02" does.
  return std::strlen(fixed) <= std::strlen(sci) ? fixed : sci;
}

#if defined(__EMSCRIPTEN__)

bool parse_number(std::string_view text, double& out) { return parse_number_c(text, out); }
std::string number_text(double value) { return number_text_c(value); }

#else

bool parse_number(std::string_view text, double& out) {
  double v = 0;
  const auto [ptr, err] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (err != std::errc() || ptr != text.data() + text.size()) return false;
  out = v;
  return true;
}

std::string number_text(double value) {
  char buf[64];
  const auto [ptr, err] = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, err == std::errc() ? ptr : buf);
}

#endif

}  // namespace engine
