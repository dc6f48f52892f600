/*
 * Loads the sounds an index lists, measures each one, and reports how the figures stand against
 * the mastering targets, as fault lines, Markdown tables or pictures. Results are tied together by
 * position: entry i of the figures belongs to entry i of the assets, so neither list may be
 * reordered between measuring and printing. Decoding, measuring and fingerprinting are spread over
 * threads, each task writing to a slot allocated beforehand. Decoded audio is first separated into
 * left and right, and the spectral work then averages the two into mono and shares one in-place
 * transform.
 */
#include "figures.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "mastering.hpp"
#include "platform/mixing/voice.hpp"
#include "png_file.hpp"

namespace audio_check {

namespace fs = std::filesystem;

namespace {

// A denser grid finds sharper coincidences of peaks, but the cost of mix_peak grows in step with
// it. The Markdown footer prints this number too.
constexpr int kMixStarts = 200;      // moments an effect is started at over each track
constexpr int kReferenceTracks = 4;  // the loudest tracks, which effects are mixed over

// Left and right are kept at equal length by split, so the code below tests only the left one's
// size or emptiness.
struct Sides {
  std::vector<float> left, right;
};

// Takes the first and the last channel of each interleaved frame. With one channel both are the
// same sample, so mono comes out as two equal sides; with two, frame 3 gives samples 6 and 7.
Sides split(const platform::mixing::Pcm& p) {
  Sides s;
  const std::size_t n = p.frames();
  s.left.resize(n);
  s.right.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    s.left[i] = p.samples[i * p.channels];
    s.right[i] = p.samples[i * p.channels + p.channels - 1];
  }
  return s;
}

// Runs f(i) for i in [0, n) on a few threads (the machine is shared).
template <class F>
void parallel_for(std::size_t n, F f) {
  // hardware_concurrency may return 0 when the count is unknown, and the lower bound turns that
  // into one thread.
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&, t] {
      // Indices are dealt out in strides: with 4 threads, thread 1 takes 1, 5, 9 and so on. Calls
      // of f overlap in time, so f may write only to what belongs to its own i, and it must not
      // throw, since an exception leaving a std::thread ends the program.
      for (std::size_t i = t; i < n; i += threads) f(i);
    });
  // The threads hold references to n's neighbours on this stack frame and to f, so they must all
  // end before the return.
  for (auto& th : pool) th.join();
}

// The loudest sample of an effect started at 200 evenly spaced moments of a
// looping track, both at full volume on their buses, before the limiter.
double mix_peak(const Sides& effect, const Sides& track) {
  const std::size_t tn = track.left.size(), en = effect.left.size();
  if (tn == 0 || en == 0) return 0;
  const float mb = static_cast<float>(platform::mixing::kMusicBus);
  const float eb = static_cast<float>(platform::mixing::kEffectBus);
  float peak = 0;
  for (int k = 0; k < kMixStarts; ++k) {
    // Multiplying before dividing spreads the rounding evenly: a track of 1050 frames starts at 0,
    // 5, 10, 15, 21. Dividing first would give steps of 5 throughout and leave the track's end
    // untried.
    const std::size_t start = tn * static_cast<std::size_t>(k) / kMixStarts;
    for (std::size_t i = 0; i < en; ++i) {
      // The remainder wraps the track round to its start, as often as a long effect needs.
      const std::size_t j = (start + i) % tn;
      peak = std::max({peak, std::fabs(mb * track.left[j] + eb * effect.left[i]),
                       std::fabs(mb * track.right[j] + eb * effect.right[i])});
    }
  }
  return peak;
}

// Infinities are spelled out here so that the tables read the same whatever the stream would print
// for them.
std::string fixed(double v, int digits) {
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  std::ostringstream s;
  s.setf(std::ios::fixed);
  s.precision(digits);
  s << v;
  return s.str();
}

}  // namespace

