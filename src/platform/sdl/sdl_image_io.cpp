/*
 * Moves pictures between files and tightly packed RGBA bytes, with an SDL surface as the step
 * between. A failure returns no image or false and leaves SDL's message in the error string.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/sdl/sdl_renderer.hpp"

namespace platform {

std::optional<engine::Image> decode_image(const std::string& path, std::string& error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    error = IMG_GetError();
    return std::nullopt;
  }
  // This packed format lies in memory as R, G, B, A on little-endian machines, whatever layout the
  // file had.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = SDL_GetError();
    return std::nullopt;
  }
  engine::Image img;
  img.width = rgba->w, img.height = rgba->h;
  img.rgba.resize(static_cast<std::size_t>(img.width) * img.height * 4);
  SDL_LockSurface(rgba);
  // Surface rows may be padded to the pitch, so each is copied alone.
  for (int y = 0; y < img.height; ++y)
    std::memcpy(
        &img.rgba[static_cast<std::size_t>(y) * img.width * 4],
        static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
        static_cast<std::size_t>(img.width) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return img;
}

bool save_png(const engine::Image& image, const std::string& path, std::string& error) {
  // The surface borrows the image's pixels, which must hold width * height * 4 bytes; freeing it
  // leaves them alone.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()),
                                                      image.width, image.height, 32,
                                                      image.width * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!s) {
    error = SDL_GetError();
    return false;
  }
  const int rc = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) {
    error = path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace platform
