// One frame drawn with the off-screen software renderer: a 384 x 216 world
// with about 200 sprites (the given share of them mirrored, as enemies facing
// left are), a few GUI sprites, and the frame composed as the window shows it.
#include <benchmark/benchmark.h>

#include "engine/assets.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace {

// A 16 x 16 sprite with a transparent border and a few colours, like most of the game's art.
int sprite_image() {
  static const int image = [] {
    engine::Image img;
    img.width = img.height = 16;
    img.rgba.assign(16 * 16 * 4, 0);
    for (int y = 2; y < 15; ++y)
      for (int x = 3; x < 13; ++x) {
        std::uint8_t* p = &img.rgba[(y * 16 + x) * 4];
        p[0] = static_cast<std::uint8_t>(40 * x), p[1] = static_cast<std::uint8_t>(15 * y),
        p[2] = 90, p[3] = 255;
      }
    return engine::Assets::get().add_image(img);
  }();
  return image;
}

void BM_OffscreenFrame(benchmark::State& state) {
  const int mirrored_percent = static_cast<int>(state.range(0));
  auto r = platform::make_offscreen_renderer();
  const engine::SurfaceId world = r->create_surface(384, 216), gui = r->create_surface(384, 216);
  engine::ImageDraw d;
  d.image = sprite_image();
  d.sw = d.sh = 16;
  d.ox = d.oy = 8;
  engine::Image out;
  for (auto _ : state) {
    r->set_target(world);
    r->clear({40, 60, 90}, 1);
    for (int i = 0; i < 200; ++i) {
      d.x = (i * 37) % 384, d.y = (i * 23) % 216;
      d.xscale = (i % 100) < mirrored_percent ? -1 : 1;
      r->image(d);
    }
    r->set_target(gui);
    r->clear(engine::c_black, 0);
    d.xscale = 1;
    for (int i = 0; i < 12; ++i) {
      d.x = 12 + i * 18, d.y = 12;
      r->image(d);
    }
    r->set_target(engine::kNoSurface);
    benchmark::DoNotOptimize(platform::compose_frame(*r, world, gui, out));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OffscreenFrame)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