// Appends to `out` in index order, then decodes in a second pass, because the vector must have
// stopped growing before threads hold references into it. On failure `why` is set, and `out` keeps
// the entries read so far.
bool load_assets(const std::string& dir, std::vector<Asset>& out, std::string& why) {
  std::ifstream in(fs::path(dir) / "audio.index.json");
  // With exceptions turned off, a file that is absent or malformed yields a discarded value, which
  // the next test catches.
  const nlohmann::json index = nlohmann::json::parse(in, nullptr, false);
  if (index.is_discarded() || !index.contains("sounds")) {
    why = dir + "/audio.index.json: not an audio index";
    return false;
  }
  for (const auto& s : index["sounds"]) {
    Asset a;
    a.name = s.value("name", std::string());
    a.file = (fs::path(dir) / s.value("file", std::string())).string();
    a.music = s.value("type", std::string()) == "music";
    // Music counts as looping unless the index says otherwise; an effect does not. This decides
    // whether measure_all checks the edges.
    a.loop = s.value("loop", a.music);
    a.category = s.value("category", std::string());
    a.limited_db = s.value("limited_db", 0.0);
    out.push_back(std::move(a));
  }
  // One error slot per asset keeps the threads apart, and makes the error reported the first in
  // index order, not the first to happen.
  std::vector<std::string> errors(out.size());
  parallel_for(out.size(), [&](std::size_t i) {
    if (!platform::mixing::decode_file(out[i].file, out[i].pcm, errors[i]) && errors[i].empty())
      errors[i] = out[i].file + ": cannot decode";
  });
  for (const std::string& e : errors)
    if (!e.empty()) {
      why = e;
      return false;
    }
  return true;
}

// Works in three stages that must keep their order: measure every asset, choose the loudest tracks
// from those loudnesses and mix the effects over them, then judge the finished figures.
std::vector<Figures> measure_all(const std::vector<Asset>& assets,
                                 std::vector<std::string>& references) {
  std::vector<Figures> figs(assets.size());
  std::vector<Sides> sides(assets.size());
  parallel_for(assets.size(), [&](std::size_t i) {
    const Asset& a = assets[i];
    Figures& f = figs[i];
    sides[i] = split(a.pcm);
    const Sides& s = sides[i];
    f.m = synth::measure(synth::Stereo{s.left, s.right});
    const auto target = synth::find_target(a.category, a.music);
    // NaN marks a missing target. It has to be tested before the loudness is compared, since any
    // comparison with NaN is false and the asset would pass unnoticed.
    f.target = target ? target->loudness : std::numeric_limits<double>::quiet_NaN();
    // A track is judged by its loudness over the whole length, an effect by its loudest moment;
    // the phone loss below follows the same split.
    f.loudness = a.music ? f.m.integrated : f.m.momentary_max;
    f.phone_loss = a.music ? f.m.phone_loss : f.m.phone_loss_momentary;
    // front() and back() are undefined on an empty vector; an empty asset keeps 0 for both edges.
    if (!s.left.empty()) {
      f.first = std::max(std::fabs(s.left.front()), std::fabs(s.right.front()));
      f.last = std::max(std::fabs(s.left.back()), std::fabs(s.right.back()));
    }
  });
  // The reference tracks: the loudest of all.
  std::vector<std::size_t> tracks;
  for (std::size_t i = 0; i < assets.size(); ++i)
    if (assets[i].music) tracks.push_back(i);
  std::sort(tracks.begin(), tracks.end(),
            [&](std::size_t a, std::size_t b) { return figs[a].loudness > figs[b].loudness; });
  // With fewer than four tracks all of them serve as references.
  tracks.resize(std::min<std::size_t>(tracks.size(), kReferenceTracks));
  references.clear();
  for (std::size_t t : tracks) references.push_back(assets[t].name);
  parallel_for(assets.size(), [&](std::size_t i) {
    if (assets[i].music) return;
    double peak = 0;
    for (std::size_t t : tracks) peak = std::max(peak, mix_peak(sides[i], sides[t]));
    // The peak is kept linear while the tracks are compared and turned into dB once at the end.
    figs[i].mix_peak_db = synth::to_db(peak);
  });
  // The judgement.
  for (std::size_t i = 0; i < assets.size(); ++i) {
    const Asset& a = assets[i];
    Figures& f = figs[i];
    auto fault = [&](const std::string& what) { f.faults.push_back(a.name + ": " + what); };
    if (std::isnan(f.target))
      fault("no mastering category (\"" + a.category + "\")");
    else if (std::fabs(f.loudness - f.target) > synth::kLoudnessTolerance)
      fault("loudness " + fixed(f.loudness, 1) + " LUFS, target " + fixed(f.target, 0));
    if (f.m.true_peak_db > synth::kTruePeakCeilingDb)
      fault("true peak " + fixed(f.m.true_peak_db, 2) + " dBTP");
    if (f.m.dc > synth::kMaxDc) fault("DC " + fixed(f.m.dc, 4));
    if (f.m.below_20 > synth::kMaxBelow20Hz)
      fault(fixed(100 * f.m.below_20, 2) + " % of the power below 20 Hz");
    if (f.phone_loss > synth::kMaxPhoneLoss)
      fault("loses " + fixed(f.phone_loss, 1) + " LU on a phone speaker");
    // A looping sound runs from its end straight into its start, so only the others are held to
    // begin and end near zero, where a jump would be heard as a click.
    if (!a.loop && (f.first > synth::kMaxEdge || f.last > synth::kMaxEdge))
      fault("starts at " + fixed(f.first, 4) + ", ends at " + fixed(f.last, 4));
    if (!a.music && f.mix_peak_db > synth::kMaxMixPeakDb)
      fault("peaks at " + fixed(f.mix_peak_db, 2) + " dBFS over the loudest tracks");
  }
  return figs;
}

