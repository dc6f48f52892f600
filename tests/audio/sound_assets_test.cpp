// The rendered sounds against the one list of every sound and every sound
// name the game's code plays.
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "audio/audio_fixture.hpp"
#include "game/audio/sound_list.hpp"

namespace audio_test {
namespace {

namespace fs = std::filesystem;

// Searches the engine's loaded assets, so a test calls load_assets() before it. An unknown name
// gives nullptr, which callers check before they use the result, except where the name is a fixed
// one.
const engine::SoundData* find(const std::string& name) {
  for (const auto& s : engine::Assets::get().sounds())
    if (s.name == name) return &s;
  return nullptr;
}

// The sounds the audio build wrote, straight from its index.
std::vector<engine::SoundData> rendered() {
  // If the index cannot be opened or read as JSON, parse throws, and at() throws for a missing
  // key, so a broken index fails the test instead of giving an empty list.
  std::ifstream in(fs::path(GEMLASH_DEFAULT_ASSETS) / "audio.index.json");
  const nlohmann::json index = nlohmann::json::parse(in);
  std::vector<engine::SoundData> out;
  for (const auto& s : index.at("sounds")) {
    engine::SoundData d;
    d.name = s.at("name");
    d.file = (fs::path(GEMLASH_DEFAULT_ASSETS) / s.at("file").get<std::string>()).string();
    d.music = s.at("type") == "music";
    d.seconds = s.at("seconds");
    out.push_back(d);
  }
  return out;
}

TEST(SoundAssets, TheListAndTheRenderedEffectsAreTheSame) {
  load_assets();
  // The set comparison alone would hide a name listed twice, so each insert into listed must also
  // report that the name was new.
  std::set<std::string> listed, effects;
  for (const auto& e : gemlash::kSoundList)
    EXPECT_TRUE(listed.insert(std::string(e.name)).second) << e.name;
  for (const auto& s : audio_test::rendered())
    if (!s.music) effects.insert(s.name);
  EXPECT_EQ(listed, effects);
}

// The index's length is the file's: the fake mixer's lifetimes depend on it.
TEST(SoundAssets, EveryEffectFileLastsWhatTheIndexSays) {
  for (const auto& s : rendered()) {
    if (s.music) continue;
    std::ifstream in(s.file, std::ios::binary);
    ASSERT_TRUE(in) << s.file;
    // Expects the plain 44-byte WAV header: the data tag at byte 36 and the byte count of the
    // samples at 40. Another chunk before the data would move the tag and stop the test here.
    char header[44];
    in.read(header, 44);
    ASSERT_EQ(std::string(header + 36, 4), "data") << s.name;
    std::uint32_t bytes = 0;
    std::memcpy(&bytes, header + 40, 4);
    // Two bytes a sample, one channel, 44100 samples a second: 88200 bytes are 1.0 second. The
    // tolerance is about four samples.
    EXPECT_NEAR(bytes / 2.0 / 44100.0, s.seconds, 0.0001) << s.name;
    EXPECT_GT(s.seconds, 0.02) << s.name;
    EXPECT_LT(s.seconds, 3.0) << s.name;
  }
}

TEST(SoundAssets, EveryTrackOfTheManagerIsLongEnoughAndTheLayerFitsUnderSnow) {
  load_assets();
  std::set<std::string> listed, tracks;
  for (const auto& s : rendered())
    if (s.music) tracks.insert(s.name);
  for (const auto& t : gemlash::kTrackList) {
    listed.insert(std::string(t.asset));
    const engine::SoundData* d = find(std::string(t.asset));
    ASSERT_NE(d, nullptr) << t.asset;
    EXPECT_TRUE(d->music) << t.asset;
    // The victory track is exempt from the 45 seconds; it has its own upper limit of 10 after the
    // loop.
    if (t.field != "victory") {
      EXPECT_GE(d->seconds, 45.0) << t.asset;
    }
    // The decoded length is the index's, to the sample.
    OggVorbis_File vf;
    // A failed open must stop the test, since the calls below need an opened vf. ov_clear then
    // closes the file as well.
    ASSERT_EQ(ov_fopen(d->file.c_str(), &vf), 0) << d->file;
    EXPECT_NEAR(static_cast<double>(ov_pcm_total(&vf, -1)) / ov_info(&vf, -1)->rate, d->seconds,
                0.0001)
        << t.asset;
    ov_clear(&vf);
  }
  EXPECT_EQ(listed, tracks);
  // The layer loops in step with the snow track: the same length to the sample.
  EXPECT_NEAR(find("sd_snow_train")->seconds, find("sd_snow_main")->seconds, 1.0 / 44100);
  const engine::SoundData* victory = find("sd_victory");
  ASSERT_NE(victory, nullptr);
  EXPECT_LT(victory->seconds, 10.0);
}

// A name played in the code without a rendered asset would play nothing.
TEST(SoundAssets, EverySoundNamedInTheGameCodeExists) {
  load_assets();
  // Finds whole quoted literals, even inside comments; a name put together at run time is not
  // seen.
  const std::regex name("\"(sd_[a-z0-9_]+)\"");
  int files = 0;
  for (const auto& e :
       fs::recursive_directory_iterator(fs::path(GEMLASH_SOURCE_DIR) / "src" / "game")) {
    const auto ext = e.path().extension();
    if (ext != ".cpp" && ext != ".hpp") continue;
    ++files;
    std::ifstream in(e.path());
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    // The iterator refers into text, so the string must be a named one that outlives the loop.
    for (std::sregex_iterator it(text.begin(), text.end(), name), end; it != end; ++it)
      EXPECT_NE(find((*it)[1]), nullptr)
          << e.path().filename() << " plays " << (*it)[1] << ", which has no asset";
  }
  // With no file read the loop would pass without checking a name.
  EXPECT_GT(files, 0);
}

TEST(SoundAssets, ListSoundsPrintsEveryAssetWithTracksByTheirFieldNames) {
  load_assets();
  FILE* p = popen((std::string(GEMLASH_BIN) + " --list-sounds").c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::set<std::string> lines;
  char buf[256];
  while (std::fgets(buf, sizeof buf, p)) lines.insert(std::string(buf, std::strcspn(buf, "\n")));
  ASSERT_EQ(pclose(p), 0);
  // Lines are kept in a set, so a line printed twice also makes the count fall short.
  EXPECT_EQ(lines.size(), rendered().size());
  char hit[64];
  std::snprintf(hit, sizeof hit, "sd_hit sound %.2f", find("sd_hit")->seconds);
  EXPECT_TRUE(lines.count(hit));
  for (const char* field : {"beach", "forest", "forest_caves", "snow_train", "victory"}) {
    bool seen = false;
    // The field must start the line and be followed by " music ", so "forest" is not satisfied by
    // the line of "forest_caves".
    for (const auto& l : lines) seen = seen || l.rfind(std::string(field) + " music ", 0) == 0;
    EXPECT_TRUE(seen) << field;
  }
}

}  // namespace
}  // namespace audio_test
