// The drum kits. Every drum is the same little machine (a falling tone, a band
// of noise, a cluster of metal, a stick click) set differently: a kit is a
// table of those settings, one per world, so the beach has congas and a
// shaker, the desert a doum, a tek and a tambourine, the castle timpani.
#include <algorithm>
#include <cmath>
#include <map>

#include "synth.hpp"

namespace synth {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Drum {
  double length = 0.3;  // seconds
  double attack = 0;    // a soft start (shakers, brushes)
  // A tone falling from `from` to `to` Hz (`sweep`: its time constant).
  double tone = 0, from = 0, to = 0, sweep = 0.02, tone_decay = 0.1;
  bool triangle = false;
  // White noise through a band.
  double noise = 0, noise_decay = 0.05, hp = 0, lp = 0;
  int bursts = 1;  // claps and shakers: quick repeats, the last one rings
  double burst_gap = 0.01;
  // Six square waves at cymbal ratios: bells, jingles, gongs.
  double metal = 0, metal_hz = 0, metal_decay = 0.1;
  double click = 0;  // the stick or beater, the first 2 ms
};

using Kit = std::map<char, Drum>;

Drum tom(double base, double bend, double sweep, double decay, double slap = 0) {
  Drum d;
  d.length = std::min(1.0, decay * 4);
  d.tone = 0.9, d.from = base * bend, d.to = base, d.sweep = sweep, d.tone_decay = decay;
  d.noise = slap, d.noise_decay = 0.006, d.hp = 1500;
  return d;
}

const std::map<std::string, Kit>& kits() {
  static const std::map<std::string, Kit> k = {
      // The menus' kit: a plain electronic set.
      {"arcade",
       {{'k',
         {.length = 0.35,
          .tone = 1.1,
          .from = 168,
          .to = 48,
          .sweep = 0.025,
          .tone_decay = 0.16,
          .click = 0.3}},
        {'s',
         {.length = 0.25,
          .tone = 0.6,
          .from = 240,
          .to = 185,
          .sweep = 0.01,
          .tone_decay = 0.04,
          .triangle = true,
          .noise = 0.9,
          .noise_decay = 0.06,
          .hp = 1200,
          .lp = 9000}},
        {'h', {.length = 0.06, .noise = 0.55, .noise_decay = 0.014, .hp = 7000}},
        {'o', {.length = 0.35, .noise = 0.45, .noise_decay = 0.1, .hp = 6000}},
        {'c', {.length = 1.6, .noise = 0.5, .noise_decay = 0.45, .hp = 3500}},
        {'t', tom(95, 1.6, 0.03, 0.13)},
        {'m', tom(135, 1.6, 0.03, 0.13)},
        {'y', tom(185, 1.6, 0.03, 0.13)},
        {'x',
         {.length = 0.2,
          .noise = 0.8,
          .noise_decay = 0.07,
          .hp = 900,
          .lp = 5000,
          .bursts = 3,
          .burst_gap = 0.011}},
        {'r', {.length = 0.04, .noise = 0.4, .noise_decay = 0.01, .hp = 9000}}}},
      // Surf drums and hand percussion: a round kick, a bright snare, a
      // shaker for hats, congas for toms, a clave.
      {"beach",
       {{'k',
         {.length = 0.3,
          .tone = 1.0,
          .from = 140,
          .to = 55,
          .sweep = 0.03,
          .tone_decay = 0.14,
          .click = 0.2}},
        {'s',
         {.length = 0.3,
          .tone = 0.45,
          .from = 330,
          .to = 260,
          .sweep = 0.01,
          .tone_decay = 0.03,
          .noise = 0.8,
          .noise_decay = 0.09,
          .hp = 1800,
          .lp = 11000}},
        {'h',
         {.length = 0.08,
          .attack = 0.008,
          .noise = 0.5,
          .noise_decay = 0.03,
          .hp = 5500,
          .lp = 12000}},
        {'o', {.length = 0.3, .attack = 0.02, .noise = 0.45, .noise_decay = 0.09, .hp = 5000}},
        {'c',
         {.length = 1.2,
          .noise = 0.45,
          .noise_decay = 0.35,
          .hp = 4000,
          .metal = 0.15,
          .metal_hz = 520,
          .metal_decay = 0.4}},
        {'t', tom(190, 1.25, 0.015, 0.09, 0.2)},
        {'m', tom(260, 1.25, 0.015, 0.09, 0.2)},
        {'y', tom(350, 1.25, 0.015, 0.08, 0.2)},
        {'x',
         {.length = 0.2,
          .noise = 0.8,
          .noise_decay = 0.06,
          .hp = 1200,
          .lp = 6000,
          .bursts = 3,
          .burst_gap = 0.01}},
        {'r',
         {.length = 0.08,
          .tone = 0.8,
          .from = 2500,
          .to = 2400,
          .sweep = 0.005,
          .tone_decay = 0.025,
          .triangle = true}}}},
      // Wood and felt: a soft deep kick, a woody snare, dark hats, log drums
      // tuned to a pentatonic chord, a wood block.
      {"forest",
       {{'k',
         {.length = 0.4,
          .tone = 1.2,
          .from = 120,
          .to = 50,
          .sweep = 0.04,
          .tone_decay = 0.22,
          .click = 0.1}},
        {'s',
         {.length = 0.25,
          .tone = 0.7,
          .from = 200,
          .to = 150,
          .sweep = 0.015,
          .tone_decay = 0.06,
          .triangle = true,
          .noise = 0.6,
          .noise_decay = 0.07,
          .hp = 900,
          .lp = 5000}},
        {'h', {.length = 0.07, .noise = 0.4, .noise_decay = 0.02, .hp = 4500, .lp = 9000}},
        {'o', {.length = 0.4, .noise = 0.35, .noise_decay = 0.12, .hp = 4000, .lp = 9000}},
        {'c', {.length = 1.6, .noise = 0.4, .noise_decay = 0.5, .hp = 2500, .lp = 8000}},
        {'t', tom(110, 1.1, 0.01, 0.2)},
        {'m', tom(147, 1.1, 0.01, 0.2)},
        {'y', tom(196, 1.1, 0.01, 0.18)},
        {'x',
         {.length = 0.1,
          .tone = 0.3,
          .from = 900,
          .to = 800,
          .sweep = 0.005,
          .tone_decay = 0.01,
          .noise = 0.7,
          .noise_decay = 0.03,
          .hp = 1500,
          .lp = 4000}},
        {'r',
         {.length = 0.1,
          .tone = 0.9,
          .from = 900,
          .to = 880,
          .sweep = 0.005,
          .tone_decay = 0.035,
          .triangle = true}}}},
      // Hand drums, dry: the doum and tek of a darbuka, a tambourine for
      // hats, frame drums for toms, claps in flams, finger cymbals.
      {"desert",
       {{'k',
         {.length = 0.3,
          .tone = 1.1,
          .from = 110,
          .to = 65,
          .sweep = 0.02,
          .tone_decay = 0.16,
          .click = 0.15}},
        {'s',
         {.length = 0.12,
          .tone = 0.5,
          .from = 520,
          .to = 480,
          .sweep = 0.005,
          .tone_decay = 0.02,
          .noise = 0.8,
          .noise_decay = 0.025,
          .hp = 2500,
          .lp = 12000}},
        {'h',
         {.length = 0.12,
          .noise = 0.3,
          .noise_decay = 0.04,
          .hp = 7000,
          .bursts = 2,
          .burst_gap = 0.012,
          .metal = 0.35,
          .metal_hz = 5200,
          .metal_decay = 0.06}},
        {'o',
         {.length = 0.4,
          .attack = 0.01,
          .noise = 0.25,
          .noise_decay = 0.12,
          .hp = 7000,
          .metal = 0.35,
          .metal_hz = 5200,
          .metal_decay = 0.18}},
        {'c',
         {.length = 1.0,
          .noise = 0.45,
          .noise_decay = 0.3,
          .hp = 3000,
          .metal = 0.12,
          .metal_hz = 700,
          .metal_decay = 0.35}},
        {'t', tom(220, 1.35, 0.01, 0.08, 0.25)},
        {'m', tom(300, 1.35, 0.01, 0.08, 0.25)},
        {'y', tom(410, 1.35, 0.01, 0.07, 0.25)},
        {'x',
         {.length = 0.2,
          .noise = 0.8,
          .noise_decay = 0.05,
          .hp = 1000,
          .lp = 7000,
          .bursts = 4,
          .burst_gap = 0.009}},
        {'r', {.length = 0.5, .metal = 0.4, .metal_hz = 3100, .metal_decay = 0.25}}}},
      // Crisp and bright: a tight kick, a brushed snare, sleigh bells for
      // hats, a shimmering cymbal, a glassy tick.
      {"snow",
       {{'k',
         {.length = 0.3,
          .tone = 1.0,
          .from = 130,
          .to = 58,
          .sweep = 0.02,
          .tone_decay = 0.12,
          .click = 0.2}},
        {'s',
         {.length = 0.35,
          .attack = 0.004,
          .tone = 0.3,
          .from = 250,
          .to = 210,
          .sweep = 0.01,
          .tone_decay = 0.03,
          .noise = 0.7,
          .noise_decay = 0.12,
          .hp = 1500,
          .lp = 8000}},
        {'h',
         {.length = 0.12,
          .noise = 0.25,
          .noise_decay = 0.03,
          .hp = 8000,
          .bursts = 3,
          .burst_gap = 0.008,
          .metal = 0.3,
          .metal_hz = 6200,
          .metal_decay = 0.05}},
        {'o',
         {.length = 0.4,
          .noise = 0.2,
          .noise_decay = 0.1,
          .hp = 8000,
          .bursts = 4,
          .burst_gap = 0.02,
          .metal = 0.3,
          .metal_hz = 6200,
          .metal_decay = 0.15}},
        {'c',
         {.length = 2.0,
          .noise = 0.35,
          .noise_decay = 0.8,
          .hp = 5000,
          .metal = 0.2,
          .metal_hz = 840,
          .metal_decay = 1.0}},
        {'t', tom(105, 1.3, 0.03, 0.16)},
        {'m', tom(150, 1.3, 0.03, 0.16)},
        {'y', tom(200, 1.3, 0.03, 0.14)},
        {'x',
         {.length = 0.2,
          .noise = 0.75,
          .noise_decay = 0.05,
          .hp = 1500,
          .lp = 8000,
          .bursts = 3,
          .burst_gap = 0.009}},
        {'r', {.length = 0.06, .tone = 0.6, .from = 2600, .to = 2600, .tone_decay = 0.02}}}},
      // Big and heavy: a kick with a hard beater, a deep snare, metallic
      // hats, a gong for the crash, timpani for toms, an anvil.
      {"castle",
       {{'k',
         {.length = 0.4,
          .tone = 1.1,
          .from = 180,
          .to = 50,
          .sweep = 0.025,
          .tone_decay = 0.22,
          .noise = 0.25,
          .noise_decay = 0.02,
          .hp = 2500,
          .click = 0.5}},
        {'s',
         {.length = 0.4,
          .tone = 0.8,
          .from = 240,
          .to = 170,
          .sweep = 0.015,
          .tone_decay = 0.07,
          .noise = 1.0,
          .noise_decay = 0.14,
          .hp = 700,
          .lp = 7000}},
        {'h',
         {.length = 0.08,
          .noise = 0.2,
          .noise_decay = 0.015,
          .hp = 8000,
          .metal = 0.4,
          .metal_hz = 4000,
          .metal_decay = 0.025}},
        {'o',
         {.length = 0.5,
          .noise = 0.2,
          .noise_decay = 0.15,
          .hp = 7000,
          .metal = 0.35,
          .metal_hz = 4000,
          .metal_decay = 0.2}},
        {'c',
         {.length = 2.5,
          .noise = 0.4,
          .noise_decay = 0.8,
          .hp = 2500,
          .metal = 0.35,
          .metal_hz = 420,
          .metal_decay = 1.2}},
        {'t', tom(73, 1.08, 0.05, 0.55, 0.15)},
        {'m', tom(98, 1.08, 0.05, 0.5, 0.15)},
        {'y', tom(131, 1.08, 0.05, 0.45, 0.15)},
        {'x',
         {.length = 0.3,
          .noise = 0.9,
          .noise_decay = 0.1,
          .hp = 800,
          .lp = 5000,
          .bursts = 3,
          .burst_gap = 0.012}},
        {'r',
         {.length = 0.25,
          .tone = 0.4,
          .from = 2800,
          .to = 2800,
          .tone_decay = 0.08,
          .metal = 0.45,
          .metal_hz = 1900,
          .metal_decay = 0.12}}}},
  };
  return k;
}

// One of the six squares of a metal cluster.
double square(double phase) { return std::fmod(phase, 1.0) < 0.5 ? 1.0 : -1.0; }

}  // namespace

