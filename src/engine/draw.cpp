/*
 * Turns draw calls into renderer commands for the current game. A call reads that game's DrawState
 * for colour, alpha, blend and offset, turns its position into target pixels and hands the result
 * to the Renderer at once. Sprites and sprite parts all pass through sprite_part, which picks the
 * frame; rectangles pass through fill. The setters draw nothing: they change the state that later
 * calls read. surface_set_target and surface_reset_target work as a stack that saves and restores
 * the offset, so they must be paired.
 */
#include "engine/draw.hpp"

#include <cmath>

#include "engine/assets.hpp"
#include "engine/game.hpp"
#include "engine/math.hpp"

namespace engine {

namespace {

DrawState& st() { return Game::current().draw_state(); }
Renderer& rd() { return Game::current().renderer(); }
// The offset goes before rounding, so the result is a whole target pixel even under a fractional
// offset: 10.5 with offset 3 gives 7.5, which rounds to 8.
double px(double v, double off) { return round_half_up(v - off); }

// The rectangle left, top, w, h is in pixels of one frame, and ox, oy is the pivot for scale and
// angle. Sprites with no data, no image or no frames draw nothing.
void sprite_part(Sprite s, double frame, double left, double top, double w, double h, double x,
                 double y, double ox, double oy, double xs, double ys, double angle, Color c,
                 double alpha) {
  const SpriteData* d = sprite_info(s);
  if (!d || d->image < 0 || d->frames <= 0) return;
  // Wraps in both directions. With 4 frames, 5.7 gives 5 % 4 = 1, while -1 stays -1 after the %
  // and becomes 3 on the next line.
  int f = to_pixel(std::floor(frame)) % d->frames;
  if (f < 0) f += d->frames;
  DrawState& ds = st();
  ImageDraw im;
  im.image = d->image;
  // Frames lie side by side in one row of the image: frame 2 of a sprite 16 wide with left 3
  // starts at 35.
  im.sx = f * d->width + left, im.sy = top, im.sw = w, im.sh = h;
  im.x = px(x, ds.offset_x), im.y = px(y, ds.offset_y);
  im.ox = ox, im.oy = oy;
  im.xscale = xs, im.yscale = ys, im.angle = angle;
  im.color = c, im.alpha = alpha * 1.0;
  im.shader = ds.shader;
  im.blend = ds.blend;
  rd().image(im);
}

// The right and bottom edges are exclusive. Both edges are rounded on their own, so two rectangles
// that share an edge value meet without a gap or an overlap.
void fill(double x1, double y1, double x2, double y2) {
  DrawState& ds = st();
  rd().fill_rect(px(x1, ds.offset_x), px(y1, ds.offset_y), px(x2, ds.offset_x), px(y2, ds.offset_y),
                 ds.color, ds.alpha, ds.blend);
}

// Horizontal extent of a disc of radius r at the centre of row j.
bool disc_row(double cy, double r, int j, double& half) {
  // Measured from the middle of the row: with cy 5, r 3 and j 5, dy is 0.5 and half is about 2.96.
  // When the row misses the disc, half is left unset.
  const double dy = j + 0.5 - cy;
  if (std::fabs(dy) >= r) return false;
  half = std::sqrt(r * r - dy * dy);
  return true;
}

}  // namespace

void draw_sprite(Sprite s, double frame, double x, double y) {
  draw_sprite_ext(s, frame, x, y, 1, 1, 0, c_white, 1);
}

void draw_sprite_ext(Sprite s, double frame, double x, double y, double xs, double ys, double angle,
                     Color c, double alpha) {
  const SpriteData* d = sprite_info(s);
  if (!d) return;
  sprite_part(s, frame, 0, 0, d->width, d->height, x, y, d->xorigin, d->yorigin, xs, ys, angle, c,
              alpha);
}

void draw_sprite_part(Sprite s, double frame, double left, double top, double w, double h, double x,
                      double y) {
  // The pivot is 0, 0 here, so x, y places the top left corner of the part and the sprite's own
  // origin plays no role.
  sprite_part(s, frame, left, top, w, h, x, y, 0, 0, 1, 1, 0, c_white, 1);
}

void draw_sprite_part_ext(Sprite s, double frame, double left, double top, double w, double h,
                          double x, double y, double xs, double ys, Color c, double alpha) {
  sprite_part(s, frame, left, top, w, h, x, y, 0, 0, xs, ys, 0, c, alpha);
}

void draw_set_font(Font f) { st().font = f; }
void draw_set_halign(HAlign a) { st().halign = a; }
void draw_set_valign(VAlign a) { st().valign = a; }
void draw_set_color(Color c) { st().color = c; }
void draw_set_alpha(double a) { st().alpha = a; }
Color draw_get_color() { return st().color; }
double draw_get_alpha() { return st().alpha; }

namespace {

// Characters without an entry in the advance table take the full cell width. Spacing belongs
// between glyphs, so the last one is taken off again: advances 5 and 6 with spacing 1 give 12.
double line_width(const FontData& f, std::string_view line) {
  double w = 0;
  for (unsigned char ch : line) {
    const int g = ch - f.first_char;
    const int adv =
        (g >= 0 && g < static_cast<int>(f.advance.size())) ? f.advance[g] : f.cell_width;
    w += adv + f.spacing;
  }
  return line.empty() ? 0 : w - f.spacing;
}

// The loop runs one step past the end to push the last line. Empty text thus gives one empty line,
// and the callers rely on a count of at least one. The views point into the caller's text.
std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  return lines;
}

}  // namespace

