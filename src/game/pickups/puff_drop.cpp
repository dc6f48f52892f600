#include "game/pickups/puff_drop.hpp"

#include "game/pickups/obj_gem.hpp"

namespace gemlash {

namespace {
constexpr int kGems = 3;
constexpr int kBehind = 100;       // depth levels behind the puff
constexpr double kBigChance = 20;  // percent, for the last gem only
}  // namespace

void puff_drop_gems(Object& puff) {
  for (int i = 1; i <= kGems; ++i) {
    obj_gem* gem = puff.instance_create_depth<obj_gem>(puff.x, puff.y, puff.depth + kBehind);
    if (i < kGems) continue;
    gem->sprite_index =
        engine::sprite(engine::random_range(0, 100) < kBigChance ? "sp_gem_big" : "sp_gem_small");
  }
}

}  // namespace gemlash
