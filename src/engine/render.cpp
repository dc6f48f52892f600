/*
 * Stands in for real drawing: one renderer only tracks the sizes and lifetimes of surfaces, while
 * the other appends a line of text to calls for each drawing call, in the order received, so that
 * a run's output can be compared as text.
 */
#include "engine/render.hpp"

#include <sstream>

namespace engine {

SurfaceId NullRenderer::create_surface(int w, int h) {
  // The id is the index in surfaces_. Freeing only clears the alive flag, so later ids do not
  // shift and a freed id is not handed out again.
  surfaces_.push_back({w, h, true});
  return static_cast<SurfaceId>(surfaces_.size()) - 1;
}

void NullRenderer::free_surface(SurfaceId s) {
  // An unknown or already freed id is ignored.
  if (surface_exists(s)) surfaces_[s].alive = false;
}

bool NullRenderer::surface_exists(SurfaceId s) const {
  // The range test must come first, as it guards the index; the size queries rely on this and give
  // 0 for a dead surface.
  return s >= 0 && s < static_cast<SurfaceId>(surfaces_.size()) && surfaces_[s].alive;
}

int NullRenderer::surface_width(SurfaceId s) const {
  return surface_exists(s) ? surfaces_[s].w : 0;
}
int NullRenderer::surface_height(SurfaceId s) const {
  return surface_exists(s) ? surfaces_[s].h : 0;
}

namespace {

std::string color_text(Color c, double alpha) {
  std::ostringstream o;
  // The casts print channels as numbers even if a character type holds them: half-opaque red reads
  // rgb(255,0,0)*0.5.
  o << "rgb(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")*" << alpha;
  return o.str();
}

const char* blend_text(BlendMode b) {
  switch (b) {
    case BlendMode::normal:
      return "normal";
    case BlendMode::add:
      return "add";
    case BlendMode::subtract:
      return "subtract";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

}  // namespace

void RecordingRenderer::set_target(SurfaceId s) { calls.push_back("target " + std::to_string(s)); }

void RecordingRenderer::clear(Color c, double alpha) {
  calls.push_back("clear " + color_text(c, alpha));
}

void RecordingRenderer::image(const ImageDraw& d) {
  std::ostringstream o;
  // Streams print six significant digits by default, so 1234.5678 is recorded as 1234.57 and
  // smaller differences do not show.
  o << "image " << d.image << " src(" << d.sx << "," << d.sy << "," << d.sw << "," << d.sh
    << ") at(" << d.x << "," << d.y << ") scale(" << d.xscale << "," << d.yscale << ") angle "
    << d.angle << " " << color_text(d.color, d.alpha)
    << (d.shader == Shader::hit        ? " shd_hit"
        : d.shader == Shader::hit_boss ? " shd_hit_boss"
                                       : "");
  calls.push_back(o.str());
}

void RecordingRenderer::fill_rect(double x1, double y1, double x2, double y2, Color c, double alpha,
                                  BlendMode blend) {
  std::ostringstream o;
  o << "rect " << x1 << "," << y1 << "," << x2 << "," << y2 << " " << color_text(c, alpha) << " "
    << blend_text(blend);
  calls.push_back(o.str());
}

void RecordingRenderer::line(double x1, double y1, double x2, double y2, Color c, double alpha) {
  std::ostringstream o;
  o << "line " << x1 << "," << y1 << "," << x2 << "," << y2 << " " << color_text(c, alpha);
  calls.push_back(o.str());
}

void RecordingRenderer::draw_surface(SurfaceId src, double x, double y, double xs, double ys,
                                     Color c, double alpha) {
  std::ostringstream o;
  o << "surface " << src << " at(" << x << "," << y << ") scale(" << xs << "," << ys << ") "
    << color_text(c, alpha);
  calls.push_back(o.str());
}

}  // namespace engine
