#pragma once
// A mixer without sound: voices keep time with the steps and last exactly as
// long as the real audio files, so headless runs see the game's lifetimes.
#include <map>
#include <string>
#include <vector>

#include "engine/audio.hpp"

namespace platform {

class FakeMixer : public engine::Audio {
 public:
  static constexpr int kMusicChannels = 2;  // the room's track and the train layer

  explicit FakeMixer(int channels = 32) : channels_(channels) {}
  engine::Voice play(engine::Sound s, int priority, bool loop) override;
  void stop(engine::Voice v) override;
  void stop_all() override;
  void pause(engine::Voice v) override;
  void resume(engine::Voice v) override;
  bool is_playing(engine::Voice v) const override;
  bool is_playing(engine::Sound s) const override;
  void set_gain(engine::Voice v, double gain, int ms) override;
  double gain(engine::Voice v) const override;
  void advance(double ms) override;

  // Sounds started, in order (names), for dumps and tests.
  const std::vector<std::string>& started() const { return started_; }
  int playing_count() const;
  engine::Sound sound_of(engine::Voice v) const;
  bool paused(engine::Voice v) const;

 private:
  struct VoiceState {
    engine::Sound sound;
    int priority = 0;
    bool loop = false;
    bool paused = false;
    double position_ms = 0, length_ms = 0;
    double gain = 1, gain_from = 1, gain_to = 1, fade_ms = 0, fade_done_ms = 0;
  };
  int channels_;
  engine::Voice next_ = 1;
  std::map<engine::Voice, VoiceState> voices_;
  std::vector<std::string> started_;
};

}  // namespace platform
