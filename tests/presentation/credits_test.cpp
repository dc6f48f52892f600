// The ending's credits: the CREDITS file's lines, how they are read, and that
// the game reads its copy at run time.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "engine/files.hpp"
#include "game/presentation/credits.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "support/fixture.hpp"

using namespace gemlash;

namespace {

namespace fs = std::filesystem;

// Tests the credits from text to screen. parse_credits takes strings, read_credits takes real
// paths in a temporary folder, and credits_for_picture takes only counts, so those tests need no
// running game. The fixture at the end starts the built program on a folder of links to the
// default assets with its own CREDITS, then compares pixels of the screenshot. That comparison
// shows whether the drawn credit changed, not what it says.
TEST(Credits, LinesAreRoleAndName) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<CreditLine> want;
  } cases[] = {
      {"roles upper-cased, names as written",
       "Art: Ann Lee\nMusic and sound: Bo\n",
       {{"ART", "Ann Lee"}, {"MUSIC AND SOUND", "Bo"}}},
      {"comments, blank lines, spaces and CR", "# who\n\n  Art :  Ann  \r\n", {{"ART", "Ann"}}},
      {"no colon: a name alone", "Everyone who played\n", {{"", "Everyone who played"}}},
      {"only the first colon splits", "Level design: A: B\n", {{"LEVEL DESIGN", "A: B"}}},
      {"no final newline", "Art: Ann", {{"ART", "Ann"}}},
      {"an empty role and name is no line", " : \n", {}},
      {"bytes outside the font dropped", "Art: A\tnn\x01\xc3\xa9\n", {{"ART", "Ann"}}},
      {"long texts cut to the screen",
       "Art: " + std::string(100, 'x'),
       {{"ART", std::string(kMaxCreditText, 'x')}}},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_credits(c.text), c.want) << c.what;
  // Forty well-formed lines must overfill the list: the surplus is dropped, not refused. The check
  // can hold only while kMaxCreditLines is at most 40.
  std::string many;
  for (int i = 0; i < 40; ++i) many += "Role: Name " + std::to_string(i) + "\n";
  EXPECT_EQ(parse_credits(many).size(), kMaxCreditLines);
}

TEST(Credits, AnUnreadableOrEmptyFileGivesTheDefaultLine) {
  const std::string dir = testing_support::temp_dir("credits");
  const std::vector<CreditLine> fallback{default_credit()};
  EXPECT_EQ(read_credits(dir + "/CREDITS"), fallback) << "missing";
  EXPECT_EQ(read_credits(dir), fallback) << "a folder";
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before read_credits opens it.
  std::ofstream(dir + "/empty") << "# nothing yet\n\n";
  EXPECT_EQ(read_credits(dir + "/empty"), fallback);
  std::ofstream(dir + "/one") << "Art: Ann\n";
  EXPECT_EQ(read_credits(dir + "/one"), (std::vector<CreditLine>{{"ART", "Ann"}}));
  fs::remove_all(dir);
}

TEST(Credits, LinesAreSharedOutOverThePicturesInOrder) {
  struct Case {
    std::size_t lines;
    // Each range is half open, so {1, 1} is a picture without a credit. The bounds are lines * p /
    // 4 rounded up: 6 lines give 0, 1.5, 3, 4.5 and 6, hence 0, 2, 3, 5, 6.
    std::vector<CreditRange> want;  // per picture
  } cases[] = {
      {4, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}},
      {1, {{0, 1}, {1, 1}, {1, 1}, {1, 1}}},
      {6, {{0, 2}, {2, 3}, {3, 5}, {5, 6}}},
  };
  for (const Case& c : cases)
    for (int p = 0; p < 4; ++p) {
      const CreditRange r = credits_for_picture(c.lines, p, 4);
      EXPECT_EQ(r.first, c.want[p].first) << c.lines << " lines, picture " << p;
      EXPECT_EQ(r.last, c.want[p].last) << c.lines << " lines, picture " << p;
    }
}

TEST(Credits, TheBuildCopiesTheRepositorysFile) {
  std::string source, copy, why;
  // Both reads are asserted, since two failed reads could otherwise leave two empty strings that
  // compare equal.
  ASSERT_TRUE(
      engine::read_file(std::string(GEMLASH_SOURCE_DIR) + "/CREDITS", source, 1 << 20, why));
  ASSERT_TRUE(
      engine::read_file(std::string(GEMLASH_DEFAULT_ASSETS) + "/CREDITS", copy, 1 << 20, why));
  EXPECT_EQ(copy, source);
  for (const CreditLine& line : read_credits(std::string(GEMLASH_SOURCE_DIR) + "/CREDITS")) {
    EXPECT_FALSE(line.role.empty());
    EXPECT_EQ(line.name, "The Gemlash developers");
  }
}

// The game as built, on a copy of its data whose CREDITS says what the test
// wants: the strip of the screen where the first picture's credit stands.
class EndingOnItsData : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing_support::temp_dir("ending-data");
    fs::create_directory(dir_ + "/assets");
    // CREDITS is left out so that the folder has none until a test writes it. The link targets are
    // used as given, so GEMLASH_DEFAULT_ASSETS must be an absolute path.
    for (const auto& e : fs::directory_iterator(GEMLASH_DEFAULT_ASSETS))
      if (e.path().filename() != "CREDITS")
        fs::create_symlink(e.path(), dir_ + "/assets/" + e.path().filename().string());
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Rows 180 to 215 of the frame after 60 steps; empty when the run failed.
  std::vector<std::uint8_t> credit_strip(const char* credits) {
    const std::string file = dir_ + "/assets/CREDITS";
    fs::remove(file);
    if (credits) std::ofstream(file) << credits;
    const std::string shot = dir_ + "/shot.png";
    // A run that writes no picture must not be judged by the screenshot of the call before.
    fs::remove(shot);
    const std::string cmd = std::string(GEMLASH_BIN) + " --headless --room rm_ending_cinematic" +
                            " --steps 60 --assets " + dir_ + "/assets --screenshot " + shot +
                            " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    std::string error;
    const auto img = platform::decode_image(shot, error);
    // The size check also guards the offset below: 180 rows of 384 four-byte pixels are 276480
    // bytes, leaving 36 rows.
    if (!img || img->width != 384 || img->height != 216) return {};
    return {img->rgba.begin() + 180 * 384 * 4, img->rgba.end()};
  }
  std::string dir_;
};

TEST_F(EndingOnItsData, TheCreditsAreReadFromTheDataAtRunTime) {
  const auto ann = credit_strip("Art: Ann\n");
  // The added comment must not change the picture. Equal strips also show that runs repeat
  // exactly, without which the differences expected below would prove nothing.
  const auto ann_again = credit_strip("# the same credit\nArt: Ann\n");
  const auto bo = credit_strip("Art: Bo Wu\n");
  const auto none = credit_strip(nullptr);
  ASSERT_FALSE(ann.empty());
  ASSERT_FALSE(bo.empty());
  ASSERT_FALSE(none.empty()) << "no CREDITS file still shows the ending";
  EXPECT_EQ(ann, ann_again);
  EXPECT_NE(ann, bo);
  EXPECT_NE(none, ann);
}

}  // namespace
