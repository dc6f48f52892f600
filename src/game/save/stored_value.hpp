#pragma once
// How each number kept in saves.ini and options.ini is read and written: its
// key, what a missing or unreadable entry reads as, and the range the game
// allows. Both reading and writing bring a value into that range, so a file
// only ever holds what the game can use, and what is written reads back as
// exactly the same number.
#include <string>

#include "engine/ini.hpp"

namespace gemlash {

struct StoredValue {
  const char* key;
  double fallback;
  double low, high;
  double per_unit;  // kept to a multiple of 1 / per_unit: 1 whole numbers, 10 tenths
};

// Rounded to its step (an exact half up), then clamped; not a number: the fallback.
double normalise(const StoredValue& v, double value);
double read_value(const engine::IniFile& ini, const std::string& section, const StoredValue& v);
void write_value(engine::IniFile& ini, const std::string& section, const StoredValue& v,
                 double value);

// saves.ini, one section per slot. Gems roll over into a life at 100, and
// lives are only raised while below 99.
inline constexpr StoredValue kGems{"gems", 0, 0, 99, 1};
inline constexpr StoredValue kLives{"lives", 5, 0, 99, 1};
inline constexpr StoredValue kIntro{"intro", 0, 0, 1, 1};
inline constexpr StoredValue kEnding{"ending", 0, 0, 1, 1};
inline constexpr StoredValue kForest{"forest", 0, 0, 1, 1};
inline constexpr StoredValue kDesert{"desert", 0, 0, 1, 1};
inline constexpr StoredValue kSnow{"snow", 0, 0, 1, 1};
inline constexpr StoredValue kCastle{"castle", 0, 0, 1, 1};

// options.ini, in the order they are written.
inline constexpr StoredValue kMusicToggle{"music_toggle", 1, 0, 1, 1};
inline constexpr StoredValue kMusicVolume{"music_volume", 1, 0, 1, 10};
inline constexpr StoredValue kSoundToggle{"sound_toggle", 1, 0, 1, 1};
inline constexpr StoredValue kSoundVolume{"sound_volume", 1, 0, 1, 10};
inline constexpr StoredValue kLeftHanded{"left_handed", 0, 0, 1, 1};
inline constexpr StoredValue kFullscreen{"fullscreen", 1, 0, 1, 1};
inline constexpr StoredValue kScale{"scale", 3, 2, 4, 1};

// The named file in the game's data folder. Empty, so that nothing is read or
// written, when the platform has no data folder or the name is not a plain
// file name: nothing ever lands in the working directory or outside the folder.
std::string data_file_path(const std::string& name);

}  // namespace gemlash
