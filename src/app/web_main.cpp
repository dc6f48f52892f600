// The game in a web page: the same window game as on the desktop, stepped
// from the browser's animation frames (the browser gets control back after
// every frame; nothing waits or spins), drawn into the page's canvas, with
// the saves in the browser's lasting storage. web/pre.js mounts that storage
// before this runs and copies the folder back to it after every write;
// web/shell.html decides between the touch build and the keyboard.
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <memory>

#include "app/dump.hpp"
#include "app/options.hpp"
#include "app/window_game.hpp"
#include "engine/ini.hpp"
#include "platform/sdl/frame_pacer.hpp"

namespace {

constexpr const char* kSaveDir = "/gemlash";  // the browser's storage, mounted by web/pre.js
// A frame that comes late makes up this many steps at most; a longer gap (a
// tab put away) starts the pace again instead of racing.
constexpr int kMaxStepsPerFrame = 4;

struct WebLoop {
  std::unique_ptr<app::WindowGame> window;
  platform::FramePacer pacer{1000000};  // microseconds
  std::uint64_t due = 0;
};

WebLoop* g_loop = nullptr;

std::uint64_t now_us() { return static_cast<std::uint64_t>(emscripten_get_now() * 1000.0); }

void frame(void* arg) {
  auto* loop = static_cast<WebLoop*>(arg);
  engine::Game& game = loop->window->game();
  for (int n = 0; n < kMaxStepsPerFrame && !game.ended() && now_us() >= loop->due; ++n) {
    game.step();
    loop->due = loop->pacer.next_due(now_us(), game.room_speed());
  }
  if (game.ended()) {
    emscripten_cancel_main_loop();
    loop->window.reset();  // the last save was written and copied on the way out
    EM_ASM(Module.gemlashEnded(););
  }
}

}  // namespace

// The game's state as the headless --dump writes it, for the page's tests and
// the curious (Module._gemlash_dump() in the browser's console); "" once the
// game has ended.
extern "C" EMSCRIPTEN_KEEPALIVE const char* gemlash_dump() {
  static std::string text;
  text = g_loop && g_loop->window ? app::dump_json(g_loop->window->game(), {}).dump() : "";
  return text.c_str();
}

namespace {

void fail(const std::string& why) {
  std::fprintf(stderr, "gemlash: %s\n", why.c_str());
  EM_ASM({ Module.gemlashFailed(UTF8ToString($0)); }, why.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  app::Options o;
  std::string error;
  if (!app::parse_options(argc, argv, o, error)) {
    fail(error);
    return 2;
  }
  o.save_dir = kSaveDir;
  platform::SdlOptions so = app::window_options(o);
  so.host_sized = true;                                // the page sizes the canvas
  so.high_dpi = false;                                 // the page scales the canvas up, pixelated
  if (o.renderer == "auto") so.renderer = "software";  // one canvas: no probing window
  engine::set_file_written_listener(
      [](const std::string&) { EM_ASM(Module.gemlashSaveStorage();); });

  auto* loop = g_loop = new WebLoop;  // lives as long as the page
  loop->window = app::WindowGame::open(o, so, error);
  if (!loop->window) {
    fail(error);
    return 2;
  }
  EM_ASM(Module.gemlashStarted(););
  emscripten_set_main_loop_arg(frame, loop, 0, true);
  return 0;
}
