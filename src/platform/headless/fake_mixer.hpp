#pragma once
// A mixer without a sound device: voices keep time with the steps and last
// exactly as long as the real audio files, so headless runs see the game's
// lifetimes. Asked to, it also mixes what plays, step by step, with the same
// voices, fades, headroom and limiter as the game's SDL mixer, so tests can
// listen to a headless run sample by sample.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "platform/mixing/limiter.hpp"
#include "platform/mixing/voice.hpp"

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

  // From now on each advance() mixes the step's audio onto output():
  // interleaved stereo at 44.1 kHz, after the limiter. Sounds started before
  // are not heard.
  void render_audio() { rendering_ = true; }
  const std::vector<float>& output() const { return output_; }
  // The output before the limiter, to see how much headroom the mix left.
  const std::vector<float>& output_before_limiter() const { return raw_; }
  void clear_output() { output_.clear(), raw_.clear(); }

 private:
  struct VoiceState {
    engine::Sound sound;
    int priority = 0;
    bool loop = false;
    bool paused = false;
    double position_ms = 0, length_ms = 0;
    double gain = 1, gain_from = 1, gain_to = 1, fade_ms = 0, fade_done_ms = 0;
    std::unique_ptr<mixing::Voice> voice;  // when rendering
  };
  // Drops a voice; a rendered one fades out over the edge first.
  void remove(std::map<engine::Voice, VoiceState>::iterator it);
  void mix(std::size_t frames);
  std::unique_ptr<mixing::Voice> make_voice(const VoiceState& v, bool music);

  int channels_;
  engine::Voice next_ = 1;
  std::map<engine::Voice, VoiceState> voices_;
  std::vector<std::string> started_;
  bool rendering_ = false;
  double frames_due_ = 0;
  std::vector<std::unique_ptr<mixing::Voice>> fading_;
  std::map<int, std::shared_ptr<const mixing::Pcm>> pcm_;  // by sound index
  mixing::Limiter limiter_;
  std::vector<float> output_, raw_, scratch_;
};

}  // namespace platform