// Tracks and effects get separate tables because their columns differ: the limiter column is only
// for tracks, the mix column only for effects. A column added to a header needs its cell in the
// shared row code below, in the same place.
std::string markdown(const std::vector<Asset>& assets, const std::vector<Figures>& figures,
                     const std::vector<std::string>& references) {
  std::ostringstream o;
  for (bool music : {true, false}) {
    if (music)
      o << "| track | category | loudness (target) LUFS | true peak dBTP | limiter dB | DC | < 20 "
           "Hz | phone loss LU | first / last sample |\n|---|---|---|---|---|---|---|---|---|\n";
    else
      o << "\n| effect | category | M max (target) LUFS | true peak dBTP | DC | < 20 Hz | phone "
           "loss LU | first / last sample | over music dBFS |\n"
           "|---|---|---|---|---|---|---|---|---|\n";
    for (std::size_t i = 0; i < assets.size(); ++i) {
      const Asset& a = assets[i];
      const Figures& f = figures[i];
      if (a.music != music) continue;
      o << "| " << a.name << (f.faults.empty() ? "" : " **!**") << " | " << a.category << " | "
        << fixed(f.loudness, 1) << " (" << (std::isnan(f.target) ? "-" : fixed(f.target, 0))
        << ") | " << fixed(f.m.true_peak_db, 1) << " | "
        << (music ? fixed(a.limited_db, 1) + " | " : "") << fixed(f.m.dc, 4) << " | "
        << fixed(100 * f.m.below_20, 2) << " % | " << fixed(f.phone_loss, 1) << " | "
        << fixed(f.first, 3) << " / " << fixed(f.last, 3) << " |"
        << (music ? "" : " " + fixed(f.mix_peak_db, 1) + " |") << "\n";
    }
  }
  o << "\nEffects are mixed over";
  // Joins the names as prose: three of them read "a, b and c", two read "a and b".
  for (std::size_t i = 0; i < references.size(); ++i)
    o << (i ? (i + 1 == references.size() ? " and " : ", ") : " ") << "`" << references[i] << "`";
  o << ", started at " << kMixStarts << " evenly spaced moments of each.\n";
  return o.str();
}

// Filters the mono average into a low and a high part and compares their power with the whole.
// Sound in opposite phase on the two sides cancels in that average and is not counted.
Balance balance(const platform::mixing::Pcm& pcm) {
  const Sides s = split(pcm);
  // Two filters in series give a steeper slope than one. They carry state from sample to sample,
  // so the samples must go through in time order and each call needs its own set.
  synth::Biquad lo[2] = {synth::Biquad::lowpass(150, 0.5411961),
                         synth::Biquad::lowpass(150, 1.3065630)};
  synth::Biquad hi[2] = {synth::Biquad::highpass(2500, 0.5411961),
                         synth::Biquad::highpass(2500, 1.3065630)};
  double total = 0, low = 0, high = 0;
  for (std::size_t i = 0; i < s.left.size(); ++i) {
    const double v = 0.5 * (s.left[i] + s.right[i]);
    const double l = lo[1].process(lo[0].process(v)), h = hi[1].process(hi[0].process(v));
    total += v * v, low += l * l, high += h * h;
  }
  // Silence has no shares to give, and returning zeros avoids dividing by zero.
  if (total <= 0) return {};
  // The middle is what remains: low 30 and high 20 of a total 100 give 0.3, 0.5 and 0.2. The
  // filters' slopes are not exact cuts, so the remainder is kept from going below 0.
  return {low / total, std::max(0.0, 1 - (low + high) / total), high / total};
}

