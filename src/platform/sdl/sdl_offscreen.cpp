// Drawing without a display: SDL's software renderer on a surface in memory
// needs no video driver, so headless screenshots use the game's drawing code.
#include <SDL.h>

#include "platform/sdl/sdl_render_backend.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace platform {

std::unique_ptr<engine::Renderer> make_offscreen_renderer() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // Drawing normally goes to surfaces; the canvas is only the default target.
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!canvas) return nullptr;
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(canvas);
  if (!r) {
    SDL_FreeSurface(canvas);
    return nullptr;
  }
  return std::make_unique<SdlRenderer>(r, canvas);
}

bool compose_frame(engine::Renderer& renderer, engine::SurfaceId world, engine::SurfaceId gui,
                   engine::Image& out, int scale) {
  if (!renderer.surface_exists(world) || scale < 1) return false;
  const int w = renderer.surface_width(world) * scale, h = renderer.surface_height(world) * scale;
  const engine::SurfaceId frame = renderer.create_surface(w, h);
  if (frame == engine::kNoSurface) return false;
  // As the window shows it: the world copied as it is (each pixel made a
  // square of the scale), the GUI blended over it stretched to the same size,
  // and no transparency left.
  if (scale == 1) {
    renderer.copy_surface(world, frame);
  } else {
    renderer.set_target(frame);
    renderer.clear(engine::c_black, 1);
    renderer.draw_surface(world, 0, 0, scale, scale, engine::c_white, 1);
    renderer.set_target(engine::kNoSurface);
  }
  if (renderer.surface_exists(gui)) {
    renderer.set_target(frame);
    renderer.draw_surface(gui, 0, 0, static_cast<double>(w) / renderer.surface_width(gui),
                          static_cast<double>(h) / renderer.surface_height(gui), engine::c_white,
                          1);
    renderer.set_target(engine::kNoSurface);
  }
  const bool ok = renderer.read_pixels(frame, out);
  renderer.free_surface(frame);
  for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return ok;
}

}  // namespace platform
