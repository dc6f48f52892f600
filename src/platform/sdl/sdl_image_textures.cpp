/*
 * Makes textures from the loaded images on first use and keeps them by look and image index. A
 * look other than none gets a copy painted in one flat colour, so drawing it needs no shader. The
 * cache owns what it hands out.
 */
#include "platform/sdl/sdl_image_textures.hpp"

namespace platform {

engine::Color silhouette_color(engine::Shader look) {
  return look == engine::Shader::hit_boss ? engine::Color{255, 128, 128} : engine::c_white;
}

// The caller owns the texture; an empty image or a failed creation gives null.
SDL_Texture* texture_from_rgba(SDL_Renderer* r, const engine::Image& img) {
  if (img.width <= 0 || img.height <= 0) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     img.width, img.height);
  if (!t) return nullptr;
  std::vector<std::uint8_t> argb(img.rgba.size());
  SDL_ConvertPixels(img.width, img.height, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4,
                    SDL_PIXELFORMAT_ARGB8888, argb.data(), img.width * 4);
  SDL_UpdateTexture(t, nullptr, argb.data(), img.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  return t;
}

// Must run before the renderer is destroyed, because that frees its textures too.
ImageTextures::~ImageTextures() {
  for (auto& look : looks_)
    for (SDL_Texture* t : look)
      if (t) SDL_DestroyTexture(t);
}

SDL_Texture* ImageTextures::get(int image, engine::Shader look) {
  const engine::Assets& assets = engine::Assets::get();
  if (image < 0 || image >= assets.image_count()) return nullptr;
  auto& cache = looks_[static_cast<int>(look)];
  if (static_cast<int>(cache.size()) <= image) cache.resize(assets.image_count(), nullptr);
  // Null means not made yet, so a failed creation is tried again at the next call.
  if (cache[image]) return cache[image];
  const engine::Image& src = assets.image(image);
  if (look == engine::Shader::none) {
    cache[image] = texture_from_rgba(renderer_, src);
  } else {
    engine::Image flat = src;
    const engine::Color c = silhouette_color(look);
    // Alpha stays as it was, which keeps the sprite's outline.
    for (std::size_t i = 0; i + 3 < flat.rgba.size(); i += 4)
      flat.rgba[i] = c.r, flat.rgba[i + 1] = c.g, flat.rgba[i + 2] = c.b;
    cache[image] = texture_from_rgba(renderer_, flat);
  }
  return cache[image];
}

}  // namespace platform
