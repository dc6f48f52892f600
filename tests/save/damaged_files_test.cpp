// Damaged saves.ini and options.ini: every read stays in range, reads what
// can be read and defaults for the rest, and leaves the file as it was.
#include <sys/stat.h>

#include <random>

#include "engine/ini.hpp"
#include "game/save/save.hpp"
#include "save_fixture.hpp"

namespace gemlash::test {
namespace {

using std::string_literals::operator""s;

// Writes damaged save and option files, loads them through the game's own functions, and checks
// both the values read and that the bytes on disk are unchanged. Two tables pair file contents
// with expected values, and a third test builds files from shuffled fragments and checks ranges
// alone. Later tests cover paths that are not regular files, what a save keeps or replaces, and
// exact storage of numbers. Loaded options and the chosen slot live in the state behind g(), so
// tests set it before each call that depends on it. Random content comes from fixed seeds, so a
// failure repeats.
std::string random_bytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng() & 0xFF);
  return s;
}

// Valid content first, then comment lines up to the given size.
std::string padded(const std::string& head, std::size_t size) {
  // The head must not be longer than size, or the unsigned subtraction below wraps round. An
  // 18-byte head padded to 25 gets two comment lines, making 24, and then one space.
  std::string s = head;
  while (s.size() + 3 <= size) s += ";x\n";
  s.append(size - s.size(), ' ');
  return s;
}

// The contents are a std::string because some cases hold NUL bytes. Those cases use the s suffix,
// as a plain literal would be cut at its first NUL.
struct SavesCase {
  const char* name;
  std::string bytes;
  SlotSummary slot1, slot2;
};

// What a slot reads as when the file gives nothing for it. The fields not named here keep
// SlotSummary's own defaults.
const SlotSummary kNew{.gems = 0, .lives = 5};

// Text that is not wholly a number gives the default: "1 2" leaves gems at 0 and "0x10" leaves
// lives at 5. A real number is rounded and then held in range, so gems = -5 gives 0, lives =
// 1000000000000 gives 99, and 12.5 gives 13. Flags follow the same rule between 0 and 1: 0.4 gives
// 0, while 0.5 and 7 give 1.
std::vector<SavesCase> saves_cases() {
  // A NUL ends a line just as CR or LF does, so a header or key after one still counts. An
  // overlong section name must not let its keys fall into the section before: gems stays 12, not
  // 40. The size limit is all or nothing: a file of exactly kIniMaxBytes is read, and one byte
  // more makes every slot new, even though the valid lines come first.
  return {
      {"empty", "", kNew, kNew},
      {"blank lines", "\n\n  \t\n\r\n", kNew, kNew},
      {"truncated in a key", "[file1]\ngems = 42\nlives = 7\nint", {.gems = 42, .lives = 7}, kNew},
      {"truncated in a header", "[file1]\ngems = 42\n[fil", {.gems = 42, .lives = 5}, kNew},
      {"truncated after =", "[file1]\ngems = 42\nlives =", {.gems = 42, .lives = 5}, kNew},
      {"binary garbage", random_bytes(4096, 5), kNew, kNew},
      {"not numbers",
       "[file1]\ngems = many\nlives = 0x10\nintro = yes\nending = 1x\nforest = nan\n"
       "desert = inf\nsnow = 1e999\ncastle = \"\"\n[file2]\nlives = +\ngems = 1 2\n",
       kNew, kNew},
      {"out of range",
       "[file1]\ngems = -5\nlives = 1000000000000\nintro = 7\nending = -1\nforest = 0.4\n"
       "desert = 0.5\nsnow = 2\ncastle = -0\n[file2]\ngems = 150\nlives = -1e300\n",
       {.gems = 0, .lives = 99, .intro_cutscene = 1, .desert = 1, .snow = 1},
       {.gems = 99, .lives = 0}},
      {"fractions round an exact half up",
       "[file1]\ngems = 12.5\nlives = 4.49\n",
       {.gems = 13, .lives = 4},
       kNew},
      {"repeated sections and keys: the last wins",
       "[file1]\ngems = 1\ngems = 2\n[file2]\nlives = 3\n[file1]\nlives = 4\ngems = 9\n",
       {.gems = 9, .lives = 4},
       {.gems = 0, .lives = 3}},
      {"very long lines",
       "[file1]\n" + std::string(200000, 'x') + "\ngems = 12\nlives = " + std::string(300000, '0') +
           "7\n" + std::string(100000, 'k') + " = 1\n",
       {.gems = 12, .lives = 7},
       kNew},
      {"names too long: the line, and the keys under a section so named, are skipped",
       "[file1]\ngems = 12\n[" + std::string(engine::kIniNameMaxBytes + 1, 'f') +
           "]\ngems = 40\nlives = 3\n[file2]\nlives = 2\n" +
           std::string(engine::kIniNameMaxBytes + 1, 'k') + " = 1\n",
       {.gems = 12, .lives = 5},
       {.gems = 0, .lives = 2}},
      {"NUL bytes",
       "[file1]\ngems = 12\0\0\0\nlives = 7\n\0[file2]\0gems = 3"s,
       {.gems = 12, .lives = 7},
       {.gems = 3, .lives = 5}},
      {"zeroed tail",
       "[file1]\ngems = 12\n"s + std::string(64, '\0'),
       {.gems = 12, .lives = 5},
       kNew},
      {"CR line ends", "[file1]\rgems = 12\rlives = 7\r", {.gems = 12, .lives = 7}, kNew},
      {"CRLF line ends", "[file1]\r\ngems = 12\r\nlives = 7\r\n", {.gems = 12, .lives = 7}, kNew},
      {"BOM, quotes, spaces, capitals",
       "\xEF\xBB\xBF[ FILE1 ]\n  GEMS=\"12\"  \n\tlives\t=\t7\t\n",
       {.gems = 12, .lives = 7},
       kNew},
      {"exactly at the size limit",
       padded("[file1]\ngems = 12\n", engine::kIniMaxBytes),
       {.gems = 12, .lives = 5},
       kNew},
      {"one byte over the size limit", padded("[file1]\ngems = 12\n", engine::kIniMaxBytes + 1),
       kNew, kNew},
      {"50 MB", padded("[file1]\ngems = 12\n", 50u << 20), kNew, kNew},
  };
}