namespace {

// Forward transform in place, without scaling. The length must be a power of two; the callers use
// 1024 and 4096.
void fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  // Puts the entries in bit-reversed order, j being i with its bits mirrored: for n = 8, i = 1, 2,
  // 3 gives j = 4, 2, 6. Swapping only when i < j keeps a pair from being swapped back.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  // Merges transforms of half the length into ones of length len, doubling until the whole is
  // covered; wn steps round the circle by w.
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> w = std::polar(1.0, -2 * M_PI / static_cast<double>(len));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> wn = 1;
      for (std::size_t k = 0; k < len / 2; ++k, wn *= w) {
        const auto u = a[i + k], v = a[i + k + len / 2] * wn;
        a[i + k] = u + v, a[i + k + len / 2] = u - v;
      }
    }
  }
}

// An effect's spectrogram in dB over its floor: frames x bands.
std::vector<double> fingerprint(const platform::mixing::Pcm& pcm) {
  constexpr int kFft = 1024, kHop = 512, kBands = 20;
  constexpr double kSeconds = 0.75, kRange = 50;
  const int frames = static_cast<int>(kSeconds * platform::mixing::kRate / kHop);
  // The size does not depend on the effect's length, so two prints can be compared cell by cell;
  // band b of frame f is at f * 20 + b.
  std::vector<double> db(static_cast<std::size_t>(frames) * kBands, 0);
  const Sides s = split(pcm);
  for (int f = 0; f < frames; ++f) {
    std::vector<std::complex<double>> a(kFft);
    for (int i = 0; i < kFft; ++i) {
      const std::size_t j = static_cast<std::size_t>(f) * kHop + i;
      const double w = 0.5 - 0.5 * std::cos(2 * M_PI * i / (kFft - 1));
      // Frames past the end of a short effect are filled with silence.
      a[i] = j < s.left.size() ? w * 0.5 * (s.left[j] + s.right[j]) : 0.0;
    }
    fft(a);
    for (int b = 0; b < kBands; ++b) {
      // The bands are equal steps in pitch: each edge is 320^(1/20), about 1.33 times the one
      // before, so the first runs from 50 to about 67 Hz.
      const double lo = 50 * std::pow(16000.0 / 50, static_cast<double>(b) / kBands);
      const double hi = 50 * std::pow(16000.0 / 50, static_cast<double>(b + 1) / kBands);
      double e = 1e-12;
      // Both end bins are included, so a low band narrower than one bin still reads a bin;
      // neighbouring bands may share one.
      for (int k = static_cast<int>(lo * kFft / platform::mixing::kRate);
           k <= static_cast<int>(hi * kFft / platform::mixing::kRate); ++k)
        e += std::norm(a[k]);
      db[static_cast<std::size_t>(f) * kBands + b] = 10 * std::log10(e);
    }
  }
  const double top = *std::max_element(db.begin(), db.end());
  // Levels become relative to the effect's own loudest cell, which ends at 50, while anything 50
  // dB or more below it ends at 0. Playing volume therefore hardly affects the likeness.
  for (double& v : db) v = std::max(0.0, v - (top - kRange));
  return db;
}

}  // namespace

// Compares each pair of effects once, so 5 effects give 10 pairs, and returns the most alike
// first.
std::vector<Likeness> likeness(const std::vector<Asset>& assets) {
  std::vector<std::size_t> effects;
  for (std::size_t i = 0; i < assets.size(); ++i)
    if (!assets[i].music) effects.push_back(i);
  std::vector<std::vector<double>> prints(effects.size());
  parallel_for(effects.size(),
               [&](std::size_t i) { prints[i] = fingerprint(assets[effects[i]].pcm); });
  std::vector<Likeness> out;
  for (std::size_t i = 0; i < effects.size(); ++i)
    for (std::size_t j = i + 1; j < effects.size(); ++j) {
      // The mean difference where either sounds: silence in both says nothing.
      double diff = 0;
      // Cells of 30 against 10, 0 against 20 and 0 against 0 differ by 40 over two counted cells,
      // a score of 20.
      int cells = 0;
      for (std::size_t k = 0; k < prints[i].size(); ++k)
        if (prints[i][k] > 0 || prints[j][k] > 0)
          diff += std::fabs(prints[i][k] - prints[j][k]), ++cells;
      out.push_back({assets[effects[i]].name, assets[effects[j]].name, cells ? diff / cells : 0});
    }
  std::sort(out.begin(), out.end(),
            [](const Likeness& a, const Likeness& b) { return a.score < b.score; });
  return out;
}

