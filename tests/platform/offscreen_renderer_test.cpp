// The SDL drawing backend on the off-screen software renderer, checked pixel
// by pixel against a reference model of where each sprite pixel must land.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/draw.hpp"
#include "engine/game.hpp"
#include "engine/math.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/sdl/sdl_image_textures.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "sdl_test_support.hpp"

namespace {

using engine::BlendMode;
using engine::ImageDraw;
using engine::Shader;
using sdltest::pixel;
using sdltest::Rgba;

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kYellow{255, 255, 0, 255}, kWhite{255, 255, 255, 255}, kClear{0, 0, 0, 0}, kBlack{0, 0, 0, 255},
    kGrey{60, 60, 60, 255};

// 3 x 2, every pixel different and one hole, so any mirror, turn or offset
// shows: red green blue / yellow (hole) white.
const std::vector<Rgba> kSpritePixels = {kRed, kGreen, kBlue, kYellow, kClear, kWhite};

int sprite_image() {
  static const int image = engine::Assets::get().add_image(sdltest::picture(3, 2, kSpritePixels));
  return image;
}

class Offscreen : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer = platform::make_offscreen_renderer();
    ASSERT_TRUE(renderer);
  }
  engine::SurfaceId grey_target(int w, int h) {
    const engine::SurfaceId s = renderer->create_surface(w, h);
    renderer->set_target(s);
    renderer->clear({60, 60, 60}, 1);
    return s;
  }
  engine::Image read(engine::SurfaceId s) {
    engine::Image img;
    EXPECT_TRUE(renderer->read_pixels(s, img));
    return img;
  }
  std::unique_ptr<engine::Renderer> renderer;
};

struct Placement {
  const char* name;
  double x, y, ox, oy, xscale, yscale, angle;
  double sx = 0, sw = 3;  // source columns drawn
};

void PrintTo(const Placement& p, std::ostream* os) { *os << p.name; }

// Which sprite pixel covers the centre of target pixel (px, py), found by
// undoing the placement; nullopt outside the source rectangle.
std::optional<Rgba> reference(const Placement& p, int px, int py) {
  const double tx = px + 0.5 - p.x, ty = py + 0.5 - p.y;
  const double ca = engine::dcos(p.angle), sa = engine::dsin(p.angle);
  const double lx = tx * ca - ty * sa, ly = tx * sa + ty * ca;
  const double u = p.ox + lx / p.xscale, v = p.oy + ly / p.yscale;
  if (u < 0 || v < 0 || u >= p.sw || v >= 2) return std::nullopt;
  return kSpritePixels[static_cast<int>(std::floor(v)) * 3 + static_cast<int>(p.sx) +
                       static_cast<int>(std::floor(u))];
}

const Placement kPlacements[] = {
    {"plain", 5, 4, 0, 0, 1, 1, 0},
    {"pivot_inside", 5, 4, 1, 1, 1, 1, 0},
    {"mirrored", 6, 4, 1, 0, -1, 1, 0},
    {"upside_down", 5, 6, 0, 1, 1, -1, 0},
    {"scaled_2", 4, 3, 1, 1, 2, 2, 0},
    {"scaled_3_by_2", 2, 2, 0, 0, 3, 2, 0},
    {"mirrored_scaled_2", 9, 5, 0, 0, -2, 2, 0},
    {"turned_90", 8, 8, 1, 1, 1, 1, 90},
    {"turned_180", 8, 8, 1, 1, 1, 1, 180},
    {"turned_270", 8, 8, 1, 1, 1, 1, 270},
    {"turned_90_mirrored", 8, 8, 1, 1, -1, 1, 90},
    {"turned_90_scaled_2", 8, 8, 1, 1, 2, 2, 90},
    {"part_of_the_sprite", 5, 4, 0, 0, 1, 1, 0, 1, 2},
};

class Placed : public Offscreen, public ::testing::WithParamInterface<Placement> {};

