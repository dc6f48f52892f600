// The art build tool.
//   gemlash_art build <assets folder> <output folder> [<tileset copies folder>]
//   gemlash_art swatch <palette.txt> <picture.png>
//   gemlash_art sheet <tileset.png> <picture.png> <scale> <#rrggbb>   the art guide's tile sheets
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "art_build.hpp"
#include "png_file.hpp"
#include "swatch.hpp"

namespace {

// Exit code 2 marks wrong arguments; failed builds and files that cannot be read or written give
// 1.
int usage() {
  std::cerr << "usage: gemlash_art build <assets> <output> [<tileset copies>]\n"
               "       gemlash_art swatch <palette.txt> <picture.png>\n"
               "       gemlash_art sheet <tileset.png> <picture.png> <scale> <#rrggbb>\n";
  return 2;
}

// Faults go to the error stream, so standard output carries nothing but the summary of a build
// that succeeded.
int build(const art::ArtFolders& folders) {
  const art::ArtReport report = art::build_art(folders);
  for (const auto& e : report.errors) std::cerr << e.text() << "\n";
  if (!report.errors.empty()) {
    std::cerr << "art build failed: " << report.errors.size() << " fault(s)\n";
    return 1;
  }
  std::cout << "art: " << report.sprites << " sprites, " << report.tilesets << " tilesets, "
            << report.fonts << " fonts\n";
  return 0;
}

int swatch(const std::string& palette_file, const std::string& picture) {
  std::ifstream in(palette_file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A file that could not be opened leaves the stream in a failed state, which is noticed here,
  // after the copy and before the empty text reaches the parser.
  if (!in) {
    std::cerr << palette_file << ": cannot read\n";
    return 1;
  }
  art::Diagnostic error;
  const auto palette = art::Palette::parse(text.str(), palette_file, error);
  if (!palette) {
    std::cerr << error.text() << "\n";
    return 1;
  }
  std::string why;
  if (!art::write_png(art::palette_swatch(*palette), picture, why)) {
    std::cerr << picture << ": " << why << "\n";
    return 1;
  }
  return 0;
}

// The tileset is read before the scale and colour are checked, so an unreadable picture is
// reported first, with exit code 1.
int sheet(const std::string& tileset, const std::string& picture, const std::string& scale_text,
          const std::string& colour) {
  std::string why;
  const auto in = art::read_png(tileset, why);
  if (!in) {
    std::cerr << tileset << ": " << why << "\n";
    return 1;
  }
  // atoi gives 0 for text that is not a number, which the range check below turns down.
  const int scale = std::atoi(scale_text.c_str());
  unsigned rgb = 0;
  if (scale < 1 || scale > 8 || colour.size() != 7 || colour[0] != '#' ||
      std::sscanf(colour.c_str() + 1, "%6x", &rgb) != 1) {
    std::cerr << "sheet: the scale is 1 to 8 and the colour #rrggbb\n";
    return 2;
  }
  // The casts keep the low byte of each shift: #204060 splits into 0x20, 0x40 and 0x60.
  const art::Rgb back{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                      static_cast<std::uint8_t>(rgb)};
  // Halving each channel gives a darker shade of the background: #204060 becomes #102030, while
  // black stays black.
  const art::Rgb grid{static_cast<std::uint8_t>(back.r / 2), static_cast<std::uint8_t>(back.g / 2),
                      static_cast<std::uint8_t>(back.b / 2)};
  if (!art::write_png(art::tile_sheet(*in, 16, scale, back, grid), picture, why)) {
    std::cerr << picture << ": " << why << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

// argc counts the program name too, so build with two folders makes 4. A known mode with the wrong
// number of arguments falls through to usage. Without a third folder, build gets an empty path,
// which turns the map editor's copies off.
int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "build" && (argc == 4 || argc == 5))
    return build(art::ArtFolders{argv[2], argv[3], argc == 5 ? argv[4] : ""});
  if (mode == "swatch" && argc == 4) return swatch(argv[2], argv[3]);
  if (mode == "sheet" && argc == 6) return sheet(argv[2], argv[3], argv[4], argv[5]);
  return usage();
}
