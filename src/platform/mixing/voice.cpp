#include "platform/mixing/voice.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::mixing {

namespace {

// The bits of a float and back (std::bit_cast, which the web build's C++
// library lacks).
std::uint32_t float_bits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}
float bits_float(std::uint32_t u) {
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

// A command in one word: the gain's bits, the ramp's milliseconds, the mode
// and a serial that tells the mixing thread something new has come.
std::uint64_t pack(float gain, double ms, Gain::Mode mode, std::uint16_t serial) {
  const auto ms16 = static_cast<std::uint64_t>(std::clamp(std::lround(ms), 0L, 65535L));
  return static_cast<std::uint64_t>(float_bits(gain)) << 32 | ms16 << 16 |
         static_cast<std::uint64_t>(mode) << 14 | (serial & 0x3FFFu);
}

}  // namespace

void Gain::publish(double ms) {
  serial_ = static_cast<std::uint16_t>((serial_ + 1) & 0x3FFF);
  command_.store(pack(target_, std::max(ms, kEdgeMs), mode_, serial_), std::memory_order_release);
}

void Gain::set(double gain, double ms) {
  target_ = static_cast<float>(std::clamp(gain, 0.0, 1.0));
  publish(ms);
}

void Gain::pause() {
  if (mode_ != Mode::play) return;
  mode_ = Mode::pause;
  publish(kEdgeMs);
}

void Gain::resume() {
  if (mode_ != Mode::pause) return;
  mode_ = Mode::play;
  publish(kEdgeMs);
}

void Gain::stop() {
  mode_ = Mode::stop;
  publish(kEdgeMs);
}

void Gain::update() {
  const std::uint64_t c = command_.load(std::memory_order_acquire);
  const auto serial = static_cast<std::uint16_t>(c & 0x3FFF);
  if (serial == seen_) return;
  seen_ = serial;
  applied_ = static_cast<Mode>((c >> 14) & 0x3);
  const double ms = static_cast<double>((c >> 16) & 0xFFFF);
  goal_ = applied_ == Mode::play ? bits_float(static_cast<std::uint32_t>(c >> 32)) : 0.0;
  left_ = std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(ms * kRate / 1000.0)));
  step_ = (goal_ - value_) / static_cast<double>(left_);
  if (applied_ == Mode::play) silent_.store(false, std::memory_order_release);
}

void Gain::apply(float* stereo, std::size_t frames) {
  for (std::size_t i = 0; i < frames; ++i) {
    if (left_ > 0) {
      value_ = --left_ == 0 ? goal_ : value_ + step_;
    }
    const auto g = static_cast<float>(value_);
    stereo[2 * i] *= g;
    stereo[2 * i + 1] *= g;
  }
  if (faded_out()) silent_.store(true, std::memory_order_release);
}

Voice::Voice(std::unique_ptr<Source> source, double bus, double gain)
    : source_(std::move(source)), bus_(static_cast<float>(bus)) {
  gain_.set(gain, kEdgeMs);
}

void Voice::render(float* stereo, std::size_t frames) {
  gain_.update();
  std::size_t done = 0;
  while (done < frames) {
    if (ended() || gain_.faded_out()) {
      std::fill(stereo + 2 * done, stereo + 2 * frames, 0.0f);
      gain_.apply(stereo, 0);  // tells the game it is silent
      return;
    }
    // A fade out reads no further than its end, so a pause holds its place.
    std::size_t n = frames - done;
    if (gain_.fading_frames() > 0) n = std::min(n, gain_.fading_frames());
    float* out = stereo + 2 * done;
    const std::size_t got = source_->read(out, n);
    if (got < n) {
      std::fill(out + 2 * got, out + 2 * n, 0.0f);
      ended_.store(true, std::memory_order_release);
    }
    gain_.apply(out, n);
    for (std::size_t i = 0; i < 2 * n; ++i) out[i] *= bus_;
    done += n;
  }
}

}  // namespace platform::mixing
