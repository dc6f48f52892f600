#pragma once
// One playing sound on its way to the output: its source, its gain (with the
// short fades that keep every start, stop, pause and volume change free of
// clicks) and the headroom of its bus. The SDL mixer runs voices on its
// mixing thread; the headless mixer runs the very same voices when it renders.
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/mixing/sources.hpp"

namespace platform::mixing {

// Every start and stop of a sound, and every change of its gain, is spread
// over at least this long: 5 ms is too short to hear as a fade, long enough
// that a cut waveform does not click.
inline constexpr double kEdgeMs = 5.0;

// Headroom of the two buses, before they meet at the output limiter. Chosen
// with the audio check so that the loudest effect over the loudest track
// stays under -1 dBFS without the limiter's help (docs/AUDIO.md).
inline constexpr double kMusicBus = 0.55;
inline constexpr double kEffectBus = 0.55;

// A gain that moves in straight lines, sample by sample. The game thread sends
// commands; the mixing thread applies them. Each command carries the whole
// wish (target, time, mode), so only the latest one matters.
class Gain {
 public:
  enum class Mode : std::uint8_t { play, pause, stop };

  // Game thread.
  void set(double gain, double ms);  // from where it is now to gain
  void pause();                      // fades out, then the voice holds still
  void resume();                     // fades back in to the last gain
  void stop();                       // fades out for good
  Mode mode() const { return mode_; }

  // Mixing thread: takes the latest command, then scales interleaved stereo
  // frames along the ramp.
  void update();
  void apply(float* stereo, std::size_t frames);
  bool faded_out() const { return applied_ != Mode::play && left_ == 0 && value_ == 0; }
  // Frames until a pause or a stop has faded out (none while playing).
  std::size_t fading_frames() const { return applied_ == Mode::play ? 0 : left_; }
  // Either thread: true once a pause or a stop has faded all the way out.
  bool silent() const { return silent_.load(std::memory_order_acquire); }

 private:
  void publish(double ms);
  // Game side.
  float target_ = 0;
  Mode mode_ = Mode::play;
  std::uint16_t serial_ = 0;
  std::atomic<std::uint64_t> command_{0};
  // Mixing side.
  std::uint16_t seen_ = 0;
  double value_ = 0, step_ = 0, goal_ = 0;
  std::size_t left_ = 0;
  Mode applied_ = Mode::play;
  std::atomic<bool> silent_{false};
};

class Voice {
 public:
  // Starts silent and rises to `gain` over the edge; `bus` is its headroom.
  Voice(std::unique_ptr<Source> source, double bus, double gain);

  Gain& gain() { return gain_; }
  // Mixing thread: writes (not adds) `frames` stereo frames. After its end,
  // and while paused and faded out, it writes silence and reads nothing.
  void render(float* stereo, std::size_t frames);
  // The source has played to its end.
  bool ended() const { return ended_.load(std::memory_order_acquire); }

 private:
  std::unique_ptr<Source> source_;
  float bus_;
  Gain gain_;
  std::atomic<bool> ended_{false};
};

}  // namespace platform::mixing
