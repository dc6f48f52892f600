// Sound effects as instances, on the fake mixer.
#include "audio/audio_fixture.hpp"

namespace audio_test {
namespace {

using gemlash::obj_sound_effect;

class SoundEffect : public AudioGame {};

TEST_F(SoundEffect, PlaysAtTheEffectVolumeAndEndsWithItsSound) {
  start();
  globals().sfx_volume = 0.7;
  controller()->PlaySound(snd("sd_hit"), 1, 0);
  ASSERT_EQ(effects(), 1);
  obj_sound_effect* e = game_->first<obj_sound_effect>();
  EXPECT_EQ(e->is_started, 1);
  EXPECT_TRUE(mixer().is_playing(e->sound_instance));  // started in the caller's step
  EXPECT_DOUBLE_EQ(mixer().gain(e->sound_instance), 0.7);
  // Alive for as long as the rendered sound lasts, then gone with the debug line.
  const int life = steps_for(seconds_of("sd_hit"));
  steps(life - 1);
  EXPECT_EQ(effects(), 1);
  EXPECT_EQ(debug_count("Destroyed sound effect instance"), 0);
  steps(2);
  EXPECT_EQ(effects(), 0);
  EXPECT_EQ(debug_count("Destroyed sound effect instance"), 1);
}

TEST_F(SoundEffect, TwoCopiesInOneStepAndOneStopEndsBoth) {
  start();
  controller()->PlaySound(snd("sd_plane"), 1, 0);
  controller()->PlaySound(snd("sd_plane"), 1, 0);
  controller()->PlaySound(snd("sd_gem"), 1, 0);
  auto all = game_->all<obj_sound_effect>();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_NE(all[0]->sound_instance, all[1]->sound_instance);
  EXPECT_EQ(mixer().playing_count(), 3);
  controller()->StopSound(snd("sd_plane"));
  EXPECT_FALSE(mixer().is_playing(snd("sd_plane")));
  EXPECT_TRUE(mixer().is_playing(snd("sd_gem")));  // another sound plays on
  EXPECT_EQ(effects(), 1);
}

TEST_F(SoundEffect, RoomEndCutsEveryEffect) {
  start();
  go("rm_level_select");
  controller()->PlaySound(snd("sd_plane"), 1, 0);
  steps(3);
  ASSERT_TRUE(mixer().is_playing(snd("sd_plane")));
  go("rm_beach_2");
  EXPECT_EQ(effects(), 0);
  EXPECT_FALSE(mixer().is_playing(snd("sd_plane")));
}

TEST_F(SoundEffect, WithoutASoundTheInstanceRemovesItselfAndTouchesNothing) {
  start();
  controller()->PlaySound(snd("sd_plane"), 1, 0);
  auto* empty = game_->create<obj_sound_effect>(0, 0);
  for (int n : {1, 2, 3}) {  // pause, resume, stop: nothing was started
    empty->handler(n);
    EXPECT_EQ(empty->is_paused, 0);
  }
  EXPECT_FALSE(empty->exists());
  auto* none = game_->create<obj_sound_effect>(0, 0);
  none->handler(0);
  EXPECT_FALSE(none->exists());
  EXPECT_EQ(mixer().playing_count(), 1);  // the plane was not disturbed
}

TEST_F(SoundEffect, PausedEffectsHoldAndResumeAtTheNewVolume) {
  start();
  go("rm_level_select");
  controller()->PlaySound(snd("sd_plane"), 1, 0);
  auto* e = game_->first<obj_sound_effect>();
  const engine::Voice v = e->sound_instance;
  const int played = 10;
  steps(played);
  // The pause menu: effects first, then every other instance stands still.
  gemlash::pause_sound_effects(*game_);
  game_->deactivate_all_except({controller(), music()});
  globals().sfx_volume = 0.3;
  steps(steps_for(seconds_of("sd_plane")) + 30);  // longer than the whole sound
  EXPECT_TRUE(mixer().is_playing(v));
  EXPECT_TRUE(mixer().paused(v));
  EXPECT_DOUBLE_EQ(mixer().gain(v), 1.0);  // quiet until resume, at the old gain
  game_->activate_all();
  gemlash::resume_sound_effects(*game_);
  EXPECT_FALSE(mixer().paused(v));
  EXPECT_DOUBLE_EQ(mixer().gain(v), 0.3);
  // It continues where it stood: the rest of the sound, not all of it.
  const int rest = steps_for(seconds_of("sd_plane")) - played;
  steps(rest - 2);
  EXPECT_TRUE(e->exists());
  steps(4);
  EXPECT_EQ(effects(), 0);
}

// When more effects play than the mixer has channels, the least important
// gives way; an effect no more important than all of them is not heard.
TEST_F(SoundEffect, ThePriorityDecidesWhoIsDroppedButNeverTheMusic) {
  start();
  go("rm_beach_1");
  const engine::Voice track = music()->track_voice();
  for (int i = 0; i < 32; ++i) controller()->PlaySound(snd("sd_plane"), i == 0 ? 1 : 10, 0);
  EXPECT_EQ(mixer().playing_count(), 32);
  controller()->PlaySound(snd("sd_player_hurt"), 50, 0);
  EXPECT_TRUE(mixer().is_playing(snd("sd_player_hurt")));
  EXPECT_EQ(mixer().playing_count(), 32);
  controller()->PlaySound(snd("sd_gem"), 10, 0);  // nothing below 10 is left
  EXPECT_FALSE(mixer().is_playing(snd("sd_gem")));
  EXPECT_TRUE(mixer().is_playing(track));
  steps(1);  // the dropped ones' instances notice at their late step
  EXPECT_EQ(effects(), 32);
}

}  // namespace
}  // namespace audio_test
