/*
 * Reads the saves file back as text and checks a defeat's unlock by searching it, then deletes the
 * file and steps on, so that a second write would show up as new text.
 */
#include "bosses/boss_fixture.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace enemy_test {

namespace {
std::filesystem::path saves_path(Room& s) {
  return std::filesystem::path(s.platform().data_dir()) / "saves.ini";
}
}  // namespace

std::string saves_text(Room& s) {
  std::ifstream in(saves_path(s));
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void expect_unlock_written_once(Room& s, int slot, const char* world, const char* other) {
  SCOPED_TRACE(world);
  const std::string after = saves_text(s);
  EXPECT_NE(after.find(world), std::string::npos);
  EXPECT_EQ(after.find(other), std::string::npos);
  for (int n = 1; n <= 3; ++n) {
    const std::string section = "[file" + std::to_string(n) + "]";
    // Holds for the slot's own section and fails for a stray one: with slot 2, [file1] and [file3]
    // must be absent.
    EXPECT_EQ(after.find(section) != std::string::npos, n == slot) << section;
  }
  std::filesystem::remove(saves_path(s));
  s.step(30);
  EXPECT_EQ(saves_text(s), "");
}

}  // namespace enemy_test
