#pragma once
// Everything gameplay code needs from the runtime.
#include "engine/assets.hpp"
#include "engine/draw.hpp"
#include "engine/game.hpp"
#include "engine/instance.hpp"
#include "engine/kind.hpp"
#include "engine/math.hpp"
#include "engine/path.hpp"
#include "engine/room.hpp"
