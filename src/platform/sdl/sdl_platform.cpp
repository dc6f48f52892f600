#include "platform/sdl/sdl_platform.hpp"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

#include "platform/headless/fake_mixer.hpp"
#include "platform/sdl/frame_pacer.hpp"
#include "platform/sdl/present_layout.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_input.hpp"
#include "platform/sdl/sdl_render_backend.hpp"
#include "platform/sdl/sdl_renderer_choice.hpp"

namespace platform {

namespace {

std::string sdl_error(const std::string& what) { return what + ": " + SDL_GetError(); }

// Ends the SDL subsystems it started; declared first in Impl so it goes last.
struct Subsystems {
  Uint32 flags = 0;
  ~Subsystems() {
    if (flags) SDL_QuitSubSystem(flags);
  }
};

struct Window {
  SDL_Window* w = nullptr;
  ~Window() {
    if (w) SDL_DestroyWindow(w);
  }
};

void copy_to_window(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect& dst, SDL_BlendMode blend) {
  if (!t) return;
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  SDL_SetTextureBlendMode(t, blend);
  SDL_RenderCopy(r, t, nullptr, &dst);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
}

}  // namespace

struct SdlPlatform::Impl {
  Subsystems sdl;
  Window window;
  std::unique_ptr<SdlRenderer> renderer;
  explicit Impl(const SdlOptions& o) : input(o.mouse_touch) {}
  SdlInput input;
  std::unique_ptr<engine::Audio> audio;
  // Stand-ins while no window opened, so the accessors never dangle.
  engine::NullRenderer no_renderer;
  FakeMixer silence;

  bool ok = false;
  std::string error;
  std::string data_dir;
  bool close = false, minimised = false, hidden = false, background = false, shown = false;
  bool host_sized = false;
  engine::Size world_size, gui_size;
  engine::SurfaceId scratch = engine::kNoSurface;  // for composing the frame
  FramePacer pacer{SDL_GetPerformanceFrequency()};

  bool open(const SdlOptions& o, std::string& notes);
  engine::Size drawable() const {
    engine::Size s;
    SDL_GetRendererOutputSize(renderer->sdl(), &s.width, &s.height);
    return s;
  }
};

bool SdlPlatform::Impl::open(const SdlOptions& o, std::string& notes) {
  // Where a GPU may answer, its OpenGL is asked in a child while SDL starts here.
  GlProbe probe;
  if (o.renderer == "auto" && has_render_node()) probe.start("/proc/self/exe");
  // Pads keep working while another window has the focus (and under drivers
  // that never give one).
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = sdl_error("cannot start SDL video");
    return false;
  }
  sdl.flags |= SDL_INIT_VIDEO | SDL_INIT_EVENTS;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
    sdl.flags |= SDL_INIT_GAMECONTROLLER;
  else
    notes += sdl_error("no gamepads") + "\n";

