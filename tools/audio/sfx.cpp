// Sound effects in the manner of the classic retro generators: one or more
// layers, each a wave with an envelope, a pitch that slides, vibrato,
// arpeggio jumps, noise and two simple filters.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "mastering.hpp"
#include "synth.hpp"

namespace synth {

namespace {

// The defaults alone make a sound: a 440 Hz square wave held for 0.1 s and faded over 0.2 s. Times
// are in seconds.
struct Layer {
  Wave wave = Wave::square;
  double duty = 0.5, duty_slide = 0;  // per second
  double attack = 0, sustain = 0.1, decay = 0.2, punch = 0;
  double pitch = 440;                           // Hz at the start
  double slide = 0, slide_accel = 0;            // semitones per second (and per second squared)
  double pitch_min = 20;                        // the slide stops here
  double vib_depth = 0, vib_speed = 0;          // semitones, Hz
  std::vector<std::pair<double, double>> arps;  // (time, semitones), added up
  double repeat = 0;                            // the pitch restarts every so many seconds
  double noise = 0;                             // white noise mixed into the wave
  double lowpass = 0, highpass = 0;             // Hz; 0 is off
  double volume = 0.5;
  double delay = 0;  // start of the layer
  double length() const { return delay + attack + sustain + decay; }
};

bool fail(Error& err, const std::string& file, int line, const std::string& what) {
  err.text = file + ":" + std::to_string(line) + ": " + what;
  return false;
}

// Adds one layer into the shared buffer, computing pitch, wave, filters and envelope afresh for
// each sample. Needs no particular layer order, since it sums and never overwrites.
void render_layer(const Layer& L, std::vector<float>& out, std::uint32_t seed) {
  // The hiss gets a seed of its own, so it does not repeat the sequence of a layer whose wave is
  // already noise.
  Oscillator osc(seed), hiss(seed * 7919u + 13u);
  OnePole lp, hp;
  if (L.lowpass > 0) lp.set_lowpass(L.lowpass);
  if (L.highpass > 0) hp.set_highpass(L.highpass);
  const std::size_t start = static_cast<std::size_t>(std::lround(L.delay * kRate));
  const std::size_t n =
      static_cast<std::size_t>(std::lround((L.attack + L.sustain + L.decay) * kRate));
  // Only ever grows: a short layer must not cut off a longer one rendered before it, and new
  // samples start at zero ready for the sum.
  if (out.size() < start + n) out.resize(start + n, 0.0f);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Only the slide and the arps restart with the repeat. Vibrato, duty slide and envelope run on
    // the layer's own time t.
    const double tp = L.repeat > 0 ? std::fmod(t, L.repeat) : t;
    // Distance under constant acceleration, in semitones: a slide of -24 with no acceleration has
    // dropped 12 after half a second, taking 440 Hz to 220.
    double semis = L.slide * tp + 0.5 * L.slide_accel * tp * tp;
    // Jumps pile up once their time has passed: 4 at 0.1 s and 3 at 0.2 s give 7 from 0.2 s on.
    for (const auto& [when, by] : L.arps)
      if (tp >= when) semis += by;
    if (L.vib_depth > 0) semis += L.vib_depth * std::sin(2 * 3.14159265358979 * L.vib_speed * t);
    const double freq = std::max(L.pitch_min, L.pitch * std::pow(2.0, semis / 12.0));
    // A zero attack or sustain never enters its branch, so neither is divided by. Punch lifts the
    // start of the sustain and is gone by its end: 0.5 begins at 1.5 and lands on 1, where the
    // decay takes over.
    double env;
    if (t < L.attack)
      env = t / L.attack;
    else if (t < L.attack + L.sustain)
      env = 1 + L.punch * (1 - (t - L.attack) / L.sustain);
    else
      env = std::max(0.0, 1 - (t - L.attack - L.sustain) / std::max(L.decay, 1e-6));
    float v = osc.next(L.wave, freq, L.duty + L.duty_slide * t);
    // A crossfade, not an addition: at 1 the hiss replaces the wave. At 20000 Hz the hiss draws a
    // new value on most samples.
    if (L.noise > 0)
      v = static_cast<float>(v * (1 - L.noise) + hiss.next(Wave::noise, 20000, 0) * L.noise);
    // Filtering comes before the envelope, so the filters' memory cannot ring on past the decay.
    if (L.lowpass > 0) v = lp.process(v);
    if (L.highpass > 0) v = hp.process(v);
    out[start + i] += static_cast<float>(v * env * L.volume);
  }
}

}  // namespace

