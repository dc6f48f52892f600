// The SDL drawing backend on the off-screen software renderer, checked pixel
// by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/draw.hpp"
#include "engine/game.hpp"
#include "engine/math.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/sdl/sdl_image_textures.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "sprite_cases.hpp"

namespace {

using engine::BlendMode;
using engine::ImageDraw;
using engine::Shader;
using namespace sdltest;

// Gives each test a fresh off-screen renderer. The two helpers pass that renderer to the sdltest
// functions of the same names, and the sdltest:: prefix is needed inside them because the member
// names hide the free functions.
class Offscreen : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so tests may use the renderer
    // without checking it.
    renderer = platform::make_offscreen_renderer();
    ASSERT_TRUE(renderer);
  }
  engine::SurfaceId grey_target(int w, int h) { return sdltest::grey_target(*renderer, w, h); }
  engine::Image read(engine::SurfaceId s) { return sdltest::read(*renderer, s); }
  std::unique_ptr<engine::Renderer> renderer;
};

class Placed : public Offscreen, public ::testing::WithParamInterface<Placement> {};

TEST_P(Placed, EveryPixelLandsWhereTheTransformSends) {
  sdltest::expect_placed(*renderer, GetParam(), BlendMode::normal);
}

TEST_P(Placed, SubtractionErasesTheOpaquePixelsOnly) {
  sdltest::expect_placed(*renderer, GetParam(), BlendMode::subtract);
}

// GoogleTest builds the test names from these strings, so each placement needs a unique, non-empty
// name of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sprites, Placed, ::testing::ValuesIn(sdltest::kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

// At angles off the right ones the backends may round edge pixels their own
// way: only pixels clearly inside or outside the turned block are checked.
TEST_F(Offscreen, BlocksTurnedByAnyAngleCoverTheirArea) {
  // One opaque 6 x 4 image (24 pixels) serves all six combinations of blend mode and angle.
  const int block = engine::Assets::get().add_image(picture(6, 4, std::vector<Rgba>(24, kBlue)));
  for (BlendMode blend : {BlendMode::normal, BlendMode::subtract}) {
    for (double angle : {30.0, 135.0, -70.0}) {
      const engine::SurfaceId s = grey_target(32, 32);
      ImageDraw d;
      d.image = block;
      // The origin (3,2) is the middle of the source and lands on (16,16), the middle of the
      // target, so the block turns about its own centre. At scale 2 it covers 12 x 8 = 96 pixels
      // and stays within the target at any angle.
      d.sw = 6, d.sh = 4, d.ox = 3, d.oy = 2, d.x = 16, d.y = 16;
      d.xscale = d.yscale = 2, d.angle = angle, d.blend = blend;
      renderer->image(d);
      const engine::Image out = read(s);
      // The margin is 0.75 target pixels. It is divided by the scale of 2 because u and v below
      // are measured in source pixels.
      const double ca = engine::dcos(angle), sa = engine::dsin(angle), margin = 0.75 / 2;
      int inside = 0;
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
          // Offset of the pixel's centre, not its corner, from the block's centre.
          const double tx = x + 0.5 - 16, ty = y + 0.5 - 16;
          // Undoes the turn and the scale to find which source point lies under the pixel. At 30
          // degrees, pixel (16,16) has tx = ty = 0.5, giving u of about 3.09 and v of about 2.34,
          // well inside the 6 x 4 source.
          const double u = 3 + (tx * ca - ty * sa) / 2, v = 2 + (tx * sa + ty * ca) / 2;
          const bool in = u > margin && u < 6 - margin && v > margin && v < 4 - margin;
          // Pixels within the margin on either side of an edge are neither in nor out and go
          // unchecked.
          const bool out_ = u < -margin || u > 6 + margin || v < -margin || v > 4 + margin;
          inside += in;
          if (in) {
            EXPECT_EQ(pixel(out, x, y), blend == BlendMode::normal ? kBlue : kClear)
                << angle << " " << x << "," << y;
          } else if (out_) {
            EXPECT_EQ(pixel(out, x, y), kGrey) << angle << " " << x << "," << y;
          }
        }
      // Keeps the loop from passing with hardly any inside pixels tested. The block less its
      // margin is 5.25 x 3.25 source pixels, about 68 target pixels at scale 2.
      EXPECT_GT(inside, 60);  // of the 96 pixels the block covers
    }
  }
}

