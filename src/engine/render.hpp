#pragma once
// The drawing backend. The platform implements it (SDL renderer on a window or
// on an off-screen surface); the engine's draw functions (draw.hpp) are the
// gameplay-facing side and turn circles and subtractive blending into plain
// rectangles, so every backend draws them alike.
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "engine/types.hpp"

namespace engine {

using SurfaceId = int;
inline constexpr SurfaceId kNoSurface = -1;

// Hit-flash looks: the sprite drawn as a light silhouette.
enum class Shader { none, hit, hit_boss };

// normal: alpha blending. subtract: removes what is below (the destination
// becomes transparent where drawn), which is how a hole is cut into a cover.
enum class BlendMode { normal, add, subtract };

struct ImageDraw {
  int image = -1;
  double sx = 0, sy = 0, sw = 0, sh = 0;  // source rectangle in the image
  double x = 0, y = 0;                    // target position of the pivot
  double ox = 0, oy = 0;                  // pivot inside the source rectangle
  double xscale = 1, yscale = 1, angle = 0;
  Color color = c_white;
  double alpha = 1;
  Shader shader = Shader::none;
  BlendMode blend = BlendMode::normal;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual SurfaceId create_surface(int width, int height) = 0;
  virtual void free_surface(SurfaceId s) = 0;
  virtual bool surface_exists(SurfaceId s) const = 0;
  virtual int surface_width(SurfaceId s) const = 0;
  virtual int surface_height(SurfaceId s) const = 0;
  virtual void set_target(SurfaceId s) = 0;
  virtual void clear(Color c, double alpha) = 0;
  virtual void image(const ImageDraw& d) = 0;
  // Filled axis-aligned rectangle [x1, x2) x [y1, y2) in target pixels.
  virtual void fill_rect(double x1, double y1, double x2, double y2, Color c, double alpha,
                         BlendMode blend) = 0;
  virtual void line(double x1, double y1, double x2, double y2, Color c, double alpha) = 0;
  virtual void draw_surface(SurfaceId src, double x, double y, double xscale, double yscale,
                            Color c, double alpha) = 0;
  virtual void copy_surface(SurfaceId src, SurfaceId dst) = 0;
  virtual bool read_pixels(SurfaceId s, Image& out) = 0;
};

// A backend that draws nothing and remembers surfaces only by size. Used when a
// headless run needs no picture, and by tests.
class NullRenderer : public Renderer {
 public:
  SurfaceId create_surface(int w, int h) override;
  void free_surface(SurfaceId s) override;
  bool surface_exists(SurfaceId s) const override;
  int surface_width(SurfaceId s) const override;
  int surface_height(SurfaceId s) const override;
  void set_target(SurfaceId) override {}
  void clear(Color, double) override {}
  void image(const ImageDraw&) override {}
  void fill_rect(double, double, double, double, Color, double, BlendMode) override {}
  void line(double, double, double, double, Color, double) override {}
  void draw_surface(SurfaceId, double, double, double, double, Color, double) override {}
  void copy_surface(SurfaceId, SurfaceId) override {}
  bool read_pixels(SurfaceId, Image&) override { return false; }

 private:
  struct Size {
    int w = 0, h = 0;
    bool alive = false;
  };
  std::vector<Size> surfaces_;
};

// Records every call as a line of text, for tests of what was drawn.
class RecordingRenderer : public NullRenderer {
 public:
  void set_target(SurfaceId s) override;
  void clear(Color c, double alpha) override;
  void image(const ImageDraw& d) override;
  void fill_rect(double x1, double y1, double x2, double y2, Color c, double alpha,
                 BlendMode blend) override;
  void line(double x1, double y1, double x2, double y2, Color c, double alpha) override;
  void draw_surface(SurfaceId src, double x, double y, double xs, double ys, Color c,
                    double alpha) override;
  std::vector<std::string> calls;
};

}  // namespace engine