double string_width(std::string_view text) {
  DrawState& ds = st();
  if (!ds.font) return 0;
  const FontData& f = Assets::get().font_data(ds.font);
  double w = 0;
  for (auto line : split_lines(text)) w = std::max(w, line_width(f, line));
  return w;
}

double string_height(std::string_view text) {
  DrawState& ds = st();
  if (!ds.font) return 0;
  const FontData& f = Assets::get().font_data(ds.font);
  const auto n = split_lines(text).size();
  // The last line counts with its glyph height, the others with the line height: height 10, line
  // height 12 and three lines give 34.
  return f.height + (n - 1) * f.line_height;
}

void draw_text(double x, double y, std::string_view text) {
  draw_text_transformed(x, y, text, 1, 1);
}

void draw_text_transformed(double x, double y, std::string_view text, double xs, double ys) {
  DrawState& ds = st();
  if (!ds.font) return;
  const FontData& f = Assets::get().font_data(ds.font);
  const auto lines = split_lines(text);
  const double total = (f.height + (lines.size() - 1) * f.line_height) * ys;
  double top = y;
  // The block is aligned vertically once, whereas the horizontal alignment is worked out again for
  // each line.
  if (ds.valign == VAlign::middle) top = y - round_half_up(total / 2);
  if (ds.valign == VAlign::bottom) top = y - total;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const double w = line_width(f, lines[l]) * xs;
    double cx = x;
    if (ds.halign == HAlign::center) cx = x - round_half_up(w / 2);
    if (ds.halign == HAlign::right) cx = x - w;
    const double cy = top + l * f.line_height * ys;
    for (unsigned char ch : lines[l]) {
      const int g = ch - f.first_char;
      // Characters beyond the strip draw nothing but still move the pen. The max avoids a division
      // by zero when the cell width is 0.
      const int glyphs = Assets::get().image(f.image).width / std::max(1, f.cell_width);
      if (g >= 0 && g < glyphs) {
        ImageDraw im;
        im.image = f.image;
        im.sx = g * f.cell_width, im.sy = 0, im.sw = f.cell_width, im.sh = f.height;
        im.x = px(cx, ds.offset_x), im.y = px(cy, ds.offset_y);
        im.xscale = xs, im.yscale = ys;
        im.color = ds.color, im.alpha = ds.alpha;
        im.blend = ds.blend;
        rd().image(im);
      }
      const int adv =
          (g >= 0 && g < static_cast<int>(f.advance.size())) ? f.advance[g] : f.cell_width;
      // The pen stays fractional and is rounded per glyph, so rounding errors do not add up along
      // a scaled line.
      cx += (adv + f.spacing) * xs;
    }
  }
}

