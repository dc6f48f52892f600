#pragma once
// The project's small synthesizer: effects from parameter files (.sfx) and
// music from text scores (.score). Everything renders at one sample rate into
// float buffers that the writers turn into WAV or Ogg Vorbis files.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace synth {

inline constexpr int kRate = 44100;

// A parse or render fault: "file:line: what".
struct Error {
  std::string text;
};

// ---- oscillators and envelopes (wave.cpp) ----

enum class Wave { square, triangle, saw, sine, noise };
bool parse_wave(const std::string& name, Wave& out);

// One oscillator with band-limited edges (square, saw), and a noise source
// that holds each random value for half a period, so its pitch colours it.
class Oscillator {
 public:
  explicit Oscillator(std::uint32_t seed = 1) : rng_(seed ? seed : 1) {}
  // freq in Hz, duty 0..1 (square only).
  float next(Wave w, double freq, double duty);

 private:
  float white();
  double phase_ = 0;
  float held_ = 0;
  std::uint32_t rng_;
};

// Attack, decay to the sustain level, hold while the gate is open, release.
struct Adsr {
  double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.05;
  // Level at time t (seconds) of a note whose gate closes at `gate`.
  double level(double t, double gate) const;
  double length(double gate) const { return gate + release; }
};

double midi_to_hz(double note);
// "C4", "F#3", "Bb5" -> MIDI number (C4 = 60). False when not a note.
bool parse_note(const std::string& text, int& midi);

// One-pole filters, for colouring noise and taming the top end.
class OnePole {
 public:
  void set_lowpass(double hz);
  void set_highpass(double hz);
  float process(float x);

 private:
  bool high_ = false;
  double a_ = 1, z_ = 0, last_in_ = 0;
};

// ---- mastering (master.cpp) ----

// Takes out DC and rumble: a fourth-order high-pass at 20 Hz, on every sound
// and track, so pulse waves and slow noise leave no offset behind.
void dc_block(std::vector<float>& x);
// Brings a sound to its mastering category's loudness (mastering.hpp), or
// with no category to the peak ceiling. Music is limited on its way there;
// an effect is not, and the true-peak ceiling wins when both cannot be met.
// A mono effect (no right side) is judged as it plays, on both sides. False
// for an unknown category. `limited_db`: how far the limiter brought the
// loudest peak down.
bool master(std::vector<float>& left, std::vector<float>* right, bool music,
            const std::string& category, bool loop = false, double* limited_db = nullptr);

// ---- effects (sfx.cpp) ----

struct Effect {
  std::vector<float> mono;
  std::string category;
};

// Reads a .sfx file and renders it. False with `err` on a fault.
bool render_sfx(const std::string& text, const std::string& file, Effect& out, Error& err);

// ---- music (score.cpp, drums.cpp) ----

struct Track {
  std::vector<float> left, right;
  bool loop = true;
  double seconds = 0;  // one play-through (the loop length for looped tracks)
  std::string category;
  double limited_db = 0;  // what the mastering limiter took off the loudest peak
};

bool render_score(const std::string& text, const std::string& file, Track& out, Error& err);

// The drum kits, one per world (and one for the menus): `k` kick, `s` snare,
// `h` closed and `o` open hat, `c` crash, `t` `m` `y` low, mid and high tom,
// `x` clap, `r` the kit's small sound (a block, a tick, a bell).
bool has_kit(const std::string& name);
const std::vector<std::string>& kit_names();
// Adds one hit of `kind` at `velocity` into `out` (at most `room` samples).
void render_drum(const std::string& kit, char kind, double velocity, float* out, std::size_t room,
                 std::uint32_t seed);

// ---- files (encode.cpp) ----

bool write_wav(const std::string& path, const std::vector<float>& mono, std::string& why);
bool write_ogg(const std::string& path, const Track& track, std::string& why);

}  // namespace synth