  std::string note;
  MachineFacts facts;
  facts.gl_renderer = [&] { return probe.answer(); };
  const auto path = choose_render_path(o.renderer, note, facts);
  if (!path) {
    error = "unknown renderer " + o.renderer + " (auto, software or opengl)";
    return false;
  }
  notes += note + "\n";
  host_sized = o.host_sized;
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
  if (o.high_dpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (*path == RenderPath::opengl) flags |= SDL_WINDOW_OPENGL;
  window.w = SDL_CreateWindow("Gemlash", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 384 * 3,
                              216 * 3, flags);
  if (!window.w) {
    error = sdl_error("cannot open the window");
    return false;
  }
  SDL_Renderer* r = create_window_renderer(window.w, *path, error);
  if (!r) return false;
  renderer = std::make_unique<SdlRenderer>(r);

  if (!o.data_dir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(o.data_dir, ec);
    if (ec) {
      error = "cannot create the data folder " + o.data_dir + ": " + ec.message();
      return false;
    }
    data_dir = o.data_dir;
  } else if (char* pref = SDL_GetPrefPath("Gemlash", "gemlash")) {
    data_dir = pref;  // SDL creates it
    SDL_free(pref);
  } else {
    error = sdl_error("cannot find a folder for saves");
    return false;
  }

  audio = make_sdl_audio(o.audio, note);  // opens SDL audio itself, with its fallbacks
  notes += note + "\n";
  return true;
}

SdlPlatform::SdlPlatform(const SdlOptions& options) : impl_(std::make_unique<Impl>(options)) {
  std::string notes;
  impl_->ok = impl_->open(options, notes);
  for (std::size_t at = 0, end; (end = notes.find('\n', at)) != std::string::npos; at = end + 1)
    debug_line(notes.substr(at, end - at));
}

SdlPlatform::~SdlPlatform() = default;

bool SdlPlatform::ok() const { return impl_->ok; }
const std::string& SdlPlatform::error() const { return impl_->error; }

engine::Renderer& SdlPlatform::renderer() {
  if (impl_->renderer) return *impl_->renderer;
  return impl_->no_renderer;
}

engine::Audio& SdlPlatform::audio() {
  if (impl_->audio) return *impl_->audio;
  return impl_->silence;
}

void SdlPlatform::poll(engine::InputFrame& frame) {
  Impl& m = *impl_;
  if (!m.ok) {
    frame = engine::InputFrame{};
    return;
  }
  const Uint32 id = SDL_GetWindowID(m.window.w);
  engine::Size window;
  SDL_GetWindowSize(m.window.w, &window.width, &window.height);
  bool suspend_notice = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        m.close = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        suspend_notice = true;
        m.background = true;
        break;
      case SDL_APP_DIDENTERBACKGROUND:
        m.background = true;
        break;
      case SDL_APP_WILLENTERFOREGROUND:
      case SDL_APP_DIDENTERFOREGROUND:
        m.background = false;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.windowID != id) break;
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) m.close = true;
        // The game is taken from the player: the focus goes elsewhere, the
        // window is minimised, or (a browser) its tab is put away.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
            e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
          suspend_notice = true;
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) m.minimised = true;
        if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
            e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
          m.minimised = false;
        // A browser tab put away hides its canvas. The browser stops calling
        // the game meanwhile, so the tab may be back by the next poll: the
        // notice says it was away.
        if (e.window.event == SDL_WINDOWEVENT_HIDDEN) m.hidden = suspend_notice = true;
        if (e.window.event == SDL_WINDOWEVENT_SHOWN) m.hidden = false;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          window = {e.window.data1, e.window.data2};
        break;
      default:
        m.input.handle(e, window);
    }
  }
  const engine::Size drawable = m.drawable();
  m.input.fill(frame, {drawable, letterbox(drawable, m.world_size), m.gui_size});
  frame.suspend_notice = suspend_notice;
}

bool SdlPlatform::close_requested() const { return impl_->close || !impl_->ok; }
bool SdlPlatform::suspended() const {
  return impl_->background || impl_->minimised || impl_->hidden;
}

engine::Size SdlPlatform::display_size() const {
  if (impl_->host_sized) return window_size();
  SDL_DisplayMode mode{};
  int display = impl_->window.w ? SDL_GetWindowDisplayIndex(impl_->window.w) : 0;
  if (display < 0) display = 0;
  if (SDL_GetDesktopDisplayMode(display, &mode) != 0) return {};
  return {mode.w, mode.h};
}

engine::Size SdlPlatform::window_size() const {
  engine::Size s;
  if (impl_->window.w) SDL_GetWindowSize(impl_->window.w, &s.width, &s.height);
  return s;
}

int SdlPlatform::window_x() const {
  int x = 0;
  if (impl_->window.w) SDL_GetWindowPosition(impl_->window.w, &x, nullptr);
  return x;
}

int SdlPlatform::window_y() const {
  int y = 0;
  if (impl_->window.w) SDL_GetWindowPosition(impl_->window.w, nullptr, &y);
  return y;
}

void SdlPlatform::set_window_size(int width, int height) {
  if (impl_->window.w && !impl_->host_sized && width > 0 && height > 0)
    SDL_SetWindowSize(impl_->window.w, width, height);
}

