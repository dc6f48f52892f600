// gemlash_audio_check: measures every built sound and track against the
// mastering targets.
//   gemlash_audio_check check ASSETS          faults, exit 1 when there is one
//   gemlash_audio_check table ASSETS          the figures as a Markdown table
//   gemlash_audio_check spectrogram ASSETS OUT.png SECONDS TRACK...
//   gemlash_audio_check balance ASSETS NAME...  where the power of each lies
//   gemlash_audio_check alike ASSETS [COUNT]    the effects that sound most alike
#include <cstdio>
#include <iostream>

#include "figures.hpp"

namespace {

int usage() {
  std::cerr << "usage: gemlash_audio_check check ASSETS | table ASSETS | spectrogram ASSETS "
               "OUT.png SECONDS TRACK...\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string mode = argv[1];
  std::vector<audio_check::Asset> assets;
  std::string why;
  if (!audio_check::load_assets(argv[2], assets, why)) {
    std::cerr << why << "\n";
    return 1;
  }
  if (mode == "spectrogram" && argc >= 6) {
    std::vector<const audio_check::Asset*> tracks;
    for (int i = 5; i < argc; ++i) {
      const audio_check::Asset* found = nullptr;
      for (const auto& a : assets)
        if (a.name == argv[i]) found = &a;
      if (!found) {
        std::cerr << argv[i] << ": no such sound\n";
        return 1;
      }
      tracks.push_back(found);
    }
    if (!audio_check::spectrogram_png(tracks, std::atof(argv[4]), argv[3], why)) {
      std::cerr << why << "\n";
      return 1;
    }
    return 0;
  }
  if (mode == "balance") {
    for (int i = 3; i < argc; ++i)
      for (const auto& a : assets)
        if (a.name == argv[i]) {
          const auto b = audio_check::balance(a.pcm);
          std::printf("%s: %.0f %% below 150 Hz, %.0f %% to 2.5 kHz, %.0f %% above\n",
                      a.name.c_str(), 100 * b.low, 100 * b.mid, 100 * b.high);
        }
    return 0;
  }
  if (mode == "alike") {
    const auto pairs = audio_check::likeness(assets);
    const int count = argc > 3 ? std::atoi(argv[3]) : 20;
    for (int i = 0; i < count && i < static_cast<int>(pairs.size()); ++i)
      std::printf("%5.1f dB %s %s\n", pairs[i].score, pairs[i].a.c_str(), pairs[i].b.c_str());
    return 0;
  }
  if (mode != "check" && mode != "table") return usage();
  std::vector<std::string> references;
  const auto figures = audio_check::measure_all(assets, references);
  if (mode == "table") {
    std::cout << audio_check::markdown(assets, figures, references);
    return 0;
  }
  int faults = 0;
  for (const auto& f : figures)
    for (const auto& line : f.faults) std::cout << line << "\n", ++faults;
  std::cout << assets.size() << " sounds and tracks measured, " << faults << " faults\n";
  return faults ? 1 : 0;
}
