#include "platform/sdl/sdl_renderer_choice.hpp"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

// The OpenGL renderer string of this machine, or "" when OpenGL does not start.
std::string probe_gl_renderer() {
  SDL_Window* w = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!w) return {};
  std::string name;
  if (SDL_GLContext ctx = SDL_GL_CreateContext(w)) {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (const unsigned char* s = get ? get(kGlRenderer) : nullptr)
      name = reinterpret_cast<const char*>(s);
    SDL_GL_DeleteContext(ctx);
  }
  SDL_DestroyWindow(w);
  return name;
}

int driver_index(const char* name) {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string_view(info.name) == name) return i;
  }
  return -1;
}

}  // namespace

bool is_software_gl(std::string_view gl_renderer) {
  std::string s(gl_renderer);
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  for (std::string_view cpu : {"llvmpipe", "softpipe", "swrast", "software"})
    if (s.find(cpu) != std::string::npos) return true;
  return false;
}

std::optional<RenderPath> choose_render_path(const std::string& choice, std::string& note) {
  if (choice == "software") {
    note = "renderer: software (asked for)";
    return RenderPath::software;
  }
  if (choice == "opengl") {
    note = "renderer: opengl (asked for)";
    return RenderPath::opengl;
  }
  if (choice != "auto") return std::nullopt;
  const std::string gl = probe_gl_renderer();
  if (gl.empty()) {
    note = "renderer: software (no OpenGL)";
    return RenderPath::software;
  }
  if (is_software_gl(gl)) {
    note = "renderer: software (OpenGL runs on the CPU: " + gl + ")";
    return RenderPath::software;
  }
  note = "renderer: opengl (" + gl + ")";
  return RenderPath::opengl;
}

SDL_Renderer* create_window_renderer(SDL_Window* window, RenderPath path, std::string& error) {
  SDL_Renderer* r = nullptr;
  if (path == RenderPath::software) {
    // Present through the window system's own framebuffer, not an OpenGL
    // texture that would bring the CPU rasteriser back.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    r = SDL_CreateRenderer(window, driver_index("software"),
                           SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  } else {
    const int gl = driver_index("opengl");
    if (gl < 0) {
      error = "this SDL has no OpenGL renderer";
      return nullptr;
    }
    r = SDL_CreateRenderer(window, gl, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!r) error = std::string("cannot create the renderer: ") + SDL_GetError();
  return r;
}

}  // namespace platform
