#pragma once
// The mastering targets of every sound and track, by category: the renderer
// brings each asset to its category's loudness, and the audio check holds
// every built file to these figures (docs/AUDIO.md has them as a table).
#include <optional>
#include <string_view>

namespace synth {

struct Target {
  std::string_view category;
  bool music;       // music: integrated loudness; effects: momentary maximum
  double loudness;  // LUFS, as played (a mono effect sounds on both sides)
  std::string_view what;
};

inline constexpr Target kTargets[] = {
    // Music, integrated over one play-through.
    {"title", true, -16, "the title screen"},
    {"map", true, -17, "the world map"},
    {"cutscene", true, -18, "the cinematics: story, not action"},
    {"main", true, -16, "a world's outdoor rooms"},
    {"caves", true, -18, "caves: quieter, closer"},
    {"boss", true, -14, "boss fights: the loudest music"},
    {"jingle", true, -15, "the victory tune"},
    {"layer", true, -20, "the train layer, added under the snow track"},
    // Effects, by their loudest 400 ms.
    {"alert", false, -15, "the hero in trouble: hurt, death, shock"},
    {"impact", false, -16, "hits, stomps, kicks, explosions, crashes"},
    {"boss", false, -16, "what bosses do"},
    {"hero", false, -19, "the hero's own moves, heard all the time"},
    {"enemy", false, -19, "what ordinary enemies do"},
    {"pickup", false, -17, "gems, potions, lives"},
    {"ui", false, -20, "menus"},
};

// How far from its category's loudness an asset may sit, in LU.
inline constexpr double kLoudnessTolerance = 1.0;
// Every file, after encoding.
inline constexpr double kTruePeakCeilingDb = -1.0;
// The renderer aims lower: lossy encoding adds a little to the peaks.
inline constexpr double kRenderPeakDb = -1.6;
// Music's mastering limiter holds the samples this low, so that the peaks
// between them stay under the render ceiling.
inline constexpr double kLimitDb = -2.2;
inline constexpr double kMaxDc = 0.001;
inline constexpr double kMaxBelow20Hz = 0.005;  // share of the power
inline constexpr double kMaxPhoneLoss = 3.0;    // LU through the 200 Hz high-pass
inline constexpr double kMaxEdge = 0.004;       // first and last samples of effects and jingles
inline constexpr double kMaxMixPeakDb = -1.0;   // an effect over a track, before the limiter

inline std::optional<Target> find_target(std::string_view category, bool music) {
  for (const Target& t : kTargets)
    if (t.category == category && t.music == music) return t;
  return std::nullopt;
}

}  // namespace synth