// Takes a 3 x 2 source area and leaves all other fields at the defaults of ImageDraw, so a test
// sets only what it is about.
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
    // Index i walks the sprite row by row, so i = 4 is pixel (1,1). A transparent source pixel
    // must leave the grey below it, and any other must become the flat colour whatever its own
    // colour was.
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(pixel(out, i % 3, i / 3), kSpritePixels[i] == kClear ? kGrey : flat) << i;
  }
  EXPECT_EQ(platform::silhouette_color(Shader::hit), engine::c_white);
  EXPECT_NE(platform::silhouette_color(Shader::hit_boss), engine::c_white);
}

// Each case draws one white pixel over a known opaque colour, so the result depends only on the
// draw colour, alpha and blend mode. Half of 255 is 127.5, which may round either way, hence the
// tolerance of 1 per channel.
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
    // The clear acts on the current target, so the surface has to be bound first.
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
    // Alpha has no tolerance: even a half-transparent or additive draw must leave an opaque target
    // fully opaque.
    EXPECT_EQ(got.a, 255);
  }
}

TEST_F(Offscreen, RectanglesFillHalfOpenAndSubtractErases) {
  const engine::SurfaceId s = grey_target(6, 4);
  // The end coordinates are excluded: this covers x 1 to 3 and y 1 to 2.
  renderer->fill_rect(1, 1, 4, 3, {0, 0, 255}, 1, BlendMode::normal);
  // The colour is black, yet the column must still be erased, so subtraction goes by the alpha and
  // not by the colour.
  renderer->fill_rect(2, 0, 3, 4, {0, 0, 0}, 1, BlendMode::subtract);
  const engine::Image out = read(s);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      Rgba want = kGrey;
      if (x >= 1 && x < 4 && y >= 1 && y < 3) want = kBlue;
      // Tested last because the erasing rectangle is drawn last: pixel (2,1) is first blue, then
      // clear.
      if (x == 2) want = kClear;
      EXPECT_EQ(pixel(out, x, y), want) << x << "," << y;
    }
}

TEST_F(Offscreen, LinesIncludeBothEnds) {
  const engine::SurfaceId s = grey_target(6, 3);
  // Unlike fill_rect, the end point is drawn too, so x runs from 1 to 4. The check on row 0 below
  // shows that the line does not spill into the row above.
  renderer->line(1, 1, 4, 1, {255, 0, 0}, 1);
  const engine::Image out = read(s);
  for (int x = 0; x < 6; ++x) EXPECT_EQ(pixel(out, x, 1), x >= 1 && x <= 4 ? kRed : kGrey) << x;
  EXPECT_EQ(pixel(out, 2, 0), kGrey);
}