void SdlPlatform::set_window_position(int x, int y) {
  if (impl_->window.w && !impl_->host_sized) SDL_SetWindowPosition(impl_->window.w, x, y);
}

bool SdlPlatform::fullscreen() const {
  return impl_->window.w && (SDL_GetWindowFlags(impl_->window.w) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlPlatform::set_fullscreen(bool on) {
  if (impl_->window.w)
    SDL_SetWindowFullscreen(impl_->window.w, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// The world is copied without blending, as the window would show it had the
// game drawn straight onto it. SDL's software renderer blends stretched copies
// about ten times slower than plain ones, so the GUI is never blended while
// stretched: a GUI of the world's size is blended onto a copy of the world and
// the two are stretched at once; any other is first stretched, unblended, to
// the picture's size and then blended one to one.
void SdlPlatform::present(engine::SurfaceId world, engine::SurfaceId gui) {
  Impl& m = *impl_;
  if (!m.ok) return;
  const bool first = !m.shown;
  if (first) {
    SDL_ShowWindow(m.window.w);
    m.shown = true;
  }
  SdlRenderer& r = *m.renderer;
  SDL_Renderer* sdl = r.sdl();
  r.set_target(engine::kNoSurface);
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
  SDL_RenderClear(sdl);
  if (r.surface_exists(world)) {
    m.world_size = {r.surface_width(world), r.surface_height(world)};
    const ScreenRect box = letterbox(m.drawable(), m.world_size);
    const SDL_Rect dst{box.x, box.y, box.w, box.h};
    const bool has_gui = r.surface_exists(gui);
    if (has_gui) m.gui_size = {r.surface_width(gui), r.surface_height(gui)};
    const auto scratch = [&](engine::Size size) {
      if (r.surface_width(m.scratch) != size.width || r.surface_height(m.scratch) != size.height) {
        r.free_surface(m.scratch);
        m.scratch = r.create_surface(size.width, size.height);
      }
      return m.scratch;
    };
    if (has_gui && m.gui_size.width == m.world_size.width &&
        m.gui_size.height == m.world_size.height) {
      const engine::SurfaceId frame = scratch(m.world_size);
      r.copy_surface(world, frame);
      r.set_target(frame);
      r.draw_surface(gui, 0, 0, 1, 1, engine::c_white, 1);
      r.set_target(engine::kNoSurface);
      copy_to_window(sdl, r.texture(frame), dst, SDL_BLENDMODE_NONE);
    } else {
      copy_to_window(sdl, r.texture(world), dst, SDL_BLENDMODE_NONE);
      if (has_gui) {
        const engine::SurfaceId stretched = scratch({box.w, box.h});
        r.copy_surface(gui, stretched);
        copy_to_window(sdl, r.texture(stretched), dst, SDL_BLENDMODE_BLEND);
      }
    }
  }
  SDL_RenderPresent(sdl);
  if (first) debug_line("first frame presented");  // scripts/startup_bench.py waits for it
}

void SdlPlatform::wait_frame(double steps_per_second) {
  const Uint64 now = SDL_GetPerformanceCounter();
  const Uint64 due = impl_->pacer.next_due(now, steps_per_second);
  if (due <= now) return;
  const double seconds = static_cast<double>(due - now) / SDL_GetPerformanceFrequency();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void SdlPlatform::message_box(const std::string& text) {
  // A hidden window makes a poor parent: before the first frame the box stands
  // alone. Without a window system (dummy driver) no box opens, so the text
  // goes to the error stream instead.
  SDL_Window* parent = impl_->shown ? impl_->window.w : nullptr;
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Gemlash", text.c_str(), parent) != 0)
    std::cerr << "Gemlash: " << text << "\n";
}

void SdlPlatform::debug_line(const std::string& text) { std::cerr << "[debug] " << text << "\n"; }

bool SdlPlatform::open_url(const std::string& url) {
  return engine::is_safe_web_address(url) && SDL_OpenURL(url.c_str()) == 0;
}

std::string SdlPlatform::data_dir() const { return impl_->data_dir; }

}  // namespace platform