// Parses the whole text before rendering anything. On a fault the samples in `effect` stay as they
// were, though its category may have changed.
bool render_sfx(const std::string& text, const std::string& file, Effect& effect, Error& err) {
  std::vector<Layer> layers(1);
  std::vector<float>& out = effect.mono;
  effect.category.clear();
  std::istringstream in(text);
  std::string raw;
  int line_no = 0;
  // Tells a [layer] that merely heads the first layer from one that opens another. A file without
  // any [layer] fills the layer made above.
  bool any_key = false;
  while (std::getline(in, raw)) {
    ++line_no;
    const auto hash = raw.find('#');
    if (hash != std::string::npos) raw.erase(hash);
    std::istringstream line(raw);
    std::string key;
    if (!(line >> key)) continue;
    if (key == "[layer]") {
      if (any_key) layers.emplace_back();
      any_key = true;
      continue;
    }
    if (key == "category") {  // of the whole sound, not of a layer
      line >> effect.category;
      if (!find_target(effect.category, false))
        return fail(err, file, line_no, "unknown category " + effect.category);
      continue;
    }
    any_key = true;
    Layer& L = layers.back();
    if (key == "wave") {
      std::string w;
      line >> w;
      if (!parse_wave(w, L.wave)) return fail(err, file, line_no, "unknown wave " + w);
      continue;
    }
    // Reading stops at the first word that is not a number, which leaves the stream short of its
    // end; that is how the check below finds it.
    std::vector<double> v;
    double d;
    while (line >> d) v.push_back(d);
    if (!line.eof()) return fail(err, file, line_no, "a number was expected after " + key);
    auto want = [&](std::size_t count) { return v.size() == count; };
    // Keys with a single number share one path through member pointers, so a new one needs a field
    // and an entry here, plus an exception below if it may be negative.
    static const std::map<std::string, double Layer::*> kOne = {
        {"duty", &Layer::duty},
        {"duty_slide", &Layer::duty_slide},
        {"attack", &Layer::attack},
        {"sustain", &Layer::sustain},
        {"decay", &Layer::decay},
        {"punch", &Layer::punch},
        {"pitch", &Layer::pitch},
        {"slide", &Layer::slide},
        {"slide_accel", &Layer::slide_accel},
        {"pitch_min", &Layer::pitch_min},
        {"repeat", &Layer::repeat},
        {"noise", &Layer::noise},
        {"lowpass", &Layer::lowpass},
        {"highpass", &Layer::highpass},
        {"volume", &Layer::volume},
        {"delay", &Layer::delay}};
    if (auto it = kOne.find(key); it != kOne.end()) {
      if (!want(1)) return fail(err, file, line_no, key + " takes one number");
      if (v[0] < 0 && key != "slide" && key != "slide_accel" && key != "duty_slide")
        return fail(err, file, line_no, key + " cannot be negative");
      L.*(it->second) = v[0];
    } else if (key == "vibrato") {
      if (!want(2)) return fail(err, file, line_no, "vibrato takes a depth and a speed");
      L.vib_depth = v[0], L.vib_speed = v[1];
    } else if (key == "arp") {
      if (!want(2)) return fail(err, file, line_no, "arp takes semitones and a time");
      // The file gives semitones first, but the pair holds the time first: "arp 7 0.1" is stored
      // as (0.1, 7). Semitones may be negative.
      L.arps.emplace_back(v[1], v[0]);
    } else {
      return fail(err, file, line_no, "unknown parameter " + key);
    }
  }
  // Layers overlap, so the sound lasts as long as the layer that ends last, delay included.
  double longest = 0;
  for (const Layer& L : layers) longest = std::max(longest, L.length());
  if (longest <= 0.001) return fail(err, file, line_no, "the sound has no length");
  out.clear();
  // Each layer gets a different seed, so two noise layers do not double each other; the fixed
  // start makes every run give the same sound.
  std::uint32_t seed = 1;
  for (const Layer& L : layers) render_layer(L, out, seed++);
  dc_block(out);
  // A millisecond of fade in and five of fade out, so no effect starts or
  // stops on a click, whatever its waves do at those moments.
  const std::size_t rise = std::min<std::size_t>(out.size(), kRate / 1000);
  // Runs after the DC filter, which could otherwise move the ends off zero again. The factors go
  // 0, 1/44, 2/44 and so on, and the loop below mirrors this from the last sample.
  for (std::size_t i = 0; i < rise; ++i) out[i] *= static_cast<float>(i) / rise;
  const std::size_t fade = std::min<std::size_t>(out.size(), kRate / 200);
  for (std::size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / fade;
  master(out, nullptr, false, effect.category);
  return true;
}

}  // namespace synth
