/*
 * Splits source text into numbered lines and words, reads numbers, and turns blocks of key
 * characters into Grids that paint() copies into pictures. A parser builds a SourceLines, looks at
 * current(), and moves on with advance() or read_rows(); current() may be called only while done()
 * is false. Bad input is thrown as a Fault with a line number, for the caller to catch.
 */
#include "text_source.hpp"

#include <algorithm>
#include <charconv>

namespace art {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

bool starts_with_keyword(const std::string& text, std::span<const std::string_view> keywords) {
  const auto w = words(text);
  return !w.empty() && std::find(keywords.begin(), keywords.end(), w[0]) != keywords.end();
}

// A space is never a palette key, so a line of several words does not pass as a row.
bool looks_like_row(const std::string& text, const Palette& palette) {
  return std::all_of(text.begin(), text.end(), [&](char c) { return palette.knows(c); });
}

}  // namespace

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A newline at the very end of the text adds no empty line.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // Drops the carriage return that a CRLF file leaves before the newline.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

std::string trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && is_space(s[b])) ++b;
  while (e > b && is_space(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

std::string strip_comment(std::string_view line) {
  // A '#' inside a word stays, as in 'a#b'. A colour such as '#102030' would be cut here, which is
  // why Palette::parse() works on the raw lines.
  for (std::size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || is_space(line[i - 1]))) return trim(line.substr(0, i));
  return trim(line);
}

std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && is_space(line[i])) ++i;
    std::size_t j = i;
    while (j < line.size() && !is_space(line[j])) ++j;
    // Skips the empty piece after trailing whitespace; callers read w[0][0] and rely on words
    // never being empty.
    if (j > i) out.emplace_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

std::string join(const std::vector<std::string>& w, std::size_t from) {
  std::string out;
  for (std::size_t i = from; i < w.size(); ++i) out += (i > from ? " " : "") + w[i];
  return out;
}

int to_int(const std::string& word, int line, std::string_view what) {
  int v = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  // from_chars stops at the first character that does not fit, so '16px' is refused by the end
  // check, and a value too large for int by ec.
  if (ec != std::errc() || end != word.data() + word.size())
    throw Fault{line, std::string(what) + ": '" + word + "' is not a whole number"};
  return v;
}

double to_number(const std::string& word, int line, std::string_view what) {
  double v = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (ec != std::errc() || end != word.data() + word.size())
    throw Fault{line, std::string(what) + ": '" + word + "' is not a number"};
  return v;
}

void expect_args(const std::vector<std::string>& w, std::size_t count, int line,
                 std::string_view usage) {
  if (w.size() != count + 1) throw Fault{line, "expected: " + std::string(usage)};
}

SourceLines::SourceLines(const std::string& text) {
  for (const std::string& raw : split_lines(text)) {
    // Dropped lines are counted too, so numbers match the file and last_number() is its line
    // count, used for faults about something missing.
    ++last_;
    std::string t = strip_comment(raw);
    if (!t.empty()) lines_.push_back(Line{last_, std::move(t), raw});
  }
}

Grid read_rows(SourceLines& src, int width, int height, const Palette& palette,
               std::span<const std::string_view> keywords, int start_line,
               const std::string& what) {
  Grid g;
  g.width = width, g.height = height;
  g.cells.reserve(static_cast<std::size_t>(width) * height);
  for (int row = 0; row < height; ++row) {
    // This comes before the width check, so a directive inside a short block is reported as
    // missing rows and not as a row of the wrong width.
    if (src.done() || starts_with_keyword(src.current().text, keywords))
      throw Fault{start_line,
                  what + " has " + std::to_string(row) + " of " + std::to_string(height) + " rows"};
    const auto& line = src.current();
    if (static_cast<int>(line.text.size()) != width)
      throw Fault{line.number, "row is " + std::to_string(line.text.size()) +
                                   " pixels wide, expected " + std::to_string(width)};
    for (std::size_t i = 0; i < line.text.size(); ++i) {
      const char c = line.text[i];
      if (c == Palette::kTransparent) {
        g.cells.push_back(-1);
        continue;
      }
      const PaletteColour* pc = palette.find(c);
      if (!pc)
        throw Fault{line.number, std::string("'") + c + "' in column " + std::to_string(i + 1) +
                                     " is not a palette colour"};
      // find() returns a pointer into colours(), so the difference is the index that paint() looks
      // up; both must get the same palette.
      g.cells.push_back(static_cast<int>(pc - palette.colours().data()));
    }
    src.advance();
  }
  // A line that is neither a keyword nor a row is left in src for the caller to judge.
  if (!src.done() && !starts_with_keyword(src.current().text, keywords) &&
      looks_like_row(src.current().text, palette))
    throw Fault{src.current().number,
                what + " has too many rows (expected " + std::to_string(height) + ")"};
  return g;
}

void paint(const Grid& grid, const Palette& palette, Pixels& out, int x, int y) {
  for (int v = 0; v < grid.height; ++v)
    for (int u = 0; u < grid.width; ++u) {
      const int i = grid.at(u, v);
      // set() checks no bounds, so the grid placed at (x, y) must fit inside out.
      if (i >= 0) out.set(x + u, y + v, palette.colours()[i].rgb);
    }
}

}  // namespace art
