#pragma once
// The engine's drawing backend on an SDL_Renderer. Surfaces are render-target
// textures with alpha; every copy samples the nearest pixel so pixel art stays
// exact at any whole scale. Subtractive drawing erases: it writes transparent
// black with blending off, because the OpenGL and software renderers refuse
// custom blend modes.
#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/platform.hpp"
#include "engine/render.hpp"
#include "platform/sdl/sdl_image_textures.hpp"

namespace platform {

class SdlRenderer final : public engine::Renderer {
 public:
  // Takes ownership of the renderer, and of the surface it draws into when it
  // draws off-screen.
  explicit SdlRenderer(SDL_Renderer* renderer, SDL_Surface* canvas = nullptr);
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;
  ~SdlRenderer() override;

  engine::SurfaceId create_surface(int width, int height) override;
  void free_surface(engine::SurfaceId s) override;
  bool surface_exists(engine::SurfaceId s) const override;
  int surface_width(engine::SurfaceId s) const override;
  int surface_height(engine::SurfaceId s) const override;
  void set_target(engine::SurfaceId s) override;
  void clear(engine::Color c, double alpha) override;
  void image(const engine::ImageDraw& d) override;
  void fill_rect(double x1, double y1, double x2, double y2, engine::Color c, double alpha,
                 engine::BlendMode blend) override;
  void line(double x1, double y1, double x2, double y2, engine::Color c, double alpha) override;
  void draw_surface(engine::SurfaceId src, double x, double y, double xscale, double yscale,
                    engine::Color c, double alpha) override;
  void copy_surface(engine::SurfaceId src, engine::SurfaceId dst) override;
  bool read_pixels(engine::SurfaceId s, engine::Image& out) override;

  SDL_Renderer* sdl() const { return renderer_; }
  // The surface's texture, or null.
  SDL_Texture* texture(engine::SurfaceId s) const;

 private:
  struct Surface {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  void erase_image(const engine::ImageDraw& d);
  engine::Size target_size() const;
  void select(engine::SurfaceId s);

  SDL_Renderer* renderer_;
  SDL_Surface* canvas_;
  std::unique_ptr<ImageTextures> images_;
  std::vector<Surface> surfaces_;  // ids are never reused: a stale id stays dead
  engine::SurfaceId target_ = engine::kNoSurface;
};

}  // namespace platform
