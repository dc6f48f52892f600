#pragma once
// What the text formats (.sprite, .font, .tileset) share: lines with '#'
// comments, directives of whitespace-separated words, and blocks of pixel rows
// written with palette keys.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostic.hpp"
#include "palette.hpp"
#include "pixels.hpp"

namespace art {

std::vector<std::string> split_lines(const std::string& text);
std::string trim(std::string_view s);
// Drops a comment: '#' at the start of the line or after whitespace.
std::string strip_comment(std::string_view line);
std::vector<std::string> words(std::string_view line);
std::string join(const std::vector<std::string>& w, std::size_t from);

// A directive's numeric arguments; throw a Fault naming the directive.
int to_int(const std::string& word, int line, std::string_view what);
double to_number(const std::string& word, int line, std::string_view what);
void expect_args(const std::vector<std::string>& w, std::size_t count, int line,
                 std::string_view usage);

// The lines of a source that hold something, comments removed.
class SourceLines {
 public:
  struct Line {
    int number;
    std::string text;
    std::string raw;
  };
  explicit SourceLines(const std::string& text);
  bool done() const { return pos_ >= lines_.size(); }
  const Line& current() const { return lines_[pos_]; }
  void advance() { ++pos_; }
  int last_number() const { return last_; }

 private:
  std::vector<Line> lines_;
  std::size_t pos_ = 0;
  int last_ = 0;
};

// Palette indices of a block of rows; -1 is transparent.
struct Grid {
  int width = 0, height = 0;
  std::vector<int> cells;
  int at(int x, int y) const { return cells[static_cast<std::size_t>(y) * width + x]; }
};

// Reads the next `height` rows of `width` keys. A line starting with one of
// `keywords` (or the end of the file) before then is a short block, reported at
// `start_line` as "<what> has N of H rows". Afterwards a further line
// that looks like a row is reported as one row too many.
Grid read_rows(SourceLines& src, int width, int height, const Palette& palette,
               std::span<const std::string_view> keywords, int start_line, const std::string& what);

// Paints a grid into a picture at (x, y); transparent cells stay untouched.
void paint(const Grid& grid, const Palette& palette, Pixels& out, int x, int y);

}  // namespace art
