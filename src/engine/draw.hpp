#pragma once
// Drawing for gameplay code, on the current game's renderer. Inside the draw
// event coordinates are room pixels (the view is subtracted); inside the
// screen draw event they are GUI pixels; on a surface target, surface pixels.
// Positions are rounded to whole pixels (half up), so pixel art stays crisp.
#include <string_view>
#include <vector>

#include "engine/render.hpp"
#include "engine/types.hpp"

namespace engine {

struct DrawState {
  Font font;
  HAlign halign = HAlign::left;
  VAlign valign = VAlign::top;
  Color color = c_white;
  double alpha = 1;
  BlendMode blend = BlendMode::normal;
  Shader shader = Shader::none;
  double offset_x = 0, offset_y = 0;  // subtracted from every position
  struct Target {
    SurfaceId surface;
    double offset_x, offset_y;
  };
  std::vector<Target> targets;  // surface_set_target stack
  SurfaceId base_target = kNoSurface;
};

void draw_sprite(Sprite s, double frame, double x, double y);
void draw_sprite_ext(Sprite s, double frame, double x, double y, double xscale, double yscale,
                     double angle, Color c, double alpha);
void draw_sprite_part(Sprite s, double frame, double left, double top, double width, double height,
                      double x, double y);
void draw_sprite_part_ext(Sprite s, double frame, double left, double top, double width,
                          double height, double x, double y, double xscale, double yscale, Color c,
                          double alpha);

void draw_set_font(Font f);
void draw_set_halign(HAlign a);
void draw_set_valign(VAlign a);
void draw_set_color(Color c);
void draw_set_alpha(double a);
Color draw_get_color();
double draw_get_alpha();
void draw_text(double x, double y, std::string_view text);
void draw_text_transformed(double x, double y, std::string_view text, double xscale, double yscale);
double string_width(std::string_view text);
double string_height(std::string_view text);

// Rectangles include both corners, like pixel coordinates: (0, 0, 9, 9) is 10 x 10.
void draw_rectangle(double x1, double y1, double x2, double y2, bool outline);
void draw_circle(double x, double y, double r, bool outline);
void draw_line(double x1, double y1, double x2, double y2);
void draw_clear(Color c);
void draw_clear_alpha(Color c, double alpha);

void gpu_set_blendmode(BlendMode b);
void shader_set(Shader s);
void shader_reset();

SurfaceId surface_create(int width, int height);
void surface_free(SurfaceId s);
bool surface_exists(SurfaceId s);
int surface_get_width(SurfaceId s);
int surface_get_height(SurfaceId s);
void surface_set_target(SurfaceId s);
void surface_reset_target();
void draw_surface(SurfaceId s, double x, double y);
void draw_surface_ext(SurfaceId s, double x, double y, double xscale, double yscale, Color c,
                      double alpha);

}  // namespace engine
