/*
 * Turns wave names, note names and frequencies into numbers and samples. An Oscillator carries its
 * phase, held noise value and random state from call to call, and a OnePole its running average,
 * so each signal needs its own object, fed in sample order. The envelope and note functions keep
 * no state and work from their arguments and settings alone.
 */
#include <algorithm>
#include <cctype>
#include <cmath>

#include "synth.hpp"

namespace synth {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Smooths a step of the naive waveform at phase t (dt: phase per sample), so
// square and saw do not alias into a harsh buzz at high notes.
double poly_blep(double t, double dt) {
  // Just after the step the correction runs from -1 to 0, and just before it from 0 to 1, so a
  // jump from -1 to 1 passes through 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

bool parse_wave(const std::string& name, Wave& out) {
  static const std::map<std::string, Wave> kWaves = {
      {"square", Wave::square}, {"pulse", Wave::square}, {"triangle", Wave::triangle},
      {"saw", Wave::saw},       {"sine", Wave::sine},    {"noise", Wave::noise}};
  auto it = kWaves.find(name);
  if (it == kWaves.end()) return false;
  out = it->second;
  return true;
}

// A state of zero would stay zero for ever, which is why the constructor swaps a zero seed for 1.
float Oscillator::white() {
  // xorshift32: the same noise on every machine, build after build.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ & 0xFFFFFF) / static_cast<float>(0x7FFFFF) - 1.0f;
}

float Oscillator::next(Wave w, double freq, double duty) {
  // Capped at half a cycle per sample, so one subtraction below is enough to wrap the phase.
  const double dt = std::clamp(freq / kRate, 0.0, 0.5);
  const double t = phase_;
  double v = 0;
  switch (w) {
    case Wave::square: {
      duty = std::clamp(duty, 0.05, 0.95);
      v = t < duty ? 1.0 : -1.0;
      v += poly_blep(t, dt);
      // Shifts the phase so the falling edge at t = duty lands on 0, where poly_blep expects its
      // step.
      v -= poly_blep(std::fmod(t + 1.0 - duty, 1.0), dt);
      v -= 2.0 * duty - 1.0;  // a narrow pulse sits off centre: take its mean away
      break;
    }
    case Wave::saw:
      v = 2.0 * t - 1.0 - poly_blep(t, dt);
      break;
    case Wave::triangle:
      v = t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t;
      break;
    case Wave::sine:
      v = std::sin(2 * kPi * t);
      break;
    case Wave::noise:
      v = held_;
      break;
  }
  phase_ += dt;
  if (w == Wave::noise) {
    // A new random value every half period.
    if (phase_ >= 0.5) {
      phase_ -= 0.5;
      held_ = white();
    }
  } else if (phase_ >= 1.0) {
    phase_ -= 1.0;
  }
  return static_cast<float>(v);
}

// The release starts from whatever level the gate closed on, even mid-attack, and falls as a
// square: halfway through, a quarter is left.
double Adsr::level(double t, double gate) const {
  auto held = [&](double u) {
    if (u < attack) return attack > 0 ? u / attack : 1.0;
    u -= attack;
    if (u < decay) return 1.0 - (1.0 - sustain) * (u / decay);
    return sustain;
  };
  if (t < 0) return 0;
  if (t < gate) return held(t);
  if (release <= 0) return 0;
  const double r = (t - gate) / release;
  return r >= 1 ? 0 : held(gate) * (1 - r) * (1 - r);
}

double midi_to_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Takes one octave digit, with an optional minus, and writes `midi` only on success. "Bb5" is 11 -
// 1 + 6 * 12 = 82.
bool parse_note(const std::string& s, int& midi) {
  static const int kBase[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (s.size() < 2) return false;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  if (letter < 'A' || letter > 'G') return false;
  int n = kBase[letter - 'A'];
  std::size_t i = 1;
  if (s[i] == '#')
    ++n, ++i;
  else if (s[i] == 'b')
    --n, ++i;
  if (i >= s.size()) return false;
  int octave = 0;
  bool negative = false;
  if (s[i] == '-') negative = true, ++i;
  if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i])) || i + 1 != s.size())
    return false;
  octave = (s[i] - '0') * (negative ? -1 : 1);
  midi = (octave + 1) * 12 + n;
  return true;
}

void OnePole::set_lowpass(double hz) {
  high_ = false;
  a_ = 1.0 - std::exp(-2 * kPi * std::clamp(hz, 1.0, kRate / 2.0) / kRate);
}

void OnePole::set_highpass(double hz) {
  high_ = true;
  a_ = 1.0 - std::exp(-2 * kPi * std::clamp(hz, 1.0, kRate / 2.0) / kRate);
}

// z_ trails the input as the low-pass; the high-pass is what remains after subtracting it.
float OnePole::process(float x) {
  z_ += a_ * (x - z_);
  return static_cast<float>(high_ ? x - z_ : z_);
}

}  // namespace synth
