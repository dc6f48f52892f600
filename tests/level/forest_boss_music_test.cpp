// Entering the forest boss's room stops the forest's music, from the woods
// and from the caves alike, and its own track takes over.
#include "audio/audio_fixture.hpp"

namespace audio_test {
namespace {

class ForestBossRoom : public AudioGame {
 protected:
  void SetUp() override {
    for (const char* name : {"rm_forest_1", "rm_forest_cave_8", "rm_forest_boss"}) {
      engine::RoomDef r;
      r.name = name;
      r.speed = kSpeed;
      rooms_.add(r);
    }
  }
};

TEST_F(ForestBossRoom, StopsTheForestTracks) {
  start();
  for (const char* from : {"rm_forest_1", "rm_forest_cave_8"}) {
    SCOPED_TRACE(from);
    go(from);
    steps(3);
    const engine::Sound forest = music()->music_to_play;
    ASSERT_TRUE(forest == snd("sd_forest_main") || forest == snd("sd_forest_caves"));
    ASSERT_TRUE(mixer().is_playing(forest));
    go("rm_forest_boss");
    steps(1);
    EXPECT_FALSE(mixer().is_playing(snd("sd_forest_main")));
    EXPECT_FALSE(mixer().is_playing(snd("sd_forest_caves")));
    EXPECT_TRUE(mixer().is_playing(music()->forest_boss));
  }
}

}  // namespace
}  // namespace audio_test