TEST_P(Placed, EveryPixelLandsWhereTheTransformSends) {
  const Placement& p = GetParam();
  const engine::SurfaceId s = grey_target(16, 16);
  ImageDraw d;
  d.image = sprite_image();
  d.sx = p.sx, d.sw = p.sw, d.sh = 2;
  d.x = p.x, d.y = p.y, d.ox = p.ox, d.oy = p.oy;
  d.xscale = p.xscale, d.yscale = p.yscale, d.angle = p.angle;
  renderer->image(d);
  const engine::Image out = read(s);
  int drawn = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const std::optional<Rgba> want = reference(p, x, y);
      const Rgba expect = want && *want != kClear ? *want : kGrey;
      drawn += want.has_value();
      EXPECT_EQ(pixel(out, x, y), expect) << "at " << x << "," << y;
    }
  EXPECT_EQ(drawn, static_cast<int>(p.sw * 2 * std::fabs(p.xscale * p.yscale)));
}

INSTANTIATE_TEST_SUITE_P(Sprites, Placed, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

ImageDraw at_origin(int image) {
  ImageDraw d;
  d.image = image;
  d.sw = 3, d.sh = 2;
  return d;
}

TEST_F(Offscreen, HitLooksAreSilhouettesThatKeepTheHoles) {
  for (Shader look : {Shader::hit, Shader::hit_boss}) {
    const engine::SurfaceId s = grey_target(3, 2);
    ImageDraw d = at_origin(sprite_image());
    d.shader = look;
    d.color = {0, 0, 255};  // a blend colour does not tint the silhouette
    renderer->image(d);
    const engine::Image out = read(s);
    const engine::Color c = platform::silhouette_color(look);
    const Rgba flat{c.r, c.g, c.b, 255};
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(pixel(out, i % 3, i / 3), kSpritePixels[i] == kClear ? kGrey : flat) << i;
  }
  EXPECT_EQ(platform::silhouette_color(Shader::hit), engine::c_white);
  EXPECT_NE(platform::silhouette_color(Shader::hit_boss), engine::c_white);
}

TEST_F(Offscreen, ColourAlphaAndAdditiveBlending) {
  const int white = engine::Assets::get().add_image(sdltest::picture(1, 1, {kWhite}));
  struct Case {
    engine::Color color;
    double alpha;
    BlendMode blend;
    Rgba below, expect;
  } cases[] = {
      {{255, 128, 0}, 1, BlendMode::normal, kBlack, {255, 128, 0, 255}},
      {{255, 255, 255}, 0.5, BlendMode::normal, kBlack, {128, 128, 128, 255}},
      {{255, 0, 0}, 1, BlendMode::add, kBlue, {255, 0, 255, 255}},
      {{0, 100, 0}, 1, BlendMode::add, {0, 100, 0, 255}, {0, 200, 0, 255}},
  };
  for (const Case& c : cases) {
    const engine::SurfaceId s = renderer->create_surface(1, 1);
    renderer->set_target(s);
    renderer->clear({static_cast<std::uint8_t>(c.below.r), static_cast<std::uint8_t>(c.below.g),
                     static_cast<std::uint8_t>(c.below.b)},
                    1);
    ImageDraw d;
    d.image = white;
    d.sw = d.sh = 1;
    d.color = c.color, d.alpha = c.alpha, d.blend = c.blend;
    renderer->image(d);
    const Rgba got = pixel(read(s), 0, 0);
    EXPECT_NEAR(got.r, c.expect.r, 1);
    EXPECT_NEAR(got.g, c.expect.g, 1);
    EXPECT_NEAR(got.b, c.expect.b, 1);
    EXPECT_EQ(got.a, 255);
  }
}

TEST_F(Offscreen, SubtractedSpriteErasesItsOpaquePixelsOnly) {
  for (double angle : {0.0, 90.0}) {
    const engine::SurfaceId s = grey_target(8, 8);
    ImageDraw d = at_origin(sprite_image());
    d.x = 4, d.y = 4, d.ox = 1, d.oy = 1, d.angle = angle;
    d.blend = BlendMode::subtract;
    renderer->image(d);
    const engine::Image out = read(s);
    const Placement p{"", 4, 4, 1, 1, 1, 1, angle};
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const auto src = reference(p, x, y);
        EXPECT_EQ(pixel(out, x, y), src && *src != kClear ? kClear : kGrey)
            << "angle " << angle << " at " << x << "," << y;
      }
  }
}