class DamagedFiles : public SaveTest {};

TEST_F(DamagedFiles, SavesIniReadsWhatItCanAndStaysAsItWas) {
  for (const SavesCase& c : saves_cases()) {
    SCOPED_TRACE(c.name);
    write_bytes(saves(), c.bytes);
    FileSelectFields f;
    LoadFileSelect(f);
    // No case writes a [file3] section, so the third slot is expected to be new every time. It
    // would show values leaking from one slot into another.
    const SlotSummary* want[] = {&c.slot1, &c.slot2, &kNew};
    for (int n = 0; n < 3; ++n) {
      SCOPED_TRACE("slot " + std::to_string(n + 1));
      const SlotSummary& got = f.slot[n];
      EXPECT_EQ(got.gems, want[n]->gems);
      EXPECT_EQ(got.lives, want[n]->lives);
      EXPECT_EQ(got.intro_cutscene, want[n]->intro_cutscene);
      EXPECT_EQ(got.ending_cutscene, want[n]->ending_cutscene);
      EXPECT_EQ(got.forest, want[n]->forest);
      EXPECT_EQ(got.desert, want[n]->desert);
      EXPECT_EQ(got.snow, want[n]->snow);
      EXPECT_EQ(got.castle, want[n]->castle);
    }
    // LoadWorldMap reads the slot chosen here, so its flags must agree with what the file select
    // screen found for slot 1.
    g().file = 1;
    WorldFlags w;
    LoadWorldMap(w);
    EXPECT_EQ(w.forest_unlocked, c.slot1.forest);
    EXPECT_EQ(w.desert_unlocked, c.slot1.desert);
    EXPECT_EQ(w.snow_unlocked, c.slot1.snow);
    EXPECT_EQ(w.castle_unlocked, c.slot1.castle);
    // The strings are compared inside EXPECT_TRUE because EXPECT_EQ would print both on failure,
    // and the largest case is 50 MB.
    EXPECT_TRUE(read_bytes(saves()) == c.bytes) << "the file was changed by reading it";
  }
}

// The initial values are those expected when the file gives nothing, so each case names only the
// options it changes.
struct Options {
  double music_on = 1, music_volume = 1, sfx_on = 1, sfx_volume = 1, left_handed = 0,
         fullscreen = 1, game_scale = 3;
};

