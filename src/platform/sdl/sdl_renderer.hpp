#pragma once
// The drawing backend on an SDL_Renderer: surfaces are target textures,
// sprites are textures made from the asset store's pictures (with a white
// silhouette copy for the hit-flash looks), subtractive blending erases.
#include <memory>
#include <optional>
#include <string>

#include "engine/assets.hpp"
#include "engine/render.hpp"

struct SDL_Renderer;

namespace platform {

// A renderer that draws into memory with SDL's software renderer and needs no
// display: headless screenshots use the same drawing code as the window.
std::unique_ptr<engine::Renderer> make_offscreen_renderer();

// Composes world and GUI surfaces the way the window shows them at a whole
// scale (the GUI stretched over the world) and returns the picture.
bool compose_frame(engine::Renderer& renderer, engine::SurfaceId world, engine::SurfaceId gui,
                   engine::Image& out, int scale = 1);

// Writes RGBA pixels as a PNG file.
bool save_png(const engine::Image& image, const std::string& path, std::string& error);

// Reads a picture file into RGBA pixels (SDL_image).
std::optional<engine::Image> decode_image(const std::string& path, std::string& error);

}  // namespace platform