TEST_F(Offscreen, RectanglesFillHalfOpenAndSubtractErases) {
  const engine::SurfaceId s = grey_target(6, 4);
  renderer->fill_rect(1, 1, 4, 3, {0, 0, 255}, 1, BlendMode::normal);
  renderer->fill_rect(2, 0, 3, 4, {0, 0, 0}, 1, BlendMode::subtract);
  const engine::Image out = read(s);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      Rgba want = kGrey;
      if (x >= 1 && x < 4 && y >= 1 && y < 3) want = kBlue;
      if (x == 2) want = kClear;
      EXPECT_EQ(pixel(out, x, y), want) << x << "," << y;
    }
}

TEST_F(Offscreen, LinesIncludeBothEnds) {
  const engine::SurfaceId s = grey_target(6, 3);
  renderer->line(1, 1, 4, 1, {255, 0, 0}, 1);
  const engine::Image out = read(s);
  for (int x = 0; x < 6; ++x) EXPECT_EQ(pixel(out, x, 1), x >= 1 && x <= 4 ? kRed : kGrey) << x;
  EXPECT_EQ(pixel(out, 2, 0), kGrey);
}

TEST_F(Offscreen, SurfacesDrawScaledMirroredAndCopyWithAlpha) {
  // A 2 x 1 surface: red, then transparent.
  const engine::SurfaceId src = renderer->create_surface(2, 1);
  renderer->set_target(src);
  renderer->clear(engine::c_black, 0);
  renderer->fill_rect(0, 0, 1, 1, {255, 0, 0}, 1, BlendMode::normal);

  const engine::SurfaceId dst = grey_target(8, 2);
  renderer->draw_surface(src, 0, 0, 2, 2, engine::c_white, 1);  // x 0..3, red on 0..1
  renderer->draw_surface(src, 8, 0, -2, 1, {0, 255, 0},
                         1);  // mirrored: x 4..7, red on 6..7, tinted
  const engine::Image out = read(dst);
  const Rgba row0[8] = {kRed, kRed, kGrey, kGrey, kGrey, kGrey, {0, 0, 0, 255}, {0, 0, 0, 255}};
  for (int x = 0; x < 8; ++x) EXPECT_EQ(pixel(out, x, 0), row0[x]) << x;
  EXPECT_EQ(pixel(out, 0, 1), kRed);
  EXPECT_EQ(pixel(out, 6, 1), kGrey);

  // A copy replaces the destination, transparency included.
  renderer->copy_surface(src, dst);
  const engine::Image copied = read(dst);
  EXPECT_EQ(pixel(copied, 0, 0), kRed);
  EXPECT_EQ(pixel(copied, 7, 0).a, 0);
}

TEST_F(Offscreen, FreedSurfacesStayDead) {
  const engine::SurfaceId a = renderer->create_surface(4, 3);
  EXPECT_TRUE(renderer->surface_exists(a));
  EXPECT_EQ(renderer->surface_width(a), 4);
  EXPECT_EQ(renderer->surface_height(a), 3);
  EXPECT_EQ(pixel(read(a), 1, 1), kClear);  // new surfaces start transparent
  renderer->free_surface(a);
  EXPECT_FALSE(renderer->surface_exists(a));
  engine::Image img;
  EXPECT_FALSE(renderer->read_pixels(a, img));
  const engine::SurfaceId b = renderer->create_surface(4, 3);
  EXPECT_NE(a, b);
  EXPECT_FALSE(renderer->surface_exists(a));
}