TEST_F(DamagedFiles, OptionsIniReadsWhatItCanAndStaysAsItWas) {
  // The section looked for is [options.ini], brackets round the file's own name, so [options] is
  // ignored. Values are rounded to their step and held in range: volume 0.25 becomes 0.3, scale
  // 2.5 becomes 3, scale -3 becomes 2 and scale 1e12 becomes 4.
  const struct {
    const char* name;
    std::string bytes;
    Options want;
  } cases[] = {
      {"empty", "", {}},
      {"a section named options", "[options]\nmusic_toggle = 0\nscale = 2\n", {}},
      {"binary garbage", random_bytes(4096, 7), {}},
      {"not numbers",
       "[options.ini]\nmusic_toggle = on\nmusic_volume = loud\nsound_toggle = \nscale = x3\n",
       {}},
      {"out of range",
       "[options.ini]\nmusic_toggle = 5\nmusic_volume = 7\nsound_toggle = -1\n"
       "sound_volume = -0.5\nleft_handed = 0.9\nfullscreen = -2\nscale = -3\n",
       {.music_on = 1,
        .music_volume = 1,
        .sfx_on = 0,
        .sfx_volume = 0,
        .left_handed = 1,
        .fullscreen = 0,
        .game_scale = 2}},
      {"off the tenths and the whole scales",
       "[options.ini]\nmusic_volume = 0.34\nsound_volume = 0.25\nscale = 2.5\n",
       {.music_volume = 0.3, .sfx_volume = 0.3, .game_scale = 3}},
      {"scale too large", "[options.ini]\nscale = 1e12\n", {.game_scale = 4}},
      {"NUL bytes",
       "[options.ini]\nscale = 2\0\0left_handed = 1\n"s,
       {.left_handed = 1, .game_scale = 2}},
      {"repeated keys", "[options.ini]\nscale = 2\nscale = 4\n", {.game_scale = 4}},
      {"over the size limit", padded("[options.ini]\nscale = 2\n", 2u << 20), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_bytes(options(), c.bytes);
    // The options outlast each case, and -9 lies outside the range of all of them. An option that
    // LoadOptions fails to set therefore shows up instead of passing on the value of the case
    // before.
    g().music_on = g().music_volume = g().sfx_on = g().sfx_volume = -9;
    g().left_handed = g().fullscreen = g().game_scale = -9;
    LoadOptions();
    EXPECT_EQ(g().music_on, c.want.music_on);
    EXPECT_EQ(g().music_volume, c.want.music_volume);
    EXPECT_EQ(g().sfx_on, c.want.sfx_on);
    EXPECT_EQ(g().sfx_volume, c.want.sfx_volume);
    EXPECT_EQ(g().left_handed, c.want.left_handed);
    EXPECT_EQ(g().fullscreen, c.want.fullscreen);
    EXPECT_EQ(g().game_scale, c.want.game_scale);
    EXPECT_TRUE(read_bytes(options()) == c.bytes) << "the file was changed by reading it";
  }
}

// Files made of the pieces of real ones, shuffled and broken: whatever they
// hold, every value read lies in its range and the file is left alone.
TEST_F(DamagedFiles, AnyFileReadsInRange) {
  // Whole headers and key names are among the pieces so that some values do land in real slots.
  // The long digit run, "e", "-" and "nan" build numbers that overflow or do not parse.
  const std::vector<std::string> pieces = {"[file1]",
                                           "[file2]",
                                           "[file3]",
                                           "[options.ini]",
                                           "gems",
                                           "lives",
                                           "intro",
                                           "ending",
                                           "castle",
                                           "scale",
                                           "music_volume",
                                           "sound_toggle",
                                           "=",
                                           " = ",
                                           "\n",
                                           "\r",
                                           "\r\n",
                                           "\0"s,
                                           "-",
                                           ".",
                                           "e",
                                           "9",
                                           "0",
                                           "1",
                                           "5",
                                           "123456789012",
                                           "\"",
                                           "[",
                                           "]",
                                           ";",
                                           "#",
                                           "\xFF",
                                           "nan"};
  std::mt19937 rng(11);
  for (int round = 0; round < 300; ++round) {
    std::string bytes;
    // The count is drawn once, before the loop, and runs from 0 to 199, so an empty file is
    // possible too.
    for (int i = 0, n = static_cast<int>(rng() % 200); i < n; ++i)
      bytes += pieces[rng() % pieces.size()];
    write_bytes(saves(), bytes);
    write_bytes(options(), bytes);
    FileSelectFields f;
    LoadFileSelect(f);
    LoadOptions();
    for (const SlotSummary& s : f.slot) {
      // NaN fails every one of these comparisons, so the range check rejects it as well.
      for (double v : {s.gems, s.lives}) EXPECT_TRUE(v >= 0 && v <= 99 && v == std::floor(v)) << v;
      for (double v : {s.intro_cutscene, s.ending_cutscene, s.forest, s.desert, s.snow, s.castle})
        EXPECT_TRUE(v == 0 || v == 1) << v;
    }
    for (double v : {g().music_on, g().sfx_on, g().left_handed, g().fullscreen})
      EXPECT_TRUE(v == 0 || v == 1) << v;
    // A volume must be a whole number of tenths: 0.3 comes back as 0.3, whereas 0.34 would come
    // back as 0.3 and fail.
    for (double v : {g().music_volume, g().sfx_volume})
      EXPECT_TRUE(v >= 0 && v <= 1 && v == std::floor(v * 10 + 0.5) / 10) << v;
    EXPECT_TRUE(g().game_scale == 2 || g().game_scale == 3 || g().game_scale == 4)
        << g().game_scale;
    // The assertion stops at the first changed file, and the round number is enough to find it
    // again because the seed is fixed.
    ASSERT_TRUE(read_bytes(saves()) == bytes && read_bytes(options()) == bytes)
        << "round " << round;
  }
}

// A directory or a FIFO where a file should be: read as new without blocking,
// and a save does not remove it.
TEST_F(DamagedFiles, SomethingOtherThanAFileIsNeitherReadNorRemoved) {
  fs::create_directory(saves());
  // Nothing ever writes to this FIFO, so an ordinary blocking open for reading would hang the test
  // in LoadOptions.
  ASSERT_EQ(::mkfifo(options().c_str(), 0644), 0);
  FileSelectFields f;
  // A value no new slot has, so that the check below proves the slot was reset and not merely left
  // untouched.
  f.slot[0].gems = 50;
  LoadFileSelect(f);
  EXPECT_EQ(f.slot[0].gems, 0);
  LoadOptions();
  EXPECT_EQ(g().game_scale, 3);
  g().file = 1;
  SaveFile();
  // The folder is empty, so a plain remove would succeed on it; that it still stands shows the
  // save did not try that.
  EXPECT_TRUE(fs::is_directory(saves()));
}

// A file that cannot be read stays as it was through every read, until the
// game next writes it; a write keeps everything it could read.
TEST_F(DamagedFiles, AWriteReplacesOnlyWhatCouldNotBeRead) {
  const std::string huge = padded("[file1]\ngems = 12\n", 2u << 20);
  write_bytes(saves(), huge);
  FileSelectFields f;
  LoadFileSelect(f);
  g().file = 2;
  // Deleting from a file that could not be read must not write it back, as that would replace the
  // player's bytes with an empty result.
  DeleteFile();  // there is no slot 2 to remove
  EXPECT_TRUE(read_bytes(saves()) == huge);
  g().gems = 5;
  SaveFile();
  // Slot 1 is missing from the new text because nothing in the oversized file was read, not even
  // its valid first lines.
  EXPECT_EQ(read_bytes(saves()), "[file2]\ngems = 5\nlives = 5\nintro = 0\nending = 0\n");
  EXPECT_TRUE(read_bytes(saves().string() + ".unreadable") == huge)
      << "the file that could not be read is kept beside the new one";

  // Past a NUL, an unknown key, a comment and a section of someone else's.
  write_bytes(
      saves(),
      "; my notes\n\n[file1]\ngems = 1\0\0[file3]\ngems = 3\nmystery = 8\n[extra]\nk = v\n"s);
  // The two NULs in the file end the line of gems = 1, so the [file3] after them is still a
  // header. The save changes slot 1 and must carry slot 3 over.
  g().file = 1, g().gems = 2;
  SaveFile();
  LoadFileSelect(f);
  EXPECT_EQ(f.slot[0].gems, 2);
  EXPECT_EQ(f.slot[2].gems, 3);
  // Only the presence of the foreign text is checked, not its place in the rewritten file.
  const std::string after = read_bytes(saves());
  for (const char* kept : {"; my notes", "mystery = 8", "[extra]", "k = v"})
    EXPECT_NE(after.find(kept), std::string::npos) << kept;
}

TEST(IniFile, NumbersReadBackExactly) {
  const std::string dir = make_temp_dir();
  const std::string path = dir + "/n.ini";
  // These include values that short decimal output would spoil: 0.30000000000000004 is a different
  // double from 0.3 and needs all 17 significant digits.
  const double values[] = {0.1, 1.0 / 3, -2.5, 1e-300, 123456789.125, 5e15, 0.30000000000000004,
                           99};
  {
    // The writing object goes out of scope before another one opens the path, so the values
    // checked below come from the disk and not from memory.
    engine::IniFile ini(path);
    for (std::size_t i = 0; i < std::size(values); ++i)
      ini.set("s", "k" + std::to_string(i), values[i]);
    ASSERT_TRUE(ini.save());
  }
  const engine::IniFile ini(path);
  EXPECT_EQ(ini.source(), engine::IniFile::Source::read);
  // The comparison is exact, without tolerance. The fallback -1 is not among the values, so a lost
  // key fails too.
  for (std::size_t i = 0; i < std::size(values); ++i)
    EXPECT_EQ(ini.get("s", "k" + std::to_string(i), -1), values[i]) << values[i];
  fs::remove_all(dir);
}

}  // namespace
}  // namespace gemlash::test