bool has_kit(const std::string& name) { return kits().count(name) > 0; }

const std::vector<std::string>& kit_names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& [name, kit] : kits()) n.push_back(name);
    return n;
  }();
  return names;
}

void render_drum(const std::string& kit, char kind, double velocity, float* out, std::size_t room,
                 std::uint32_t seed) {
  const Kit& k = kits().at(kit);
  const auto it = k.find(kind);
  if (it == k.end()) return;
  const Drum& d = it->second;
  static constexpr double kRatios[6] = {1.0, 1.342, 1.2312, 1.6532, 1.9523, 2.1523};
  Oscillator noise(seed), tone(seed + 1);
  OnePole hp1, hp2, lp1, lp2, mhp1, mhp2;
  if (d.hp > 0) hp1.set_highpass(d.hp), hp2.set_highpass(d.hp);
  if (d.lp > 0) lp1.set_lowpass(d.lp), lp2.set_lowpass(d.lp);
  if (d.metal > 0) mhp1.set_highpass(d.metal_hz * 2), mhp2.set_highpass(d.metal_hz * 2);
  const std::size_t n = std::min(room, static_cast<std::size_t>(d.length * kRate));
  double tone_phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double v = 0;
    if (d.tone > 0) {
      const double f = d.to + (d.from - d.to) * std::exp(-t / d.sweep);
      tone_phase += f / kRate;
      const double p = std::fmod(tone_phase, 1.0);
      const double w = d.triangle ? (p < 0.5 ? 4 * p - 1 : 3 - 4 * p) : std::sin(2 * kPi * p);
      v += d.tone * w * std::exp(-t / d.tone_decay);
    }
    const double white = noise.next(Wave::noise, 18000, 0);
    if (d.noise > 0) {
      // Claps: short bursts, then the last one rings out.
      double env = 0;
      for (int b = 0; b < d.bursts; ++b) {
        const double u = t - b * d.burst_gap;
        if (u < 0) continue;
        env = std::max(env, std::exp(-u / (b + 1 == d.bursts ? d.noise_decay : 0.004)));
      }
      double w = white;
      if (d.hp > 0) w = hp2.process(hp1.process(static_cast<float>(w)));
      if (d.lp > 0) w = lp2.process(lp1.process(static_cast<float>(w)));
      v += d.noise * w * env;
    }
    if (d.metal > 0) {
      double m = 0;
      for (double r : kRatios) m += square(d.metal_hz * r * t);
      m = mhp2.process(mhp1.process(static_cast<float>(m / 6)));
      v += d.metal * m * std::exp(-t / d.metal_decay);
    }
    if (d.click > 0 && t < 0.002) v += d.click * white * (1 - t / 0.002);
    const double rise = d.attack > 0 ? std::min(1.0, t / d.attack) : 1.0;
    const double fade = std::min(1.0, (d.length - t) / 0.01);  // no click at the end
    out[i] += static_cast<float>(v * velocity * rise * fade);
  }
}

}  // namespace synth
