// The music manager on the fake mixer: the room table, the stop-everything
// rule, music_on, the victory tune and the train layer.
#include <algorithm>

#include "audio/audio_fixture.hpp"

namespace audio_test {
namespace {

// The helpers ask the manager again on each call, so track() gives whatever voice it holds at that
// moment. A test that checks whether a track survived a room change has to save the voice first
// and compare afterwards.
class Music : public AudioGame {
 protected:
  engine::Voice track() { return music()->track_voice(); }
  engine::Sound playing_track() { return mixer().sound_of(track()); }
  // Counts effects as well as tracks, since both go into the mixer's list of starts. An unchanged
  // count across a room change means nothing was restarted.
  std::size_t starts() { return mixer().started().size(); }
};

TEST_F(Music, OneManagerLivesThroughEveryRoom) {
  start();
  EXPECT_FALSE(music()->music_to_play);  // the preload room has no track
  // Every track field names its asset.
  EXPECT_EQ(music()->title, snd("sd_title"));
  EXPECT_EQ(music()->beach, snd("sd_beach_main"));
  EXPECT_EQ(music()->forest, snd("sd_forest_main"));
  EXPECT_EQ(music()->snow_train, snd("sd_snow_train"));
  EXPECT_EQ(music()->victory, snd("sd_victory"));
  // The boss room comes last because the check after the loop expects its track.
  for (const char* room : {"rm_title_screen", "rm_beach_1", "rm_level_select", "rm_beach_boss"}) {
    go(room);
    EXPECT_EQ(game_->count<gemlash::obj_music>(), 1) << room;
  }
  EXPECT_EQ(music()->music_to_play, snd("sd_beach_boss"));
}

TEST_F(Music, TheBeachTrackCarriesThroughUnlistedRoomsUntilTheCaves) {
  // An effect started as the caves are built is stopped with the music.
  builds_["rm_beach_5"] = [](engine::Game& g) {
    g.first<gemlash::obj_global_control>()->PlaySound(snd("sd_plane"), 1, 0);
  };
  // start() copies each builds_ entry into its room definition, so the entry above must be set
  // before this call.
  start();
  go("rm_beach_1");
  const engine::Voice beach = track();
  EXPECT_EQ(playing_track(), snd("sd_beach_main"));
  EXPECT_DOUBLE_EQ(mixer().gain(beach), 1.0);
  const std::size_t before = starts();
  for (const char* room : {"rm_beach_2", "rm_beach_3"}) {
    go(room);
    steps(5);
    EXPECT_TRUE(mixer().is_playing(beach)) << room;
  }
  EXPECT_EQ(starts(), before);  // nothing was restarted on the way
  go("rm_beach_5");
  EXPECT_FALSE(mixer().is_playing(beach));
  EXPECT_EQ(playing_track(), snd("sd_beach_caves"));
  // Shows the effect did start, so the next check means it was stopped rather than never played.
  EXPECT_EQ(std::count(mixer().started().begin(), mixer().started().end(), "sd_plane"), 1);
  EXPECT_FALSE(mixer().is_playing(snd("sd_plane")));
  // The effect's instance outlives its stopped voice until a step runs.
  EXPECT_EQ(effects(), 1);
  steps(1);
  EXPECT_EQ(effects(), 0);  // gone at its next late step
}

TEST_F(Music, AListedRoomWithTheSameTrackNeitherRestartsNorChangesTheGain) {
  start();
  go("rm_beach_1");
  const engine::Voice beach = track();
  steps(30);
  globals().music_volume = 0.4;  // changed without the volume handler
  const std::size_t before = starts();
  go("rm_beach_7");
  EXPECT_EQ(track(), beach);
  EXPECT_EQ(starts(), before);
  // Still 1.0 and not 0.4: entering a room that keeps its track does not apply the volume again.
  EXPECT_DOUBLE_EQ(mixer().gain(beach), 1.0);
}

TEST_F(Music, WithMusicOffEachNewTrackStartsPausedButTheVictoryIsHeard) {
  // The options file is written before the game is made, so both settings are in force before the
  // first track starts.
  start("[options.ini]\nmusic_toggle=0\nmusic_volume=0.8\n");
  ASSERT_EQ(globals().music_on, 0);
  go("rm_beach_1");
  const engine::Voice beach = track();
  EXPECT_TRUE(mixer().is_playing(beach));  // started...
  EXPECT_TRUE(mixer().paused(beach));      // ...and paused at once
  go("rm_beach_2");
  EXPECT_TRUE(mixer().paused(beach));
  go("rm_beach_boss");
  EXPECT_NE(track(), beach);
  EXPECT_TRUE(mixer().paused(track()));
  // Event 10 stops the current track and starts the victory tune, which ignores music_on but takes
  // its gain from music_volume.
  music()->handler(10);
  const engine::Voice tune = music()->victory_voice();
  EXPECT_FALSE(mixer().is_playing(track()));
  EXPECT_TRUE(mixer().is_playing(tune));
  EXPECT_FALSE(mixer().paused(tune));
  EXPECT_DOUBLE_EQ(mixer().gain(tune), 0.8);
}

TEST_F(Music, TheVictoryTunePlaysOnceAtTheMusicVolumeInARoomWithNoTrack) {
  start();
  go("rm_level_select");
  EXPECT_FALSE(music()->music_to_play);
  globals().music_volume = 0.5;
  music()->handler(10);
  const engine::Voice tune = music()->victory_voice();
  EXPECT_EQ(mixer().sound_of(tune), snd("sd_victory"));
  EXPECT_DOUBLE_EQ(mixer().gain(tune), 0.5);
  // steps_for rounds up and one more step carries the mixer past the end: 2.51 s would need 151
  // steps, plus one.
  steps(steps_for(seconds_of("sd_victory")) + 1);
  EXPECT_FALSE(mixer().is_playing(tune));  // not looped
}

TEST_F(Music, TheVictoryStopsTheTrackThatPlaysOnInAnUnlistedRoom) {
  start();
  go("rm_beach_1");
  const engine::Voice beach = track();
  go("rm_beach_3");
  music()->handler(10);
  EXPECT_FALSE(mixer().is_playing(beach));
  EXPECT_TRUE(mixer().is_playing(music()->victory_voice()));
}

TEST_F(Music, AVolumeChangeReachesTheTrackEvenInAnUnlistedRoom) {
  start();
  go("rm_beach_1");
  go("rm_beach_2");
  globals().music_volume = 0.3;
  // Setting the global alone changes no voice; event 15 carries it to the mixer.
  music()->handler(15);
  EXPECT_DOUBLE_EQ(mixer().gain(track()), 0.3);
  EXPECT_EQ(debug_count("new music volume: 0.3"), 1);
}

TEST_F(Music, TheVolumeHandlerWritesItsLineWithoutAnyTrack) {
  start();
  globals().music_volume = 0.7;
  // No room was entered after the preload room, so there is no track to set and only the debug
  // line is written.
  music()->handler(15);
  EXPECT_EQ(debug_count("new music volume: 0.7"), 1);
  EXPECT_EQ(mixer().started().size(), 0u);
}

TEST_F(Music, TheTrainLayerStartsSilentFadesInRealTimeAndFollowsTheVolume) {
  start();
  go("rm_snow_train");
  const engine::Voice snow = track(), train = music()->train_voice();
  EXPECT_EQ(mixer().sound_of(snow), snd("sd_snow_main"));
  EXPECT_EQ(mixer().sound_of(train), snd("sd_snow_train"));
  EXPECT_DOUBLE_EQ(mixer().gain(train), 0.0);
  music()->handler(14);  // the hero boards: in over 1000 ms
  // 30 steps at 60 a second are 500 ms, half of the 1000 ms fade.
  steps(30);
  EXPECT_NEAR(mixer().gain(train), 0.5, 0.02);
  // 61 steps in all, about 1017 ms, so the fade is complete.
  steps(31);
  EXPECT_DOUBLE_EQ(mixer().gain(train), 1.0);
  music()->handler(13);  // the train stops: out over 300 ms
  // 19 steps are about 317 ms, just over the 300 ms fade.
  steps(19);
  EXPECT_DOUBLE_EQ(mixer().gain(train), 0.0);
  // A volume change while the train stands still sets the layer to it too.
  globals().music_volume = 0.6;
  music()->handler(15);
  EXPECT_DOUBLE_EQ(mixer().gain(snow), 0.6);
  EXPECT_DOUBLE_EQ(mixer().gain(train), 0.6);
  // Victory stops both.
  music()->handler(10);
  EXPECT_FALSE(mixer().is_playing(snow));
  EXPECT_FALSE(mixer().is_playing(train));
}

TEST_F(Music, NoTrainLayerWhenTheSnowTrackWasAlreadyPlaying) {
  start();
  // Entering this room first is what matters: the train room then finds its track already playing
  // and starts nothing, the layer included.
  go("rm_snow_1");
  const engine::Voice snow = track();
  go("rm_snow_train");
  EXPECT_EQ(track(), snow);
  EXPECT_FALSE(mixer().is_playing(snd("sd_snow_train")));
  music()->handler(14);
  // 70 steps are about 1167 ms, longer than the 1000 ms fade in, so a layer started by the event
  // would show by now.
  steps(70);
  EXPECT_FALSE(mixer().is_playing(snd("sd_snow_train")));
  EXPECT_DOUBLE_EQ(mixer().gain(snow), 1.0);
}

TEST_F(Music, TheTrainHandlersDoNothingOutsideTheTrainRoom) {
  start();
  go("rm_snow_1");
  music()->handler(13);
  music()->handler(14);
  steps(70);
  // A fade out begun by event 13 on the main track would have lowered this gain.
  EXPECT_DOUBLE_EQ(mixer().gain(track()), 1.0);
  EXPECT_FALSE(mixer().is_playing(snd("sd_snow_train")));
}

}  // namespace
}  // namespace audio_test
