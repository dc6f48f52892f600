/*
 * Turns a small text file into role and name lines for the ending and shares them out among its
 * pictures. The parser cleans the text and may return nothing; the reader then puts in the default
 * line, so its result is never empty.
 */
#include "game/presentation/credits.hpp"

#include <algorithm>
#include <cctype>

#include "engine/assets.hpp"
#include "engine/files.hpp"

namespace gemlash {

namespace {

constexpr std::size_t kMaxFileBytes = 64 * 1024;  // a credits file is a few lines

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Printable ASCII only (the font's range), cut to what fits on screen.
std::string printable(std::string_view s, bool upper) {
  std::string out;
  for (char ch : s) {
    const unsigned char c = static_cast<unsigned char>(ch);
    // This drops bytes, not letters: both bytes of a UTF-8 accented letter go, and the rest of the
    // name stays.
    if (c < ' ' || c > '~') continue;
    out += upper ? static_cast<char>(std::toupper(c)) : ch;
    if (out.size() == kMaxCreditText) break;
  }
  return out;
}

}  // namespace

const CreditLine& default_credit() {
  static const CreditLine line{"MADE BY", "The Gemlash developers"};
  return line;
}

std::vector<CreditLine> parse_credits(std::string_view text) {
  std::vector<CreditLine> lines;
  while (!text.empty() && lines.size() < kMaxCreditLines) {
    // A last line without a newline ends at the text's size, and the min in remove_prefix keeps
    // the cut within the text.
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = trim(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.empty() || line.front() == '#') continue;
    // Only the first colon splits: "Music: A: B" gives the role "MUSIC" and the name "A: B".
    const std::size_t colon = line.find(':');
    CreditLine c;
    if (colon == std::string_view::npos) {
      c.name = printable(line, false);
    } else {
      c.role = printable(trim(line.substr(0, colon)), true);
      c.name = printable(trim(line.substr(colon + 1)), false);
    }
    if (!c.role.empty() || !c.name.empty()) lines.push_back(std::move(c));
  }
  return lines;
}

std::vector<CreditLine> read_credits(const std::string& path) {
  std::string text, why;
  std::vector<CreditLine> lines;
  if (engine::read_file(path, text, kMaxFileBytes, why, engine::TooBig::cut))
    lines = parse_credits(text);
  if (lines.empty()) lines.push_back(default_credit());
  return lines;
}

std::string credits_path() { return engine::Assets::get().directory() + "/CREDITS"; }

CreditRange credits_for_picture(std::size_t count, int picture, int pictures) {
  if (pictures <= 0 || picture < 0 || picture >= pictures) return {};
  // Rounded up, so a single line goes with the first picture.
  const auto at = [&](int p) {
    // With 5 lines and 4 pictures the bounds are 0, 2, 3, 4 and 5: two lines for the first
    // picture, one for each of the others. One picture's end is the next one's start, so no line
    // is lost or shown twice.
    return (count * static_cast<std::size_t>(p) + pictures - 1) / pictures;
  };
  return {at(picture), at(picture + 1)};
}

}  // namespace gemlash
