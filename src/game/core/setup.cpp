#include "game/core/setup.hpp"

#include "game/audio/obj_music.hpp"
#include "game/core/globals.hpp"
#include "game/core/obj_global_control.hpp"
#include "game/level/terrain.hpp"

namespace gemlash {

void register_kinds() {
  auto& k = engine::Kinds::registry();
  k.add<obj_global_control>();
  k.add<oParSolid>();
  k.add<oParJumpThru>();
  register_audio_kinds();
}

std::unique_ptr<engine::Game> make_game(engine::Platform& platform, engine::RoomLibrary& rooms,
                                        const GameOptions& options) {
  register_kinds();
  auto game = std::make_unique<engine::Game>(platform, rooms, options.seed);
  auto globals = std::make_unique<Globals>();
  globals->mobile = options.touch ? 1 : 0;
  game->set_state(std::move(globals));
  return game;
}

}  // namespace gemlash
