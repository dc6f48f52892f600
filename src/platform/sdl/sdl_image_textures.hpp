#pragma once
// The asset store's pictures as textures of one SDL_Renderer, made on first
// use. Each hit-flash look has its own copy: every opaque pixel set to the
// look's colour, alpha kept, so the sprite shows as a light silhouette.
#include <SDL.h>

#include <array>
#include <vector>

#include "engine/assets.hpp"
#include "engine/render.hpp"

namespace platform {

// The colour of a look's silhouette (white for the hero, light red for bosses).
engine::Color silhouette_color(engine::Shader look);

class ImageTextures {
 public:
  explicit ImageTextures(SDL_Renderer* r) : renderer_(r) {}
  ImageTextures(const ImageTextures&) = delete;
  ImageTextures& operator=(const ImageTextures&) = delete;
  ~ImageTextures();

  // Null when the index is out of range or the texture cannot be made.
  SDL_Texture* get(int image, engine::Shader look);

 private:
  SDL_Renderer* renderer_;
  std::array<std::vector<SDL_Texture*>, 3> looks_;  // by Shader
};

// Makes a static ARGB8888 texture from RGBA pixels (nearest sampling, alpha blending).
SDL_Texture* texture_from_rgba(SDL_Renderer* r, const engine::Image& img);

}  // namespace platform
