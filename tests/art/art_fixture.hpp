#pragma once
// Small helpers for the art tests: a tiny palette and a scratch folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "palette.hpp"

namespace art_test {

// Red, green and white: enough to tell pixels apart.
inline const char* const kPaletteText =
    "r #ff0000 red\n"
    "g #00ff00 green\n"
    "\n"
    "w #ffffff white\n";

inline art::Palette small_palette() {
  art::Diagnostic d;
  auto p = art::Palette::parse(kPaletteText, "palette.txt", d);
  EXPECT_TRUE(p) << d.text();
  return p.value();
}

// A fresh folder per test, removed afterwards.
class ScratchDir : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::temp_directory_path() /
            ("gemlash_art_" + std::string(info->name()) + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  std::filesystem::path write(const std::string& rel, const std::string& text) {
    const auto path = root_ / rel;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::filesystem::path root_;
};

}  // namespace art_test
