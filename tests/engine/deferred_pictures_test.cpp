// Large pictures (the cinematics', the splash) are read when first drawn, not
// at start-up; everything else is read at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/assets.hpp"
#include "support/fixture.hpp"

namespace {

// Loads a small art index through a fake decoder that counts its calls for each file, which shows
// what load() decodes and what waits for image(). For the pictures that wait, size and bounding
// box have to come from the index alone, before any pixels exist. A picture that can no longer be
// decoded at its first use yields an empty image.
TEST(DeferredPictures, ALargeBoxPictureIsDecodedAtItsFirstUseOnly) {
  const std::string dir = testing_support::temp_dir("deferred");
  std::ofstream(dir + "/art.index.json") << R"({"sprites": [
    {"name": "sp_small", "file": "small.png", "size": [32, 16], "frames": 2},
    {"name": "sp_picture", "file": "picture.png", "size": [384, 216], "frames": 1},
    {"name": "sp_boxed", "file": "boxed.png", "size": [512, 256], "bbox": [1, 2, 30, 40]},
    {"name": "sp_precise", "file": "precise.png", "size": [384, 216], "mask": "precise"},
    {"name": "sp_gone", "file": "gone.png", "size": [384, 216]}
  ]})";
  std::map<std::string, int> decoded;
  bool gone = false;
  const engine::ImageDecoder decode = [&](const std::string& path, std::string& why) {
    const std::string file = std::filesystem::path(path).filename().string();
    ++decoded[file];
    // The flag is captured by reference and read at each call, so the same decoder can begin to
    // fail after load() has succeeded.
    if (file == "gone.png" && gone) {
      why = "no such file";
      return std::optional<engine::Image>();
    }
    engine::Image img;
    // Each size repeats the one in the index, so the decoded pixels agree with what was known
    // before decoding.
    img.width = file == "small.png" ? 32 : file == "boxed.png" ? 512 : 384;
    img.height = file == "small.png" ? 16 : file == "boxed.png" ? 256 : 216;
    img.rgba.assign(static_cast<std::size_t>(img.width) * img.height * 4, 255);
    return std::optional<engine::Image>(img);
  };
  engine::Assets assets;
  std::string error;
  ASSERT_TRUE(assets.load(dir, decode, error)) << error;
  EXPECT_EQ(decoded["small.png"], 1);
  EXPECT_EQ(decoded["precise.png"], 1) << "a precise mask needs its pixels";
  // Indexing the map adds a file not yet seen with a count of 0, so a file never decoded compares
  // equal to 0.
  for (const char* later : {"picture.png", "boxed.png", "gone.png"})
    EXPECT_EQ(decoded[later], 0) << later;

  const engine::SpriteData& picture = assets.sprite_data(assets.sprite("sp_picture"));
  EXPECT_EQ(picture.width, 384);
  EXPECT_EQ(picture.height, 216);
  // The index gives no box here. Right and bottom are one past the last pixel, which is (383,
  // 215).
  EXPECT_EQ(picture.bbox_right, 384) << "the whole frame";
  EXPECT_EQ(picture.bbox_bottom, 216);
  const engine::SpriteData& boxed = assets.sprite_data(assets.sprite("sp_boxed"));
  EXPECT_EQ(boxed.bbox_left, 1);
  EXPECT_EQ(boxed.bbox_bottom, 40);

  EXPECT_EQ(assets.image(picture.image).rgba.size(), 384u * 216 * 4);
  EXPECT_EQ(assets.image(picture.image).alpha(383, 215), 255);
  // A further request, made only so that the count below would show a second decoding.
  assets.image(picture.image);
  EXPECT_EQ(decoded["picture.png"], 1) << "decoded once";

  gone = true;  // removed after start-up: the picture draws nothing
  const engine::Image& lost = assets.image(assets.sprite_data(assets.sprite("sp_gone")).image);
  EXPECT_TRUE(lost.rgba.empty());
  EXPECT_EQ(lost.width, 0);
  std::filesystem::remove_all(dir);
}

}  // namespace
