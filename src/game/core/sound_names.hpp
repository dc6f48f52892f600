#pragma once
// Sound assets by name. Until the audio build has put any sound in the asset
// store, a name finds nothing and is not reported, so the game runs silent;
// once sounds exist, a missing name is reported like any missing asset.
#include <string_view>

#include "engine/assets.hpp"

namespace gemlash {

engine::Sound sound_named(std::string_view name);

}  // namespace gemlash
