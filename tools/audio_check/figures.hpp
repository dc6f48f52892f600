#pragma once
// The figures of every built sound and track, measured on the decoded files
// as a sound engineer would, and held against the mastering targets.
#include <string>
#include <vector>

#include "loudness.hpp"
#include "platform/mixing/sources.hpp"

namespace audio_check {

struct Asset {
  std::string name, file, category;
  bool music = false, loop = false;
  double limited_db = 0;      // tracks: what the mastering limiter took off the peaks
  platform::mixing::Pcm pcm;  // decoded
};

struct Figures {
  synth::Measurement m;
  double loudness = 0;         // the category's measure: integrated or momentary maximum
  double target = 0;           // LUFS; NaN without a category
  double phone_loss = 0;       // LU, by the same measure
  double first = 0, last = 0;  // |first| and |last| sample
  double mix_peak_db = 0;      // effects: loudest moment over the reference tracks
  std::vector<std::string> faults;
};

// Reads audio.index.json in `dir` and decodes every asset it lists.
bool load_assets(const std::string& dir, std::vector<Asset>& out, std::string& why);

// Every asset's figures, in the order given; `references` receives the names
// of the tracks the effects were mixed over.
std::vector<Figures> measure_all(const std::vector<Asset>& assets,
                                 std::vector<std::string>& references);

// Shares of the power below 150 Hz, from 150 Hz to 2.5 kHz and above: where
// the weight of a mix lies.
struct Balance {
  double low = 0, mid = 0, high = 0;
};
Balance balance(const platform::mixing::Pcm& pcm);

// How far apart two effects sound: the mean difference, in dB, of their
// spectrograms (20 bands from 50 Hz to 16 kHz, 12 ms apart, over the first
// 0.75 s, each above a floor 50 dB under its loudest moment) wherever either
// sounds. Near-copies differ by a few dB; distinct sounds by well over ten.
struct Likeness {
  std::string a, b;
  double score = 0;  // dB
};
std::vector<Likeness> likeness(const std::vector<Asset>& assets);

// The table for docs/AUDIO.md.
std::string markdown(const std::vector<Asset>& assets, const std::vector<Figures>& figures,
                     const std::vector<std::string>& references);

// Spectrograms one above the other, on the same scales: time across,
// frequency (30 Hz to 16 kHz, logarithmic) up.
bool spectrogram_png(const std::vector<const Asset*>& tracks, double seconds,
                     const std::string& path, std::string& why);

}  // namespace audio_check