TEST_F(Offscreen, ComposedFrameStretchesTheGuiOverTheWorld) {
  struct Case {
    int gui_w, gui_h;
    int dot_x, dot_y, dot_size;  // a blue GUI square
    int x0, y0, x1, y1;          // where it must cover the 8 x 4 frame
  } cases[] = {
      {16, 8, 4, 2, 2, 2, 1, 3, 2},  // GUI twice the world: halved
      {4, 2, 1, 1, 1, 2, 2, 4, 4},   // GUI half the world: doubled
      {8, 4, 5, 3, 1, 5, 3, 6, 4},   // same size
  };
  for (const Case& c : cases) {
    const engine::SurfaceId world = renderer->create_surface(8, 4);
    renderer->set_target(world);
    renderer->clear(engine::c_red, 1);
    renderer->fill_rect(0, 0, 1, 1, {}, 1, BlendMode::subtract);  // a hole shows black
    const engine::SurfaceId gui = renderer->create_surface(c.gui_w, c.gui_h);
    renderer->set_target(gui);
    renderer->clear(engine::c_black, 0);
    renderer->fill_rect(c.dot_x, c.dot_y, c.dot_x + c.dot_size, c.dot_y + c.dot_size, {0, 0, 255},
                        1, BlendMode::normal);
    renderer->set_target(engine::kNoSurface);

    engine::Image out;
    ASSERT_TRUE(platform::compose_frame(*renderer, world, gui, out));
    ASSERT_EQ(out.width, 8);
    ASSERT_EQ(out.height, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x) {
        Rgba want = x == 0 && y == 0 ? kBlack : kRed;
        if (x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1) want = kBlue;
        EXPECT_EQ(pixel(out, x, y), want) << "gui " << c.gui_w << " at " << x << "," << y;
      }
  }
  engine::Image out;
  EXPECT_FALSE(platform::compose_frame(*renderer, engine::kNoSurface, engine::kNoSurface, out));
}

TEST(OffscreenSetup, NeedsNoDisplayNorVideoDriver) {
  for (std::optional<std::string> driver :
       {std::optional<std::string>{}, std::optional<std::string>{"dummy"}}) {
    sdltest::ScopedEnv display("DISPLAY", std::nullopt), wayland("WAYLAND_DISPLAY", std::nullopt),
        video("SDL_VIDEODRIVER", driver);
    auto r = platform::make_offscreen_renderer();
    ASSERT_TRUE(r) << (driver ? *driver : "no driver");
    const engine::SurfaceId s = r->create_surface(2, 2);
    r->set_target(s);
    r->clear(engine::c_yellow, 1);
    engine::Image img;
    ASSERT_TRUE(r->read_pixels(s, img));
    EXPECT_EQ(pixel(img, 1, 1), kYellow);
  }
}

// Through the game's own drawing calls: a disc cut out of an opaque cover.
TEST(OffscreenGame, SubtractedCircleCutsAHole) {
  platform::HeadlessPlatform plat({1920, 1080}, "", platform::make_offscreen_renderer());
  engine::RoomLibrary rooms;
  engine::Game game(plat, rooms);
  const engine::SurfaceId cover = engine::surface_create(21, 21);
  engine::surface_set_target(cover);
  engine::draw_clear(engine::c_black);
  engine::gpu_set_blendmode(BlendMode::subtract);
  engine::draw_circle(10.5, 10.5, 6, false);
  engine::gpu_set_blendmode(BlendMode::normal);
  engine::surface_reset_target();
  engine::Image out;
  ASSERT_TRUE(game.renderer().read_pixels(cover, out));
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 21; ++x) {
      const double d = std::hypot(x + 0.5 - 10.5, y + 0.5 - 10.5);
      if (d < 5) {
        EXPECT_EQ(pixel(out, x, y), kClear) << x << "," << y;
      } else if (d > 7) {
        EXPECT_EQ(pixel(out, x, y), kBlack) << x << "," << y;
      }
    }
}

}  // namespace