void draw_rectangle(double x1, double y1, double x2, double y2, bool outline) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (!outline) {
    fill(x1, y1, x2 + 1, y2 + 1);
    return;
  }
  // The outline is made of strips that do not overlap, so a translucent colour is not laid twice
  // on the corners. A rectangle one row high gets just this strip, and one column wide gets no
  // right side.
  fill(x1, y1, x2 + 1, y1 + 1);
  if (y2 > y1) fill(x1, y2, x2 + 1, y2 + 1);
  if (y2 - y1 > 1) {
    fill(x1, y1 + 1, x1 + 1, y2);
    if (x2 > x1) fill(x2, y1 + 1, x2 + 1, y2);
  }
}

void draw_circle(double cx, double cy, double r, bool outline) {
  if (r <= 0) return;
  DrawState& ds = st();
  // Work in target pixels so that spans meet exactly.
  const double tx = cx - ds.offset_x, ty = cy - ds.offset_y;
  const int j0 = to_pixel(std::floor(ty - r)), j1 = to_pixel(std::ceil(ty + r));
  for (int j = j0; j <= j1; ++j) {
    double h;
    if (!disc_row(ty, r, j, h)) continue;
    const double a0 = round_half_up(tx - h), a1 = round_half_up(tx + h);
    double hi;
    // The ring is the disc minus a disc of radius r - 1. Rows the inner disc does not reach are
    // filled whole: centre 5, 5 and r 3 give row 2 one span from 3 to 7.
    if (outline && r > 1 && disc_row(ty, r - 1, j, hi)) {
      const double b0 = round_half_up(tx - hi), b1 = round_half_up(tx + hi);
      if (b0 > a0) rd().fill_rect(a0, j, b0, j + 1, ds.color, ds.alpha, ds.blend);
      if (a1 > b1) rd().fill_rect(b1, j, a1, j + 1, ds.color, ds.alpha, ds.blend);
    } else if (a1 > a0) {
      rd().fill_rect(a0, j, a1, j + 1, ds.color, ds.alpha, ds.blend);
    }
  }
}

void draw_line(double x1, double y1, double x2, double y2) {
  DrawState& ds = st();
  rd().line(px(x1, ds.offset_x), px(y1, ds.offset_y), px(x2, ds.offset_x), px(y2, ds.offset_y),
            ds.color, ds.alpha);
}

void draw_clear(Color c) { rd().clear(c, 1); }
void draw_clear_alpha(Color c, double alpha) { rd().clear(c, alpha); }

void gpu_set_blendmode(BlendMode b) { st().blend = b; }
void shader_set(Shader s) { st().shader = s; }
void shader_reset() { st().shader = Shader::none; }

SurfaceId surface_create(int w, int h) {
  return rd().create_surface(std::max(1, w), std::max(1, h));
}
void surface_free(SurfaceId s) {
  // Destructors may call this when no game is current; rd() would throw then, so the call does
  // nothing.
  if (Game::current_or_null()) rd().free_surface(s);
}
bool surface_exists(SurfaceId s) { return s != kNoSurface && rd().surface_exists(s); }
int surface_get_width(SurfaceId s) { return rd().surface_width(s); }
int surface_get_height(SurfaceId s) { return rd().surface_height(s); }

void surface_set_target(SurfaceId s) {
  DrawState& ds = st();
  // Saves the offset of the target being left, since the new surface is drawn in its own pixels
  // from 0, 0.
  ds.targets.push_back({s, ds.offset_x, ds.offset_y});
  ds.offset_x = ds.offset_y = 0;
  rd().set_target(s);
}

void surface_reset_target() {
  DrawState& ds = st();
  if (ds.targets.empty()) return;
  ds.offset_x = ds.targets.back().offset_x;
  ds.offset_y = ds.targets.back().offset_y;
  ds.targets.pop_back();
  // The offset came from the entry just popped, but the target is the one below it, or the base
  // target of the current pass once the stack is empty.
  rd().set_target(ds.targets.empty() ? ds.base_target : ds.targets.back().surface);
}

void draw_surface(SurfaceId s, double x, double y) { draw_surface_ext(s, x, y, 1, 1, c_white, 1); }

void draw_surface_ext(SurfaceId s, double x, double y, double xs, double ys, Color c,
                      double alpha) {
  DrawState& ds = st();
  rd().draw_surface(s, px(x, ds.offset_x), px(y, ds.offset_y), xs, ys, c, alpha);
}

}  // namespace engine
