// The runtime's costs: collision queries against static terrain, and whole
// steps of a busy room.
#include <benchmark/benchmark.h>

#include "engine/engine.hpp"
#include "platform/headless/headless_platform.hpp"

using namespace engine;

namespace {

class b_wall : public Instance {
  GEM_KIND(b_wall, Instance)
 public:
  static constexpr bool kStatic = true;
  b_wall() { sprite_index = sprite("b_box16"); }
};

// A walker: gravity, pixel stepping against the walls, turning at them.
class b_walker : public Instance {
  GEM_KIND(b_walker, Instance)
 public:
  double vx = 1, vy = 0;
  b_walker() { sprite_index = sprite("b_walker"); }
  void step() override {
    if (!place_meeting<b_wall>(x, y + 1)) vy = std::min(vy + 1, 8.0);
    for (int i = pixel_steps(vy); i > 0; --i) {
      if (place_meeting<b_wall>(x, y + sign(vy))) {
        vy = 0;
        break;
      }
      y += sign(vy);
    }
    for (int i = pixel_steps(vx); i > 0; --i) {
      if (place_meeting<b_wall>(x + sign(vx), y)) {
        vx = -vx;
        break;
      }
      x += sign(vx);
    }
  }
};

void make_sprites() {
  static bool done = false;
  if (done) return;
  done = true;
  auto box = [](const char* name, int w, int h, int ox, int oy) {
    Image img;
    img.width = w, img.height = h;
    img.rgba.assign(static_cast<std::size_t>(w) * h * 4, 255);
    SpriteData d;
    d.name = name;
    d.xorigin = ox, d.yorigin = oy;
    d.image = Assets::get().add_image(std::move(img));
    Assets::get().add_sprite(std::move(d));
  };
  box("b_box16", 16, 16, 0, 0);
  box("b_walker", 16, 16, 8, 16);
}

struct Room {
  platform::HeadlessPlatform platform{{1920, 1080}, ""};
  RoomLibrary rooms;
  std::unique_ptr<Game> game;
  // A room of `tiles` floor tiles: rows of 100, 64 pixels apart, walled at both ends.
  Room(int tiles, int walkers) {
    make_sprites();
    RoomDef d;
    d.name = "bench";
    d.width = 1600;
    d.height = (tiles / 100 + 1) * 64 + 64;
    for (int t = 0; t < tiles; ++t) {
      InstanceDef i;
      i.kind = "b_wall";
      i.x = (t % 100) * 16, i.y = (t / 100) * 64 + 48;
      d.instances.push_back(i);
      if (t % 100 == 0 || t % 100 == 99) {  // walls at both ends turn the walkers
        i.y -= 16;
        d.instances.push_back(i);
      }
    }
    for (int w = 0; w < walkers; ++w) {
      InstanceDef i;
      i.kind = "b_walker";
      i.x = 40 + (w * 37) % 1500, i.y = ((w % std::max(1, tiles / 100)) * 64) + 40;
      d.instances.push_back(i);
    }
    Kinds::registry().add<b_wall>();
    Kinds::registry().add<b_walker>();
    rooms.add(d);
    game = std::make_unique<Game>(platform, rooms, 1);
    game->start(0);
  }
};

void BM_OverlapQuery(benchmark::State& state) {
  Room room(static_cast<int>(state.range(0)), 1);
  Instance* w = room.game->first<b_walker>();
  double x = 0;
  for (auto _ : state) {
    x = x > 1500 ? 0 : x + 7;
    benchmark::DoNotOptimize(w->place_meeting<b_wall>(x, 40));
  }
}
BENCHMARK(BM_OverlapQuery)->Arg(50)->Arg(5000);

void BM_PointQuery(benchmark::State& state) {
  Room room(static_cast<int>(state.range(0)), 0);
  double x = 0;
  CurrentGameScope scope(*room.game);
  for (auto _ : state) {
    x = x > 1590 ? 0 : x + 7;
    benchmark::DoNotOptimize(position_meeting<b_wall>(x, 50));
  }
}
BENCHMARK(BM_PointQuery)->Arg(50)->Arg(5000);

// A 64-pixel cell holding 20,000 copies of a wall (the most objects a room
// may have) stacked on one spot: a walker's queries beside the pile and on it.
void BM_OverlapQueryCrowdedCell(benchmark::State& state) {
  Room room(0, 1);
  for (int n = 0; n < 20000; ++n) room.game->create<b_wall>(16, 16);
  Instance* w = room.game->first<b_walker>();
  const double x = state.range(0) ? 20 : 40;  // on the pile, or beside it in the same cell
  for (auto _ : state) benchmark::DoNotOptimize(w->place_meeting<b_wall>(x, 16));
}
BENCHMARK(BM_OverlapQueryCrowdedCell)->Arg(0)->Arg(1);

void BM_StepWithMovingInstances(benchmark::State& state) {
  Room room(2000, static_cast<int>(state.range(0)));
  room.game->set_present(false);
  for (auto _ : state) room.game->step();
  state.counters["per_instance_ns"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * state.range(0),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StepWithMovingInstances)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