namespace {

// Dark blue through violet and orange to pale yellow: quiet to loud.
art::Rgb heat(double t) {
  static const double stops[][3] = {{8, 8, 24},    {40, 20, 90},   {130, 30, 120},
                                    {220, 80, 60}, {250, 180, 40}, {255, 250, 200}};
  t = std::clamp(t, 0.0, 1.0) * 5;
  // The cap at 4 lets t = 1 land on the last colour without reading beyond the table. For t = 0.5
  // the scaled value is 2.5, halfway between stops 2 and 3: 175, 55, 90.
  const int k = std::min(4, static_cast<int>(t));
  const double u = t - k;
  auto mix = [&](int c) {
    return static_cast<std::uint8_t>(stops[k][c] + (stops[k + 1][c] - stops[k][c]) * u);
  };
  return {mix(0), mix(1), mix(2)};
}

}  // namespace

bool spectrogram_png(const std::vector<const Asset*>& tracks, double seconds,
                     const std::string& path, std::string& why) {
  constexpr int kFft = 4096, kHeight = 150, kGap = 6, kPixelsPerSecond = 12;
  constexpr double kLow = 30, kHigh = 16000, kFloorDb = -90;
  const int width = static_cast<int>(seconds * kPixelsPerSecond);
  // No gap follows the last track: three tracks need 3 * 156 - 6 = 462 rows. At least one track is
  // required, or the height is negative.
  const int height = static_cast<int>(tracks.size()) * (kHeight + kGap) - kGap;
  art::Pixels img(width, height);
  // The strips are painted over this white, which stays visible in the gaps.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) img.set(x, y, {255, 255, 255});
  std::vector<double> window(kFft);
  for (int i = 0; i < kFft; ++i) window[i] = 0.5 - 0.5 * std::cos(2 * M_PI * i / (kFft - 1));
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    const Sides s = split(tracks[t]->pcm);
    const int top = static_cast<int>(t) * (kHeight + kGap);
    for (int x = 0; x < width; ++x) {
      const std::size_t centre =
          static_cast<std::size_t>((x + 0.5) / kPixelsPerSecond * platform::mixing::kRate);
      std::vector<std::complex<double>> a(kFft);
      for (int i = 0; i < kFft; ++i) {
        // Near the start the subtraction goes below zero and wraps to a huge unsigned value, so
        // the single test below gives silence both before the beginning and after the end.
        const std::size_t j = centre + i - kFft / 2;
        const double v = j < s.left.size() ? 0.5 * (s.left[j] + s.right[j]) : 0.0;
        a[i] = v * window[i];
      }
      fft(a);
      for (int y = 0; y < kHeight; ++y) {
        // Each pixel row covers a band of the logarithmic axis: its loudest bin.
        const double f0 =
            kLow * std::pow(kHigh / kLow, static_cast<double>(kHeight - 1 - y) / kHeight);
        const double f1 = kLow * std::pow(kHigh / kLow, static_cast<double>(kHeight - y) / kHeight);
        // At the bottom of the picture several rows can fall within the same bin and show the same
        // value.
        const int b0 = static_cast<int>(f0 * kFft / platform::mixing::kRate);
        const int b1 = std::max(b0, static_cast<int>(f1 * kFft / platform::mixing::kRate));
        double power = 0;
        for (int b = b0; b <= b1; ++b) power = std::max(power, std::norm(a[b]));
        // A full-scale sine under this window peaks at a magnitude of kFft / 4, so dividing by its
        // square puts it at about 0 dB. The tiny addend keeps silence from reaching log10(0).
        const double db = 10 * std::log10(power / (kFft * kFft / 16.0) + 1e-20);
        // In 3 dB steps: as readable, and the picture packs far smaller.
        img.set(x, top + y, heat(std::floor((db - kFloorDb) / 3) * 3 / -kFloorDb));
      }
    }
  }
  return art::write_png(img, path, why);
}

}  // namespace audio_check
