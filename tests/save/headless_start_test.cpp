// The program itself, started headless on a data folder holding damaged
// files: it starts, reads the options it can (defaults for the rest) and
// leaves both files exactly as they were.
#include <nlohmann/json.hpp>

#include <cstdlib>

#include "save_fixture.hpp"

namespace gemlash::test {
namespace {

using std::string_literals::operator""s;

struct Start {
  const char* name;
  std::string options;
  double music_on, music_volume, sfx_on, sfx_volume, left_handed, fullscreen, game_scale;
};

// Without a full-screen or scale choice in the file the game starts as on a
// first run: in a window, at the scale the display set-up chose (4 on the
// 1920 x 1080 display of a headless run).
TEST(HeadlessStart, DamagedFilesReadAsDefaultsAndStayAsTheyWere) {
  std::string big = "[options.ini]\nmusic_volume = 0.2\nscale = 2\n";
  while (big.size() < (3u << 20)) big += ";padding\n";
  const Start cases[] = {
      {"garbage", "\x01\xFF[options.ini\nmusic_toggle = off\nmusic_volume = \0\0loud\n[]=\n\xFE"s,
       1, 1, 1, 1, 0, 0, 4},
      {"too large", big, 1, 1, 1, 1, 0, 0, 4},
      {"out of range", "[options.ini]\nmusic_volume = 7\nsound_volume = -1\nscale = -3\n", 1, 1, 1,
       0, 0, 0, 2},
  };
  const std::string saves = "[file1]\ngems = 1\0\0\xFF\n[file2\nlives = 1e12\r"s;
  for (const Start& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = make_temp_dir();
    write_bytes(dir / "saves.ini", saves);
    write_bytes(dir / "options.ini", c.options);
    const fs::path dump = dir.parent_path() / (dir.filename().string() + ".json");
    const std::string cmd = std::string("'") + GEMLASH_BIN +
                            "' --headless --room rm_preload --steps 3 --save-dir '" + dir.string() +
                            "' --dump '" + dump.string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    const nlohmann::json g = nlohmann::json::parse(read_bytes(dump))["globals"];
    EXPECT_EQ(g["music_on"], c.music_on);
    EXPECT_EQ(g["music_volume"], c.music_volume);
    EXPECT_EQ(g["sfx_on"], c.sfx_on);
    EXPECT_EQ(g["sfx_volume"], c.sfx_volume);
    EXPECT_EQ(g["left_handed"], c.left_handed);
    EXPECT_EQ(g["fullscreen"], c.fullscreen);
    EXPECT_EQ(g["game_scale"], c.game_scale);
    EXPECT_TRUE(read_bytes(dir / "saves.ini") == saves) << "saves.ini changed";
    EXPECT_TRUE(read_bytes(dir / "options.ini") == c.options) << "options.ini changed";
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2)
        << "something else was written";
    fs::remove(dump);
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace gemlash::test
