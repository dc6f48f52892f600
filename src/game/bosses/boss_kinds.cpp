// Every kind of the bosses' folder.
#include "game/bosses/boss_frame.hpp"
#include "game/bosses/boss_jellyfish.hpp"
#include "game/bosses/boss_spiko.hpp"
#include "game/bosses/health_bars.hpp"

namespace gemlash {

// Enters the boss, shot, minion and health bar classes in the engine's shared kind registry, one
// add for each concrete class; the bases they build on, BossFrame and HealthBar, get no entry of
// their own.
void register_boss_kinds() {
  auto& k = engine::Kinds::registry();
  k.add<obj_boss_jellyfish>();
  k.add<obj_boss_jellyfish_bubble>();
  k.add<obj_jellyfish_spawn>();
  k.add<obj_spiko>();
  k.add<obj_spiko_fireball>();
  k.add<obj_spiko_rock>();
  k.add<obj_spiko_spiky>();
  k.add<obj_jelly_healthbar_fill_up>();
  k.add<obj_spiko_healthbar_fill_up>();
  k.add<obj_cactus_healthbar_fill_up>();
  k.add<obj_jack_healthbar_fill_up>();
  k.add<obj_mage_healthbar_fill_up>();
}

}  // namespace gemlash
