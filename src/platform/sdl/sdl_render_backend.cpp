/*
 * Draws the engine's pictures, rectangles, lines and surfaces through one SDL_Renderer. A drawing
 * call turns its arguments into whole pixels or placed rectangles, sets the colour, alpha and
 * blend state it needs, and then issues the SDL copy or fill. Surface ids are indexes into
 * surfaces_, and target_ holds the id the engine last chose to draw on. Methods that point SDL at
 * another texture for a moment end with select(target_), so the engine's choice outlives them.
 * Subtractive drawing takes its own path and writes transparent pixels instead of blending.
 */
#include "platform/sdl/sdl_render_backend.hpp"

#include <algorithm>
#include <cmath>

#include "engine/math.hpp"

namespace platform {

namespace {

Uint8 alpha8(double a) { return static_cast<Uint8>(std::clamp(std::lround(a * 255), 0L, 255L)); }
float whole(double v) { return static_cast<float>(engine::round_half_up(v)); }

// Every mode but add maps to plain blending, so callers must branch off subtract before they ask.
SDL_BlendMode sdl_blend(engine::BlendMode b) {
  return b == engine::BlendMode::add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Copies without rotation between edges that may come in either order (a
// negative scale mirrors). Edges are rounded so every backend covers the same
// pixels.
void blit(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, double x0, double x1, double y0,
          double y1) {
  // With x0 = 10 and x1 = -6 this gives l = -6 and rt = 10: a width of 16 that is positive, while
  // the flip below keeps the mirroring.
  const float l = whole(std::min(x0, x1)), rt = whole(std::max(x0, x1));
  const float tp = whole(std::min(y0, y1)), b = whole(std::max(y0, y1));
  // Edges that round to the same pixel, such as 3.1 and 3.4, leave nothing to draw.
  if (rt <= l || b <= tp) return;
  const SDL_FRect dst{l, tp, rt - l, b - tp};
  const int flip = (x1 < x0 ? SDL_FLIP_HORIZONTAL : 0) | (y1 < y0 ? SDL_FLIP_VERTICAL : 0);
  if (flip == 0)
    SDL_RenderCopyF(r, t, src, &dst);
  else
    SDL_RenderCopyExF(r, t, src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* canvas)
    : renderer_(renderer), canvas_(canvas), images_(std::make_unique<ImageTextures>(renderer)) {}

SdlRenderer::~SdlRenderer() {
  // Textures must go while their renderer still lives. Left to the member's own destructor, the
  // images would be released after the renderer was destroyed below.
  images_.reset();
  for (Surface& s : surfaces_)
    if (s.texture) SDL_DestroyTexture(s.texture);
  SDL_DestroyRenderer(renderer_);
  // The canvas goes last because an off-screen renderer draws into it until it is destroyed.
  if (canvas_) SDL_FreeSurface(canvas_);
}

engine::SurfaceId SdlRenderer::create_surface(int width, int height) {
  // SDL makes no texture of zero size, so both sides are raised to at least 1; surface_width and
  // surface_height then report the raised size.
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     std::max(1, width), std::max(1, height));
  if (!t) return engine::kNoSurface;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  surfaces_.push_back({t, std::max(1, width), std::max(1, height)});
  // The id is the index of the slot just pushed, so the first surface gets 0.
  const engine::SurfaceId id = static_cast<engine::SurfaceId>(surfaces_.size()) - 1;
  // A new texture holds whatever memory it got: start it transparent.
  SDL_SetRenderTarget(renderer_, t);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  // Creating a surface does not change where the engine draws, so the clear's target is undone
  // here.
  select(target_);
  return id;
}

void SdlRenderer::free_surface(engine::SurfaceId s) {
  if (!surface_exists(s)) return;
  // Leaves the surface before its texture is destroyed, so target_ does not go on naming a dead
  // one.
  if (target_ == s) set_target(engine::kNoSurface);
  SDL_DestroyTexture(surfaces_[s].texture);
  // The slot is emptied, not erased: erasing would shift the later surfaces and make their ids
  // point at the wrong ones.
  surfaces_[s] = Surface{};
}

bool SdlRenderer::surface_exists(engine::SurfaceId s) const {
  // The range is tested before the index, so negative and too large ids are answered without
  // touching the vector.
  return s >= 0 && s < static_cast<engine::SurfaceId>(surfaces_.size()) && surfaces_[s].texture;
}

int SdlRenderer::surface_width(engine::SurfaceId s) const {
  return surface_exists(s) ? surfaces_[s].width : 0;
}
int SdlRenderer::surface_height(engine::SurfaceId s) const {
  return surface_exists(s) ? surfaces_[s].height : 0;
}

SDL_Texture* SdlRenderer::texture(engine::SurfaceId s) const {
  return surface_exists(s) ? surfaces_[s].texture : nullptr;
}

// An id without a surface gives a null texture, which SDL takes as the renderer's default output.
void SdlRenderer::select(engine::SurfaceId s) { SDL_SetRenderTarget(renderer_, texture(s)); }

void SdlRenderer::set_target(engine::SurfaceId s) {
  target_ = surface_exists(s) ? s : engine::kNoSurface;
  select(target_);
}

// SDL's clear ignores the draw blend mode, so the colour and alpha replace what the whole target
// held instead of mixing with it.
void SdlRenderer::clear(engine::Color c, double alpha) {
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, alpha8(alpha));
  SDL_RenderClear(renderer_);
}

void SdlRenderer::image(const engine::ImageDraw& d) {
  if (d.blend == engine::BlendMode::subtract) {
    erase_image(d);
    return;
  }
  SDL_Texture* t = images_->get(d.image, d.shader);
  const SDL_Rect src{static_cast<int>(std::lround(d.sx)), static_cast<int>(std::lround(d.sy)),
                     static_cast<int>(std::lround(d.sw)), static_cast<int>(std::lround(d.sh))};
  if (!t || src.w <= 0 || src.h <= 0 || d.xscale == 0 || d.yscale == 0) return;
  // A silhouette ignores the blend colour: the look's colour is the point.
  const engine::Color c = d.shader == engine::Shader::none ? d.color : engine::c_white;
  // SDL keeps these three settings on the texture, so each draw sets them all; otherwise the last
  // draw of the same texture would tint this one.
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, alpha8(d.alpha));
  SDL_SetTextureBlendMode(t, sdl_blend(d.blend));
  // Where the source's edges land around the pivot, before rotation.
  const double x0 = d.x - d.ox * d.xscale, x1 = d.x + (src.w - d.ox) * d.xscale;
  // With d.x = 100, d.ox = 8, a source 16 wide and xscale -2, x0 is 116 and x1 is 84: the edges
  // swap, which is how a mirror shows.
  const double y0 = d.y - d.oy * d.yscale, y1 = d.y + (src.h - d.oy) * d.yscale;
  // Unrotated pictures go through blit for its rounding to whole pixels; rotated ones keep their
  // fractions.
  if (d.angle == 0) {
    blit(renderer_, t, &src, x0, x1, y0, y1);
    return;
  }
  const SDL_FRect dst{static_cast<float>(std::min(x0, x1)), static_cast<float>(std::min(y0, y1)),
                      static_cast<float>(std::fabs(x1 - x0)),
                      static_cast<float>(std::fabs(y1 - y0))};
  // SDL counts the pivot from the destination's top left corner. In the example above dst.x is 84,
  // so the pivot lies 16 to the right of it.
  const SDL_FPoint pivot{static_cast<float>(d.x - dst.x), static_cast<float>(d.y - dst.y)};
  const int flip =
      (d.xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (d.yscale < 0 ? SDL_FLIP_VERTICAL : 0);
  // The game turns counterclockwise, SDL clockwise.
  SDL_RenderCopyExF(renderer_, t, &src, &dst, -d.angle, &pivot,
                    static_cast<SDL_RendererFlip>(flip));
}

// Erases the target where the sprite is opaque: every target pixel whose
// centre the placed sprite (scale, mirror, rotation) covers with an opaque
// pixel becomes transparent black, blending off. Worked out pixel by pixel and
// filled as runs of rectangles, which every backend fills exactly.
void SdlRenderer::erase_image(const engine::ImageDraw& d) {
  const engine::Assets& assets = engine::Assets::get();
  // Besides having nothing to show, a zero scale would be a division by zero in the test below.
  if (d.image < 0 || d.image >= assets.image_count() || d.xscale == 0 || d.yscale == 0) return;
  const engine::Image& img = assets.image(d.image);
  if (img.rgba.empty()) return;
  const int sx = static_cast<int>(std::lround(d.sx)), sy = static_cast<int>(std::lround(d.sy));
  const int sw = static_cast<int>(std::lround(d.sw)), sh = static_cast<int>(std::lround(d.sh));
  const double ca = engine::dcos(d.angle), sa = engine::dsin(d.angle);
  // The target pixels the placed source rectangle can touch.
  double x0 = d.x, x1 = d.x, y0 = d.y, y1 = d.y;
  // The placed corners span a box that bounds the search. It starts at the pivot, which can make
  // it larger than needed but lets no extra pixel through, since each is tested by itself.
  for (auto [u, v] : {std::pair{0, 0}, {sw, 0}, {0, sh}, {sw, sh}}) {
    const double lx = (u - d.ox) * d.xscale, ly = (v - d.oy) * d.yscale;
    // Counterclockwise on a screen whose y grows downward.
    const double tx = d.x + lx * ca + ly * sa, ty = d.y - lx * sa + ly * ca;
    x0 = std::min(x0, tx), x1 = std::max(x1, tx), y0 = std::min(y0, ty), y1 = std::max(y1, ty);
  }
  const engine::Size size = target_size();
  // Rounding outward keeps pixels that are partly covered: 3.2 to 9.1 becomes 3 up to but not
  // including 10. The box is then cut to the target.
  const int px0 = std::max(0, static_cast<int>(std::floor(x0))),
            px1 = std::min(size.width, static_cast<int>(std::ceil(x1)));
  const int py0 = std::max(0, static_cast<int>(std::floor(y0))),
            py1 = std::min(size.height, static_cast<int>(std::ceil(y1)));
  const auto opaque = [&](int px, int py) {
    // Undoes the placement: the pixel's centre is turned back, then divided by the scale. Without
    // rotation, with d.x = 10, d.ox = 0 and xscale 2, target column 13 gives tx = 3.5 and u =
    // 1.75, so source column 1.
    const double tx = px + 0.5 - d.x, ty = py + 0.5 - d.y;
    const double u = d.ox + (tx * ca - ty * sa) / d.xscale,
                 v = d.oy + (tx * sa + ty * ca) / d.yscale;
    // Phrased as a negation so that a NaN also fails, before it reaches the casts to int.
    if (!(u >= 0 && u < sw && v >= 0 && v < sh)) return false;
    const int iu = sx + static_cast<int>(u), iv = sy + static_cast<int>(v);
    // A source rectangle may reach past the picture; what lies outside counts as see-through. An
    // alpha of 1 erases as fully as 255.
    return iu >= 0 && iv >= 0 && iu < img.width && iv < img.height && img.alpha(iu, iv) != 0;
  };
  std::vector<SDL_Rect> runs;
  for (int py = py0; py < py1; ++py)
    for (int px = px0; px < px1;) {
      if (!opaque(px, py)) {
        ++px;
        continue;
      }
      int end = px + 1;
      while (end < px1 && opaque(end, py)) ++end;
      // Opaque pixels 5, 6 and 7 of a row become one rectangle at 5 with width 3.
      runs.push_back({px, py, end - px, 1});
      px = end;
    }
  if (runs.empty()) return;
  // With blending on, a colour of alpha 0 would change nothing; with it off, the zeros replace
  // colour and alpha.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderFillRects(renderer_, runs.data(), static_cast<int>(runs.size()));
}

engine::Size SdlRenderer::target_size() const {
  // Without a chosen surface the limits are those of the renderer's own output.
  if (surface_exists(target_)) return {surfaces_[target_].width, surfaces_[target_].height};
  engine::Size s;
  SDL_GetRendererOutputSize(renderer_, &s.width, &s.height);
  return s;
}

void SdlRenderer::fill_rect(double x1, double y1, double x2, double y2, engine::Color c,
                            double alpha, engine::BlendMode blend) {
  // The far edges are exclusive: x from 2 to 5 fills columns 2, 3 and 4. Corners may come in
  // either order.
  const float l = whole(std::min(x1, x2)), r = whole(std::max(x1, x2));
  const float t = whole(std::min(y1, y2)), b = whole(std::max(y1, y2));
  if (r <= l || b <= t) return;
  if (blend == engine::BlendMode::subtract) {
    // Subtract ignores the given colour and alpha and clears the rectangle completely.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, sdl_blend(blend));
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, alpha8(alpha));
  }
  const SDL_FRect rect{l, t, r - l, b - t};
  SDL_RenderFillRectF(renderer_, &rect);
}

void SdlRenderer::line(double x1, double y1, double x2, double y2, engine::Color c, double alpha) {
  // The blend mode is renderer state, and an earlier erase may have left it off.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, alpha8(alpha));
  SDL_RenderDrawLineF(renderer_, whole(x1), whole(y1), whole(x2), whole(y2));
}

void SdlRenderer::draw_surface(engine::SurfaceId src, double x, double y, double xscale,
                               double yscale, engine::Color c, double alpha) {
  SDL_Texture* t = texture(src);
  // A texture cannot be read while it is being drawn into, so a surface drawn onto itself is
  // skipped.
  if (!t || src == target_) return;
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, alpha8(alpha));
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  // A negative scale extends the other way from x: 100 wide at x = 50 with xscale -1 covers -50 to
  // 50, mirrored.
  blit(renderer_, t, nullptr, x, x + surfaces_[src].width * xscale, y,
       y + surfaces_[src].height * yscale);
}

void SdlRenderer::copy_surface(engine::SurfaceId src, engine::SurfaceId dst) {
  SDL_Texture* from = texture(src);
  SDL_Texture* to = texture(dst);
  if (!from || !to || src == dst) return;
  SDL_SetRenderTarget(renderer_, to);
  // draw_surface leaves its tint and alpha on the texture. They are reset and blending is turned
  // off so the copy carries the exact pixels, alpha included; surfaces of unequal size are
  // stretched to fit.
  SDL_SetTextureColorMod(from, 255, 255, 255);
  SDL_SetTextureAlphaMod(from, 255);
  SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, from, nullptr, nullptr);
  SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
  select(target_);
}

bool SdlRenderer::read_pixels(engine::SurfaceId s, engine::Image& out) {
  if (!surface_exists(s)) return false;
  out.width = surfaces_[s].width, out.height = surfaces_[s].height;
  // The cast comes first so the product is computed in size_t and not in int. The picture is
  // resized even when the read then fails, so callers must go by the return value.
  out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
  SDL_SetRenderTarget(renderer_, surfaces_[s].texture);
  // RGBA32 names the order of the bytes in memory, so the layout is the same on little and big
  // endian machines; rows follow each other without padding.
  const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(),
                                      out.width * 4);
  select(target_);
  return rc == 0;
}

}  // namespace platform
