#pragma once
// The ending's credits, read from the CREDITS file that the asset build copies
// next to the game's other data. One "Role: Name" per line; blank lines and
// lines starting with '#' are skipped, and a line without a colon is a name
// under no role. A missing or empty file gives one default line.
#include <string>
#include <string_view>
#include <vector>

namespace gemlash {

struct CreditLine {
  std::string role, name;
  bool operator==(const CreditLine&) const = default;
};

inline constexpr std::size_t kMaxCreditLines = 16;
inline constexpr std::size_t kMaxCreditText = 46;  // what fits across the picture in fnt_nes

const CreditLine& default_credit();
std::vector<CreditLine> parse_credits(std::string_view text);
// The file's lines, or the default line when it cannot be read or holds none.
std::vector<CreditLine> read_credits(const std::string& path);
// Where the game keeps its copy of CREDITS: in the loaded asset folder.
std::string credits_path();

// Lines [first, last) of `count` credit lines go with picture `picture` of `pictures`.
struct CreditRange {
  std::size_t first = 0, last = 0;
};
CreditRange credits_for_picture(std::size_t count, int picture, int pictures);

}  // namespace gemlash
