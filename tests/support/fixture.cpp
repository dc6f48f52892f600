/*
 * Builds what a test needs to run the game without a display or asset files: sprites painted pixel
 * by pixel into the shared engine assets, fresh data folders, and games on a headless platform.
 * Input reaches a game as frames queued on the platform, which its steps then consume. A World or
 * a ScenePlatform owns its data folder and removes it when destroyed. Rooms go into a World's
 * library before its game starts.
 */
#include "support/fixture.hpp"

#include <unistd.h>
#include <filesystem>

#include "game/core/setup.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace testing_support {

// Paints the same rows once per frame, side by side in one image. The rows must be equally long:
// the image width comes from the first one, the frame offset from each row's own length.
engine::Sprite text_sprite(const std::string& name, const std::vector<std::string>& rows, int xo,
                           int yo, engine::MaskKind mask, int frames) {
  engine::Image img;
  img.height = static_cast<int>(rows.size());
  img.width = rows.empty() ? 0 : static_cast<int>(rows[0].size()) * frames;
  img.rgba.assign(static_cast<std::size_t>(img.width) * img.height * 4, 0);
  for (int f = 0; f < frames; ++f)
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < static_cast<int>(rows[y].size()); ++x)
        if (rows[y][x] != '.') {
          // Four bytes per pixel: with 2 frames of 3 columns, column 1 of frame 1 in the top row
          // is pixel 4, at byte 16.
          auto* p =
              &img.rgba[(static_cast<std::size_t>(y) * img.width + f * rows[y].size() + x) * 4];
          p[0] = p[1] = p[2] = p[3] = 255;
        }
  auto& a = engine::Assets::get();
  engine::SpriteData d;
  d.name = name;
  d.frames = frames;
  d.xorigin = xo, d.yorigin = yo;
  d.mask = mask;
  d.image = a.add_image(std::move(img));
  return a.add_sprite(std::move(d));
}

engine::Sprite box_sprite(const std::string& name, int w, int h, int xo, int yo, int frames) {
  std::vector<std::string> rows(h, std::string(w, 'X'));
  return text_sprite(name, rows, xo, yo, engine::MaskKind::box, frames);
}

// Every pixel is opaque, so the collision box cannot be told from the picture and is given by the
// caller.
void block_sprite(const char* name, int w, int h, int xo, int yo, int frames, double speed,
                  std::array<int, 4> bbox) {
  engine::Image img;
  img.width = w * frames, img.height = h;
  img.rgba.assign(static_cast<std::size_t>(img.width) * h * 4, 255);
  auto& a = engine::Assets::get();
  engine::SpriteData d;
  d.name = name;
  d.image = a.add_image(std::move(img));
  d.width = w, d.height = h, d.frames = frames, d.xorigin = xo, d.yorigin = yo, d.speed = speed;
  d.mask = engine::MaskKind::box;
  d.bbox_left = bbox[0], d.bbox_top = bbox[1], d.bbox_right = bbox[2], d.bbox_bottom = bbox[3];
  a.add_sprite(d, false);
}

// The process id keeps test programs running side by side apart, and the counter keeps calls
// within one apart. A leftover folder of the same name is emptied first.
std::string temp_dir(const std::string& tag) {
  static int counter = 0;
  auto p =
      std::filesystem::temp_directory_path() /
      ("gemlash-test-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p.string();
}

namespace {

// Sets the recording pointer only when drawing is recorded. The pointer merely observes: the
// renderer belongs to whoever takes the result.
std::unique_ptr<engine::Renderer> scene_renderer(ScenePlatform::Drawing drawing,
                                                 engine::RecordingRenderer*& recording) {
  if (drawing == ScenePlatform::Drawing::offscreen) return platform::make_offscreen_renderer();
  if (drawing == ScenePlatform::Drawing::none) return nullptr;
  auto r = std::make_unique<engine::RecordingRenderer>();
  recording = r.get();
  return r;
}

}  // namespace

// Relies on the order of the members: dir is needed by the platform, and recording must have its
// null default before scene_renderer may overwrite it.
ScenePlatform::ScenePlatform(const std::string& tag, engine::Size display, Drawing drawing)
    : dir(temp_dir(tag)), platform(display, dir, scene_renderer(drawing, recording)) {}

ScenePlatform::~ScenePlatform() {
  // With an error code a failed removal is ignored instead of throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

void ScenePlatform::step(engine::Game& game, const engine::InputFrame& held) {
  engine::InputFrame f = held;
  // The edges come from comparing with the frame kept from the last step, so prev_ is replaced
  // only afterwards.
  engine::set_edges(f, prev_);
  prev_ = f;
  platform.queue(f);
  game.step();
}

void ScenePlatform::step(engine::Game& game, int n, std::initializer_list<engine::Key> held) {
  engine::InputFrame f{};
  for (engine::Key k : held) f.held.set(static_cast<int>(k));
  for (int i = 0; i < n; ++i) step(game, f);
}

World::World(engine::Size display) : platform(display, temp_dir("world")) {}

World::~World() {
  // The game uses the platform and its folder, so it ends before the folder is removed.
  game.reset();
  std::error_code ec;
  std::filesystem::remove_all(platform.data_dir(), ec);
}

int World::add_room(const std::string& name, int width, int height, int order) {
  engine::RoomDef d;
  d.name = name;
  d.width = width, d.height = height, d.order = order;
  return rooms.add(std::move(d));
}

engine::Game& World::make_engine_game(std::uint64_t seed) {
  game = std::make_unique<engine::Game>(platform, rooms, seed);
  return *game;
}

engine::Game& World::make_full_game(bool touch, std::uint64_t seed) {
  game = gemlash::make_game(platform, rooms, {seed, touch});
  return *game;
}

void World::step(int n) {
  for (int i = 0; i < n; ++i) game->step();
}

// Only queues input; the caller still has to step. With n = 3 the first frame has the keys both
// pressed and held, the next two only held.
void World::hold(std::initializer_list<engine::Key> keys, int n) {
  engine::InputFrame f{};
  for (engine::Key k : keys) f.held.set(static_cast<int>(k));
  engine::InputFrame first = f;
  first.pressed = f.held;
  platform.queue(first);
  for (int i = 1; i < n; ++i) platform.queue(f);
  platform.set_held(f);
}

}  // namespace testing_support