TEST_F(Offscreen, SurfacesDrawScaledMirroredAndCopyWithAlpha) {
  // A 2 x 1 surface: red, then transparent.
  const engine::SurfaceId src = renderer->create_surface(2, 1);
  // The source has to be painted before grey_target is called, since the draws after that call are
  // expected to land on the grey surface without another set_target.
  renderer->set_target(src);
  renderer->clear(engine::c_black, 0);
  renderer->fill_rect(0, 0, 1, 1, {255, 0, 0}, 1, BlendMode::normal);

  const engine::SurfaceId dst = grey_target(8, 2);
  renderer->draw_surface(src, 0, 0, 2, 2, engine::c_white, 1);  // x 0..3, red on 0..1
  // A negative scale extends to the left of x: 8 - 2 * 2 = 4, so source pixel 0 lands on x 6..7.
  // Red multiplied by the green tint gives opaque black, the last two entries of row0.
  renderer->draw_surface(src, 8, 0, -2, 1, {0, 255, 0},
                         1);  // mirrored: x 4..7, red on 6..7, tinted
  const engine::Image out = read(dst);
  const Rgba row0[8] = {kRed, kRed, kGrey, kGrey, kGrey, kGrey, {0, 0, 0, 255}, {0, 0, 0, 255}};
  for (int x = 0; x < 8; ++x) EXPECT_EQ(pixel(out, x, 0), row0[x]) << x;
  EXPECT_EQ(pixel(out, 0, 1), kRed);
  // The mirrored draw has a vertical scale of 1 and so ends above row 1, while the first draw,
  // scaled by 2, reaches it.
  EXPECT_EQ(pixel(out, 6, 1), kGrey);

  // A copy replaces the destination, transparency included.
  renderer->copy_surface(src, dst);
  const engine::Image copied = read(dst);
  EXPECT_EQ(pixel(copied, 0, 0), kRed);
  // This pixel was opaque black before the copy, so blending a transparent source over it would
  // have left its alpha at 255.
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
  // A surface of the same size must get a new id. If ids were reused, a caller still holding the
  // old one would silently reach the new surface.
  EXPECT_NE(a, b);
  EXPECT_FALSE(renderer->surface_exists(a));
}

TEST_F(Offscreen, ComposedFrameStretchesTheGuiOverTheWorld) {
  struct Case {
    int gui_w, gui_h;
    int dot_x, dot_y, dot_size;  // a blue GUI square
    // The square scales by the frame size over the GUI size. In the first case that is 8 / 16, so
    // x 4..6 and y 2..4 become x 2..3 and y 1..2, with the ends excluded.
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
    // The GUI starts fully transparent so that the world shows everywhere except under the square.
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
  // Without surfaces there is nothing to compose, and the call reports that by returning false.
  EXPECT_FALSE(platform::compose_frame(*renderer, engine::kNoSurface, engine::kNoSurface, out));
}

TEST(OffscreenSetup, NeedsNoDisplayNorVideoDriver) {
  for (std::optional<std::string> driver :
       {std::optional<std::string>{}, std::optional<std::string>{"dummy"}}) {
    // These live for one pass of the loop, so the renderer is both created and used under the
    // changed environment.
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
  // The platform and the room library are declared before the game, which is built from them, so
  // they are also destroyed after it.
  platform::HeadlessPlatform plat({1920, 1080}, "", platform::make_offscreen_renderer());
  engine::RoomLibrary rooms;
  engine::Game game(plat, rooms);
  const engine::SurfaceId cover = engine::surface_create(21, 21);
  engine::surface_set_target(cover);
  engine::draw_clear(engine::c_black);
  // The blend mode is state that lasts across calls, so it is set back to normal after the circle.
  engine::gpu_set_blendmode(BlendMode::subtract);
  engine::draw_circle(10.5, 10.5, 6, false);
  engine::gpu_set_blendmode(BlendMode::normal);
  engine::surface_reset_target();
  engine::Image out;
  ASSERT_TRUE(game.renderer().read_pixels(cover, out));
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 21; ++x) {
      // Distance from the pixel's centre to the circle's centre. The radius is 6, and pixels
      // between 5 and 7 are skipped because the rim may round either way: (4,10) lies at exactly
      // 6, while (0,0) is at about 14.1 and must stay black.
      const double d = std::hypot(x + 0.5 - 10.5, y + 0.5 - 10.5);
      if (d < 5) {
        EXPECT_EQ(pixel(out, x, y), kClear) << x << "," << y;
      } else if (d > 7) {
        EXPECT_EQ(pixel(out, x, y), kBlack) << x << "," << y;
      }
    }
}

}  // namespace
