/*
 * Builds a playable game in a fixed order: platform, assets and rooms, then the game made from
 * them. Any failure returns null with the reason in the caller's error string, and dropping the
 * half-built object runs the same destructor as a finished game.
 */
#include "app/window_game.hpp"

#include "app/loading.hpp"
#include "engine/assets.hpp"
#include "game/core/setup.hpp"

namespace app {

platform::SdlOptions window_options(const Options& o) {
  platform::SdlOptions so;
  so.renderer = o.renderer;
  so.audio = !o.no_audio;
  so.data_dir = o.save_dir;
  so.mouse_touch = o.mouse_touch;
  return so;
}

std::unique_ptr<WindowGame> WindowGame::open(const Options& o, const platform::SdlOptions& so,
                                             std::string& error) {
  std::unique_ptr<WindowGame> w(new WindowGame);
  w->platform_ = std::make_unique<platform::SdlPlatform>(so);
  platform::SdlPlatform& plat = *w->platform_;
  if (!plat.ok()) {
    error = plat.error();
    return nullptr;
  }
  auto refuse = [&](const std::string& why) {
    error = why;
    plat.message_box(why);
    return nullptr;
  };
  if (!load_assets(o, error) || !load_rooms(o, w->rooms_, error)) return refuse(error);
  const int preload = w->rooms_.find("rm_preload");
  if (preload < 0) return refuse("the rooms folder has no rm_preload");
  // --room plays one room straight away (after the controller is made).
  const int target = o.room.empty() ? preload : find_room(w->rooms_, o.room, error);
  if (target < 0) return refuse(error);

  w->game_ = gemlash::make_game(plat, w->rooms_, {o.seed, o.touch});
  gemlash::set_publisher_url(*w->game_, GEMLASH_PUBLISHER_URL);
  engine::Game* g = w->game_.get();
  g->set_keep_messages(false);
  // The process-wide store now holds a raw pointer to this game, so the handler must be cleared
  // before the game is destroyed.
  engine::Assets::get().set_missing_handler(
      [g](const std::string& what) { g->report_error("missing " + what); });
  g->start(preload);
  if (target != preload) {
    g->room_goto(target);
    g->enter_pending_room();
  }
  return w;
}

// The handler is removed while the game it points at still lives. An open that failed before
// making a game leaves the store's handler as it was.
WindowGame::~WindowGame() {
  // The game goes before the platform it draws and plays on.
  if (game_) engine::Assets::get().set_missing_handler(nullptr);
  game_.reset();
}

}  // namespace app
