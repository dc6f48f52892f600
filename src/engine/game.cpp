/*
 * Runs one game: it builds rooms, owns the instances, advances them step by step, draws the frame
 * and answers collision queries. step() fixes the order of events, and a room change or the end of
 * the game waits for its last lines. instances_ owns the objects, while the update, kind, id and
 * grid indexes hold plain pointers to them. destroy() just marks an instance; flush() later drops
 * the pointers and then frees the object, so passes can work from snapshots while handlers create
 * and destroy.
 */
#include "engine/game.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/limits.hpp"
#include "engine/math.hpp"

namespace engine {

namespace {

// One current game per thread, null when there is none. The free functions for drawing and random
// numbers reach their game through it.
thread_local Game* g_current = nullptr;

// Makes a game current for the duration of a call into gameplay code.
class CurrentScope {
 public:
  // Remembers whatever was current, so scopes can nest, even across different games, and unwind in
  // order.
  explicit CurrentScope(Game* g) : saved_(g_current) { g_current = g; }
  ~CurrentScope() { g_current = saved_; }

 private:
  Game* saved_;
};

}  // namespace

template <class F>
void StaticGrid::query(const PixelBox& box, F&& f) {
  // Pending instances join first, so a query sees statics made earlier in the same step. The
  // callback must not add or remove entries, because the cells are being walked.
  if (!pending_.empty()) insert_pending();
  // Positions outside the room clamp to the edge cells, so bodies out there are still found. For
  // an entry in columns 0 to 2 and a query over 1 to 3, the report comes from column max(0, 1) = 1
  // and not again from column 2.
  const int qx0 = cell_x(box.i0), qy0 = cell_y(box.j0);
  const int qx1 = cell_x(box.i1), qy1 = cell_y(box.j1);
  for (int cy = qy0; cy <= qy1; ++cy)
    for (int cx = qx0; cx <= qx1; ++cx)
      for (const Item& e : cells_[static_cast<std::size_t>(cy) * cols_ + cx])
        // An entry in several cells is reported from the first cell both share.
        if (cx == std::max(e.cx0, qx0) && cy == std::max(e.cy0, qy0) && e.box.i0 <= box.i1 &&
            e.box.i1 >= box.i0 && e.box.j0 <= box.j1 && e.box.j1 >= box.j0 && f(entries_[e.entry]))
          return;
}

Game::Game(Platform& platform, RoomLibrary& rooms, std::uint64_t seed)
    : platform_(platform), rooms_(rooms), random_(seed) {
  // The new game stays current until its destructor restores the previous one, so games that share
  // a thread must be destroyed newest first.
  previous_current_ = g_current;
  g_current = this;
  scratch_.resize(4);
}

Game::~Game() {
  CurrentScope scope(this);
  // Done while this game is current and its renderer is reachable, since an instance's destructor
  // may free surfaces.
  instances_.clear();  // C++ destructors free what instances own; no events run
  Renderer& r = renderer();
  for (SurfaceId s : {world_surface_, gui_surface_, frame_copy_})
    if (s != kNoSurface && r.surface_exists(s)) r.free_surface(s);
  g_current = previous_current_;
}

CurrentGameScope::CurrentGameScope(Game& g) : saved_(g_current) { g_current = &g; }
CurrentGameScope::~CurrentGameScope() { g_current = saved_; }

Game& Game::current() {
  // Code that may run without a game asks current_or_null() instead.
  if (!g_current) throw std::logic_error("no game is running");
  return *g_current;
}

Game* Game::current_or_null() { return g_current; }

// ---------------------------------------------------------------- running

bool Game::start(int r) {
  CurrentScope scope(this);
  if (!room_exists(r)) {
    report_error("no such room: " + std::to_string(r));
    return false;
  }
  return build_room(r);
}

// The order of one step. Everything that happens in a step is here.
void Game::step() {
  CurrentScope scope(this);
  if (ended_) return;
  ++step_count_;

  InputFrame frame;
  platform_.poll(frame);
  input_.begin_step(frame);
  // A close request does not cut the step short: the passes and the frame still run, and the flag
  // is looked at near the end.
  if (platform_.close_requested()) end_requested_ = true;

  for (auto& b : backgrounds_) b.x += b.hspeed, b.y += b.vspeed;
  // Taken before any event, so during the step xprevious and yprevious tell where the instance
  // stood when the step began.
  for (Instance* i : update_)
    if (i->active()) i->xprevious = i->x, i->yprevious = i->y;

  run_pass(ev_early_step, &Instance::early_step);  // on-screen buttons refresh here
  run_timers();
  run_key_presses();
  run_taps();
  run_pass(ev_step, &Instance::step);  // by update order: the hero before its testers
  run_motion();
  run_pass(ev_late_step, &Instance::late_step);
  run_animation();
  run_outside();
  draw_frame();
  // Counted after drawing, so the first frame of a room shows tile animations at step 0.
  ++room_steps_;
  // One step in milliseconds: at speed 60 about 16.7. A speed of zero or less counts as 60.
  audio().advance(1000.0 / (room_speed_ > 0 ? room_speed_ : 60));
  flush();

  // Ending wins over a pending room change. Inactive instances get game_end too, because just
  // alive_ is tested.
  if (end_requested_) {
    for (auto& i : instances_)
      if (i->alive_ && (i->info_->events & ev_game_end)) i->game_end();
    ended_ = true;
    return;
  }
  // Kept for last, after the flush, so no pass of this step runs on a half-replaced room.
  if (pending_room_ >= 0) change_room();
}

// One list per nesting depth. A pass takes the list of the current depth and raises the depth
// before it calls handlers, so a pass started from inside a handler does not overwrite the outer
// snapshot.
std::vector<Instance*>& Game::scratch() {
  if (pass_depth_ >= static_cast<int>(scratch_.size())) scratch_.resize(pass_depth_ + 1);
  return scratch_[pass_depth_];
}

// Works on a snapshot, as a handler may insert into update_. Instances created during the pass
// miss this event. Those destroyed or deactivated meanwhile are skipped, and their pointers stay
// good because destroy() does not free. Static instances are not in update_ and get no pass
// events.
void Game::run_pass(std::uint32_t bit, void (Instance::*event)()) {
  auto& snap = scratch();
  snap.clear();
  for (Instance* i : update_)
    if (i->info_->events & bit) snap.push_back(i);
  ++pass_depth_;
  for (Instance* i : snap)
    if (i->alive_ && i->active_) (i->*event)();
  --pass_depth_;
}

void Game::run_timers() {
  auto& snap = scratch();
  snap.assign(update_.begin(), update_.end());
  ++pass_depth_;
  for (Instance* i : snap) {
    if (!i->alive_ || !i->active_) continue;
    // Count down first, then run the handlers: a timer that one handler sets
    // starts counting in the next step, whatever its number.
    int due[kTimers];
    int count = 0;
    // A timer of 0 or less is idle. One that its own handler sets to 3 goes 2, 1, 0 over the next
    // three steps and fires on the third. Timers count down even for kinds without a timer event.
    for (int n = 0; n < kTimers; ++n)
      if (i->timer[n] > 0 && --i->timer[n] == 0) {
        i->timer[n] = -1;  // idle before the handler, which may set it again
        due[count++] = n;
      }
    for (int k = 0; k < count; ++k) {
      // An earlier handler in this loop may have destroyed or deactivated the instance.
      if (!i->alive_ || !i->active_) break;
      if (i->info_->events & ev_timer) i->timer_event(due[k]);
    }
  }
  --pass_depth_;
}

// Goes key by key, then instance by instance. The snapshot is taken once for all keys, so an
// instance made by one key's handler hears none of the other keys in this step.
void Game::run_key_presses() {
  if (!input_.any_key_pressed()) return;
  auto& snap = scratch();
  snap.clear();
  for (Instance* i : update_)
    if (i->info_->events & ev_key_press) snap.push_back(i);
  ++pass_depth_;
  for (int k = 1; k < kKeyCount; ++k) {
    const Key key = static_cast<Key>(k);
    if (!input_.key_pressed(key)) continue;
    for (Instance* i : snap)
      if (i->alive_ && i->active_) i->key_press(key);
  }
  --pass_depth_;
}

void Game::run_taps() {
  for (int t = 0; t < kTouchPoints; ++t) {
    if (!input_.touch_pressed(t)) continue;
    // From GUI pixels to room pixels: a touch at 160 on a GUI 320 wide, with a view 640 wide at x
    // 100, lands on 100 + 160 * 640 / 320 = 420.
    const double rx = view_.x + input_.touch_x(t) * view_.width / gui_width_;
    const double ry = view_.y + input_.touch_y(t) * view_.height / gui_height_;
    auto& snap = scratch();
    snap.clear();
    for (Instance* i : update_)
      if (i->info_->events & ev_tap) snap.push_back(i);
    ++pass_depth_;
    for (Instance* i : snap) {
      if (!i->alive_ || !i->active_) continue;
      const PixelBox b = pixel_box(shape_of(*i, i->x, i->y));
      // The box names whole pixels, both ends included, hence the + 1: columns 10 to 19 take 10 up
      // to just below 20. An empty box takes no tap. Every instance under the finger is told, not
      // just the front one.
      if (rx >= b.i0 && rx < b.i1 + 1 && ry >= b.j0 && ry < b.j1 + 1) i->tap();
    }
    --pass_depth_;
  }
}

// Runs no handlers, so it can walk update_ itself. Static instances are not in that list, and
// their speeds have no effect.
void Game::run_motion() {
  for (Instance* i : update_)
    if (i->alive_ && i->active_ && (i->hspeed != 0 || i->vspeed != 0))
      i->x += i->hspeed, i->y += i->vspeed;
}

void Game::run_animation() {
  auto& snap = scratch();
  snap.assign(update_.begin(), update_.end());
  ++pass_depth_;
  for (Instance* i : snap) {
    if (!i->alive_ || !i->active_ || !i->sprite_index || i->image_speed == 0) continue;
    const double n = i->image_number();
    // Also keeps fmod from dividing by zero.
    if (n <= 0) continue;
    i->image_index += i->image_speed;
    bool wrapped = false;
    if (i->image_index >= n) {
      // With 4 frames, 3.75 + 0.5 = 4.25 becomes 0.25. Backwards, 0.25 - 0.5 = -0.25 becomes 3.75
      // in the branch below.
      i->image_index = std::fmod(i->image_index, n);
      wrapped = true;
    } else if (i->image_index < 0) {
      i->image_index = std::fmod(i->image_index, n) + n;
      // An index of exactly -n, or one a hair below zero, comes out as n after the addition, which
      // is past the last frame.
      if (i->image_index >= n) i->image_index = 0;
      wrapped = true;
    }
    if (wrapped && (i->info_->events & ev_animation_end)) i->animation_end();
  }
  --pass_depth_;
}

void Game::run_outside() {
  auto& snap = scratch();
  snap.clear();
  for (Instance* i : update_)
    if (i->info_->events & (ev_outside_room | ev_outside_view)) snap.push_back(i);
  ++pass_depth_;
  for (Instance* i : snap) {
    if (!i->alive_ || !i->active_) continue;
    PixelBox b = pixel_box(shape_of(*i, i->x, i->y));
    // Without a usable mask, the pixel under the position stands in for the box.
    if (b.empty()) {
      b.i0 = b.i1 = to_pixel(std::floor(i->x));
      b.j0 = b.j1 = to_pixel(std::floor(i->y));
    }
    // Fired once, on the step the instance goes fully outside.
    if (i->info_->events & ev_outside_room) {
      // In a room 320 wide, a box that starts at column 320 is out and one that starts at 319 is
      // still in.
      const bool out = b.i1 < 0 || b.i0 >= room_width_ || b.j1 < 0 || b.j0 >= room_height_;
      if (out && !i->was_outside_room_) i->outside_room();
      // Coming back inside clears the flag, so the event can fire again the next time it leaves.
      i->was_outside_room_ = out;
    }
    // The handler above may have destroyed or deactivated it. The box is the one from before that
    // handler, so a move made there counts from the next step.
    if (i->alive_ && i->active_ && (i->info_->events & ev_outside_view)) {
      const bool out = b.i1 < view_.x || b.i0 >= view_.x + view_.width || b.j1 < view_.y ||
                       b.j0 >= view_.y + view_.height;
      if (out && !i->was_outside_view_) i->outside_view();
      i->was_outside_view_ = out;
    }
  }
  --pass_depth_;
}

// ---------------------------------------------------------------- drawing

void Game::set_gui_size(double w, double h) { gui_width_ = w, gui_height_ = h; }

// Takes effect at the next draw_frame(), which replaces the surface when its size no longer fits.
void Game::set_world_size(double w, double h) { world_width_ = w, world_height_ = h; }

// Gives kNoSurface before the first frame. The copy belongs to the game and is reused while the
// size stays the same, so a later call overwrites what an earlier one returned.
SurfaceId Game::last_frame_copy() {
  Renderer& r = renderer();
  if (world_surface_ == kNoSurface || !r.surface_exists(world_surface_)) return kNoSurface;
  const int w = r.surface_width(world_surface_), h = r.surface_height(world_surface_);
  if (frame_copy_ == kNoSurface || !r.surface_exists(frame_copy_) ||
      r.surface_width(frame_copy_) != w || r.surface_height(frame_copy_) != h) {
    if (frame_copy_ != kNoSurface && r.surface_exists(frame_copy_)) r.free_surface(frame_copy_);
    frame_copy_ = r.create_surface(w, h);
  }
  r.copy_surface(world_surface_, frame_copy_);
  return frame_copy_;
}

namespace {

// The returned id may differ from the one passed in, and the old surface is then gone, so the
// caller must store the result.
SurfaceId ensure_surface(Renderer& r, SurfaceId s, int w, int h) {
  if (s != kNoSurface && r.surface_exists(s) && r.surface_width(s) == w && r.surface_height(s) == h)
    return s;
  if (s != kNoSurface && r.surface_exists(s)) r.free_surface(s);
  return r.create_surface(w, h);
}

}  // namespace

void Game::draw_background(const BackgroundLayer& b) {
  const SpriteData* d = sprite_info(b.sprite);
  // The size is also the step of the loops below, which would not end with a step of zero.
  if (!d || d->width <= 0 || d->height <= 0) return;
  double x0 = b.x, y0 = b.y;
  double x1 = b.x, y1 = b.y;
  // A repeated layer starts on a whole pixel and steps by whole pictures, so
  // the copies always meet exactly, wherever a scroll has left its position.
  if (b.htiled) {
    // For a picture 64 wide at 10 and a view at 200, floor(190 / 64) = 2 gives a first copy at
    // 138, which still reaches into the view.
    x0 = round_half_up(b.x + std::floor((view_.x - b.x) / d->width) * d->width);
    x1 = view_.x + view_.width;
  }
  if (b.vtiled) {
    y0 = round_half_up(b.y + std::floor((view_.y - b.y) / d->height) * d->height);
    y1 = view_.y + view_.height;
  }
  // A layer that does not repeat has equal start and end, so the loop runs once. Adding the origin
  // cancels the sprite's own, so the layer position is the top left corner of the picture.
  for (double yy = y0; yy <= y1; yy += d->height)
    for (double xx = x0; xx <= x1; xx += d->width)
      draw_sprite_ext(b.sprite, 0, xx + d->xorigin, yy + d->yorigin, 1, 1, 0, b.blend, b.alpha);
}

// Draws the cells of one layer that the view touches. With front set it is the layer's second
// pass, which differs in its alpha.
void Game::draw_tiles(const TileLayer& t, bool front) {
  const TileLayerDef& L = *t.def;
  const RoomDef& room = rooms_[room_];
  const double alpha = front ? L.front_alpha : L.alpha;
  // With cells 16 wide and a view at 100, the first column is floor(6.25) = 6. The clamps keep the
  // index inside the layer when the view reaches past it.
  const int c0 = std::max(0, to_pixel(std::floor((view_.x - L.offset_x) / L.cell_width)));
  const int r0 = std::max(0, to_pixel(std::floor((view_.y - L.offset_y) / L.cell_height)));
  const int c1 =
      std::min(L.width - 1, to_pixel((view_.x + view_.width - L.offset_x) / L.cell_width));
  const int r1 =
      std::min(L.height - 1, to_pixel((view_.y + view_.height - L.offset_y) / L.cell_height));
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) {
      const std::uint32_t raw = L.gids[static_cast<std::size_t>(r) * L.width + c];
      // The raw value carries the flip bits beside the id, so they are masked off before the id is
      // compared; zero is an empty cell.
      const std::uint32_t gid = raw & kTileIdMask;
      if (gid == 0) continue;
      // Takes the last tileset that starts at or before the id, which needs them in ascending
      // order. With starts 1 and 101, id 150 belongs to the second as tile 49.
      int ts = -1;
      for (int k = 0; k < static_cast<int>(room.tilesets.size()); ++k)
        if (room.tilesets[k].firstgid <= gid) ts = k;
      if (ts < 0 || !tilesets_[ts].sprite) continue;
      const TilesetDef& set = room.tilesets[ts];
      const TilesetRun& run = tilesets_[ts];
      int idx = static_cast<int>(gid - set.firstgid);
      if (set.count > 0 && idx >= set.count) continue;  // past the tileset's last tile
      // An animated tile shows the frame that advance_tile_animations() chose for this step.
      if (idx < static_cast<int>(run.animation_of.size()) && run.animation_of[idx] >= 0)
        idx = run.animations[run.animation_of[idx]].shown;
      const SpriteData* d = sprite_info(run.sprite);
      ImageDraw im;
      im.image = d->image;
      // Tiles are numbered along the rows: with 8 columns, tile 13 is column 5 of row 1.
      im.sx = static_cast<double>(idx % set.columns) * set.tile_width;
      im.sy = static_cast<double>(idx / set.columns) * set.tile_height;
      im.sw = set.tile_width, im.sh = set.tile_height;
      // The pivot is the tile's centre, so a mirrored tile stays in its place. The half size is
      // added after rounding, which keeps the tile's edges on whole pixels.
      im.ox = set.tile_width / 2.0, im.oy = set.tile_height / 2.0;
      im.x = round_half_up(L.offset_x + c * L.cell_width - draw_state_.offset_x) +
             set.tile_width / 2.0;
      // Tiles stand on the bottom of their cell and taller ones rise above it: in row 2 with cells
      // 16 high, a tile 32 high starts at 48 - 32 = 16.
      im.y = round_half_up(L.offset_y + (r + 1) * L.cell_height - set.tile_height -
                           draw_state_.offset_y) +
             set.tile_height / 2.0;
      im.xscale = (raw & kTileFlipH) ? -1 : 1;
      im.yscale = (raw & kTileFlipV) ? -1 : 1;
      im.alpha = alpha;
      renderer().image(im);
    }
}

// Reads room_speed_, so build_room() must have set that first.
void Game::build_tilesets(const RoomDef& def) {
  tilesets_.clear();
  const double speed = room_speed_ > 0 ? room_speed_ : 60;
  for (const auto& ts : def.tilesets) {
    TilesetRun run;
    run.sprite = ts.image.empty() ? Sprite{} : Assets::get().find_sprite(ts.image);
    // A tileset without its picture still gets its entry, because draw_tiles() uses one index for
    // both this list and the room's.
    if (!run.sprite) report_error(def.file + ": tileset " + ts.name + ": no picture " + ts.image);
    for (const auto& [tile, frames] : ts.animations) {
      if (tile < 0) continue;
      TilesetRun::Animation a;
      // Running total in steps: frames of 100 and 50 ms at speed 60 last 6 and 3 steps, so ends
      // holds 6 and 9.
      std::uint64_t end = 0;
      for (const TileFrame& f : frames) {
        // Milliseconds become whole steps at the room's speed, at least one.
        end += static_cast<std::uint64_t>(std::max(1.0, round_half_up(f.ms * speed / 1000)));
        a.tiles.push_back(f.tile);
        a.ends.push_back(end);
      }
      // Needs at least one frame, as does the ends.back() in advance_tile_animations().
      a.shown = a.tiles.front();
      // Maps a tile to its place in animations, with -1 for tiles that stand still.
      if (static_cast<int>(run.animation_of.size()) <= tile) run.animation_of.resize(tile + 1, -1);
      run.animation_of[tile] = static_cast<int>(run.animations.size());
      run.animations.push_back(std::move(a));
    }
    tilesets_.push_back(std::move(run));
  }
}

// Each animation's frame for this step of the room, once per frame.
void Game::advance_tile_animations() {
  for (TilesetRun& run : tilesets_)
    for (TilesetRun::Animation& a : run.animations) {
      // With ends 6 and 9, step 14 gives t = 5, and the first end above 5 is frame 0. At t = 6 the
      // first end above is 9, so frame 1 begins exactly there.
      const std::uint64_t t = room_steps_ % a.ends.back();
      const auto it = std::upper_bound(a.ends.begin(), a.ends.end(), t);
      a.shown = a.tiles[static_cast<std::size_t>(it - a.ends.begin())];
    }
}

void Game::draw_frame() {
  Renderer& r = renderer();
  // Draws the world to one surface and the GUI to another, then hands both to the platform. Both
  // are made again here if the size changed.
  world_surface_ = ensure_surface(r, world_surface_, surface_pixels(world_width_),
                                  surface_pixels(world_height_));
  gui_surface_ =
      ensure_surface(r, gui_surface_, surface_pixels(gui_width_), surface_pixels(gui_height_));

  // Static instances made since the last frame: their drawn bounds, once.
  for (StaticDrawn& sd : static_drawn_) {
    // right > left means already measured. The bounds are not measured again, so a static instance
    // moved later would still be culled by its old place.
    if (sd.right > sd.left || !sd.inst->alive_) continue;
    const SpriteData* d = sd.inst->sprite_data();
    if (!d) {
      // Inverted bounds fail the view test, so nothing is drawn. They also count as unmeasured, so
      // a sprite given later is picked up on the next frame.
      sd.left = sd.top = 1e300, sd.right = sd.bottom = -1e300;
      continue;
    }
    const Instance& i = *sd.inst;
    // A rotated sprite may swing round its origin, so the bounds grow by its diagonal on all
    // sides: 30 x 40 adds 50.
    const double reach = (i.image_angle != 0)
                             ? std::hypot(d->width * i.image_xscale, d->height * i.image_yscale)
                             : 0;
    // A negative scale puts r left of l, hence the min and max below.
    const double l = i.x - d->xorigin * i.image_xscale, r = l + d->width * i.image_xscale;
    const double t = i.y - d->yorigin * i.image_yscale, b = t + d->height * i.image_yscale;
    sd.left = std::min(l, r) - reach, sd.right = std::max(l, r) + reach;
    sd.top = std::min(t, b) - reach, sd.bottom = std::max(t, b) + reach;
  }

  // World, in room pixels minus the view.
  draw_state_ = DrawState{};
  // Where surface_reset_target() returns once its stack is empty.
  draw_state_.base_target = world_surface_;
  // Rounded once for the whole frame, so a fractional view moves everything by the same whole
  // number of pixels.
  draw_state_.offset_x = round_half_up(view_.x);
  draw_state_.offset_y = round_half_up(view_.y);
  r.set_target(world_surface_);
  r.clear(rooms_[room_].background, 1);

  std::vector<DrawItem>& items = draw_items_;
  items.clear();
  // Layers of equal depth keep the room's layer order (their index as id).
  InstanceId layer = 0;
  for (auto& b : backgrounds_)
    if (b.visible) items.push_back({b.depth, 0, layer++, &b});
  // Must come before the tile layers are drawn, as they read the frame chosen here.
  advance_tile_animations();
  for (auto& t : tile_layers_) {
    if (!t.visible) continue;
    items.push_back({t.def->depth, 1, layer++, &t});
    // The same layer is queued a second time, at its front depth, so instances between the two
    // depths are drawn in between.
    if (t.def->front_alpha > 0) items.push_back({t.def->front_depth, 1, layer++, &t, true});
  }
  // Instances drawn as their sprite are skipped when it lies outside the view.
  auto culled = [this](const Instance& i) {
    // A kind with its own draw event may draw anywhere, so its sprite's place says nothing.
    if (i.info_->events & ev_draw) return false;
    const SpriteData* d = i.sprite_data();
    if (!d) return true;
    if (i.image_angle != 0) return false;
    const double l = i.x - d->xorigin * i.image_xscale, r = l + d->width * i.image_xscale;
    const double t = i.y - d->yorigin * i.image_yscale, b = t + d->height * i.image_yscale;
    return std::max(l, r) < view_.x || std::min(l, r) > view_.x + view_.width ||
           std::max(t, b) < view_.y || std::min(t, b) > view_.y + view_.height;
  };
  for (Instance* i : update_)
    if (i->alive_ && i->active_ && i->visible && !culled(*i))
      items.push_back({i->depth, 2, i->id_, i});
  for (const StaticDrawn& sd : static_drawn_) {
    Instance* i = sd.inst;
    if (sd.right < view_.x || sd.left > view_.x + view_.width || sd.bottom < view_.y ||
        sd.top > view_.y + view_.height)
      continue;
    if (i->alive_ && i->active_ && i->visible) items.push_back({i->depth, 2, i->id_, i});
  }
  // Greater depth is drawn first and ends up behind. At equal depth come backgrounds, then tiles,
  // then instances by age. No two items compare equal, so the order is the same on every frame
  // even though std::sort is not stable.
  std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.type != b.type) return a.type < b.type;
    return a.id < b.id;
  });
  for (const DrawItem& it : items) {
    if (it.type == 0)
      draw_background(*static_cast<BackgroundLayer*>(it.ptr));
    else if (it.type == 1)
      draw_tiles(*static_cast<TileLayer*>(it.ptr), it.front);
    else {
      Instance* i = static_cast<Instance*>(it.ptr);
      // A draw event that ran earlier in this loop may have destroyed or deactivated it.
      if (!i->alive_ || !i->active_) continue;
      if (i->info_->events & ev_draw)
        i->draw();
      else
        i->draw_self();
    }
  }

  // GUI layer, in its own pixels, over the world.
  const DrawState world_state = draw_state_;
  draw_state_ = DrawState{};
  // Just the font carries over from the world pass; colour, alignment, blend and offset start at
  // their defaults.
  draw_state_.font = world_state.font;
  draw_state_.base_target = gui_surface_;
  r.set_target(gui_surface_);
  // Fully transparent, so the world shows wherever the GUI draws nothing.
  r.clear(c_black, 0);
  // The world's items are done with, so the list is used again.
  std::vector<DrawItem>& gui = draw_items_;
  gui.clear();
  for (Instance* i : update_)
    if (i->alive_ && i->active_ && i->visible && (i->info_->events & ev_draw_gui))
      gui.push_back({i->depth, 2, i->id_, i});
  std::sort(gui.begin(), gui.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.id < b.id;
  });
  for (const DrawItem& it : gui) {
    Instance* i = static_cast<Instance*>(it.ptr);
    if (i->alive_ && i->active_) i->draw_gui();
  }
  r.set_target(kNoSurface);
  // With present_ off, both surfaces are still drawn, just not shown.
  if (present_) platform_.present(world_surface_, gui_surface_);
}

// ---------------------------------------------------------------- rooms

const std::string& Game::room_name() const {
  // Before the first room there is no index, and a reference still has to be returned.
  static const std::string none;
  return room_ >= 0 ? rooms_[room_].name : none;
}

void Game::room_goto(int r) {
  if (!room_exists(r)) {
    report_error("room_goto: no room " + std::to_string(r));
    return;
  }
  // Just a note for the end of the step; the last request in a step wins. A bad index is reported
  // and leaves an earlier request in place.
  pending_room_ = r;
}

void Game::room_goto(const std::string& name) {
  const int r = rooms_.find(name);
  if (r < 0) {
    report_error("room_goto: no room named " + name);
    return;
  }
  pending_room_ = r;
}

void Game::room_goto_next() {
  const int n = rooms_.next(room_);
  // After the last room nothing is requested.
  if (n >= 0) pending_room_ = n;
}

// The current room goes through the full change: it is left and built anew, and persistent
// instances carry over.
void Game::room_restart() { pending_room_ = room_; }

// Makes the change outside step(). The flush first clears away what was destroyed since the last
// one.
void Game::enter_pending_room() {
  CurrentScope scope(this);
  flush();
  if (pending_room_ >= 0) change_room();
}

void Game::change_room() {
  const int target = pending_room_;
  // Cleared before the handlers run, so a room_goto() made in a room_end or room_start event stays
  // queued instead of being wiped.
  pending_room_ = -1;
  leave_room();
  build_room(target);
}

void Game::leave_room() {
  // Runs while all instances of the old room still exist, so handlers can read one another.
  run_pass(ev_room_end, &Instance::room_end);
  for (auto& i : instances_)
    if (!i->persistent) i->alive_ = false;  // dropped without a destroy event
  // Emptied at once rather than instance by instance: the next room fills it
  // afresh, carried static instances included.
  grid_.reset(room_width_, room_height_);
  // The loop above bypassed destroy(), and without this flag flush() would return at once and keep
  // the dead instances.
  any_destroyed_ = true;
  flush();
}

// by_kind_ is indexed by KindId, so it needs a slot for each registered kind before an instance is
// filed.
void Game::ensure_kind_slots() {
  if (by_kind_.size() < Kinds::registry().size()) by_kind_.resize(Kinds::registry().size());
}

// Fills in the room from its definition. Size and speed come first, since the grid and the tile
// animations depend on them; the start events come last, when all instances are in place.
bool Game::build_room(int r) {
  room_ = r;
  const RoomDef& def = rooms_[r];
  room_width_ = def.width, room_height_ = def.height;
  room_speed_ = def.speed;
  grid_.reset(room_width_, room_height_);
  for (auto& i : instances_)  // carried (persistent) static instances
    if (i->alive_ && i->info_->is_static) grid_.insert(i.get());

  backgrounds_.clear();
  for (const auto& b : def.backgrounds) {
    BackgroundLayer L;
    L.name = b.name, L.depth = b.depth, L.x = b.x, L.y = b.y;
    L.hspeed = b.hspeed, L.vspeed = b.vspeed, L.htiled = b.htiled, L.vtiled = b.vtiled;
    L.visible = b.visible, L.alpha = b.alpha;
    if (!b.sprite.empty()) {
      L.sprite = Assets::get().find_sprite(b.sprite);
      if (!L.sprite)
        report_error(def.file + ": background layer " + b.name + ": no picture " + b.sprite);
    }
    backgrounds_.push_back(L);
  }
  room_steps_ = 0;
  build_tilesets(def);
  tile_layers_.clear();
  // Keeps a pointer into the room definition, which must stay where it is while the room is in
  // use.
  for (const auto& t : def.tile_layers) tile_layers_.push_back({&t, t.visible});

  for (const InstanceDef& d : def.instances) {
    const KindId k = Kinds::registry().find(d.kind);
    if (k == kNoKind) {
      report_error(d.where + ": unknown kind " + d.kind);
      // A bad entry is reported and skipped; the rest of the room is still built.
      continue;
    }
    spawn(k, d.x, d.y, &d);
  }
  if (def.build) def.build(*this);

  // Once per game, before the first room_start. The snapshot is of instances_, so static instances
  // take part, unlike in the room_start pass below.
  if (first_room_) {
    first_room_ = false;
    auto& snap = scratch();
    snap.clear();
    for (auto& i : instances_) snap.push_back(i.get());
    ++pass_depth_;
    for (Instance* i : snap)
      if (i->alive_ && (i->info_->events & ev_game_start)) i->game_start();
    --pass_depth_;
  }
  run_pass(ev_room_start, &Instance::room_start);
  // Drops what was destroyed while the room was being set up.
  flush();
  return true;
}

// ---------------------------------------------------------------- instances

Instance* Game::create(KindId kind, double x, double y) {
  CurrentScope scope(this);
  return spawn(kind, x, y, nullptr);
}

namespace {

// Sets the named fields of an instance from room properties.
class PropertySetter : public FieldVisitor {
 public:
  PropertySetter(const std::string& name, const PropertyValue& v) : name_(name), v_(v) {}
  // Tells an unknown name from a bad value: not found means no field matched, while found with a
  // problem means the value was refused.
  bool found = false;
  std::string problem;

  void visit(std::string_view n, double& f) override {
    if (n == name_) found = true, number(f);
  }
  void visit(std::string_view n, int& f) override {
    if (n != name_) return;
    found = true;
    double d = 0;
    number(d);
    // The fraction is dropped, so 2.7 gives 2. On a problem the field keeps its value.
    if (problem.empty()) f = static_cast<int>(d);  // within +-1e9: fits an int
  }
  void visit(std::string_view n, bool& f) override {
    if (n != name_) return;
    found = true;
    double d = 0;
    number(d);
    // Numbers work too: 0 is false and any other is true.
    if (problem.empty()) f = d != 0;
  }
  void visit(std::string_view n, std::string& f) override {
    if (n != name_) return;
    found = true;
    if (auto* s = std::get_if<std::string>(&v_))
      f = *s;
    else
      problem = "expects text";
  }
  void visit(std::string_view n, Sprite& f) override {
    if (n != name_) return;
    found = true;
    if (auto* s = std::get_if<std::string>(&v_)) {
      f = Assets::get().find_sprite(*s);
      if (!f) problem = "no sprite " + *s;
    } else {
      problem = "expects a sprite name";
    }
  }
  void visit(std::string_view n, Sound& f) override {
    if (n != name_) return;
    found = true;
    if (auto* s = std::get_if<std::string>(&v_)) {
      f = Assets::get().find_sound(*s);
      if (!f) problem = "no sound " + *s;
    } else {
      problem = "expects a sound name";
    }
  }
  void visit(std::string_view n, InstanceId&) override {
    if (n == name_) found = true, problem = "instance references cannot be set from a room";
  }

 private:
  void number(double& f) {
    if (auto* d = std::get_if<double>(&v_)) {
      // Written so that a NaN, which fails every comparison, is refused as well.
      if (std::fabs(*d) <= limits::kFieldNumber)
        f = *d;
      else
        problem = "is out of range (a room sets numbers up to 1e9 either way)";
    } else if (auto* b = std::get_if<bool>(&v_))
      f = *b ? 1 : 0;
    else
      problem = "expects a number";
  }
  // References to one property of the definition, so a setter must not outlive it;
  // apply_properties() makes a new one for each.
  const std::string& name_;
  const PropertyValue& v_;
};

}  // namespace

void Game::apply_properties(Instance& inst, const InstanceDef& def) {
  for (const auto& [name, value] : def.properties) {
    PropertySetter set(name, value);
    // Offers all fields, inherited ones included, and the setter changes the one whose name
    // matches.
    inst.visit_fields(set);
    if (!set.found)
      report_error(def.where + " (" + def.kind + "): no field named " + name);
    else if (!set.problem.empty())
      report_error(def.where + " (" + def.kind + "): " + name + " " + set.problem);
  }
}

// Makes an instance, files it in the indexes and runs its create event. def is null for instances
// made by code. The order matters: the sprite is settled before the speed and scale taken from it,
// and the position before create.
Instance* Game::spawn(KindId kind, double x, double y, const InstanceDef* def) {
  ensure_kind_slots();
  const KindInfo& info = Kinds::registry()[kind];
  std::unique_ptr<Instance> owned;
  {
    CurrentScope scope(this);  // the constructor finds its game
    owned = info.make();
  }
  Instance* i = owned.get();
  i->game_ = this;
  // Ids grow by one, so sorting by id is sorting by age; the kind lists and the collision search
  // rely on that.
  i->id_ = next_id_++;
  i->kind_ = kind;
  i->info_ = &Kinds::registry()[kind];
  if (def && !def->sprite.empty()) {
    if (const Sprite s = Assets::get().sprite(def->sprite))
      i->sprite_index = s;
    else
      report_error(def->where + " (" + def->kind + "): no sprite " + def->sprite);
  }
  if (const SpriteData* s = i->sprite_data()) i->image_speed = s->speed;
  if (def) {
    i->image_xscale = def->xscale, i->image_yscale = def->yscale, i->image_angle = def->angle;
    if (def->has_depth) i->depth = def->depth;
    const SpriteData* s = i->sprite_data();
    if (def->has_size && s && s->width > 0 && s->height > 0) {
      // Scaled to cover the rectangle, wherever the sprite's origin is.
      i->image_xscale = def->width / s->width * (def->xscale < 0 ? -1 : 1);
      i->image_yscale = def->height / s->height * (def->yscale < 0 ? -1 : 1);
      // A sprite 16 wide with origin 8, stretched to 32 at x 100, has scale 2 and lands at 100 +
      // 16 = 116. Mirrored, the scale is -2 and the sum is 100 + 32 - 16 = 116, covering the same
      // pixels.
      x = def->x + (i->image_xscale < 0 ? def->width : 0) + s->xorigin * i->image_xscale;
      y = def->y + (i->image_yscale < 0 ? def->height : 0) + s->yorigin * i->image_yscale;
    }
  }
  i->x = i->xprevious = i->xstart = x;
  i->y = i->yprevious = i->ystart = y;

  // Filed before create runs, so that handler can already find the instance by id or kind.
  by_id_[i->id_] = i;
  by_kind_[kind].push_back(i);
  if (!info.is_static) {
    // Keep update_ ordered by (update order, id); ids only grow.
    auto pos = std::upper_bound(update_.begin(), update_.end(), i, [](Instance* a, Instance* b) {
      return a->info_->update_order < b->info_->update_order;
    });
    update_.insert(pos, i);
  }
  instances_.push_back(std::move(owned));

  if (info.events & ev_create) {
    CurrentScope scope(this);
    i->create();
  }
  i->created_ = true;
  // After create, so the room's settings win over what the handler set. An instance that destroyed
  // itself there is left alone.
  if (def && i->alive_) apply_properties(*i, *def);
  if (info.is_static && i->alive_) {
    grid_.add_later(i);
    // The zero bounds mark it as not yet measured. This is the one place that fills the list, so a
    // static instance hidden now is not drawn even if it is shown later.
    if (i->visible) static_drawn_.push_back({i, 0, 0, 0, 0});
  }
  return i;
}

void Game::destroy(Instance* i) {
  // A second call does nothing. As alive_ is cleared before the event, a handler that destroys its
  // own instance does not start over.
  if (!i || !i->alive_) return;
  i->alive_ = false;
  any_destroyed_ = true;
  if (i->info_->events & ev_destroy) {
    CurrentScope scope(this);
    i->destroy();
  }
}

// Removes what destroy() or leave_room() marked. All plain pointers go before the owners are
// erased, because the tests read alive_ through them.
void Game::flush() {
  if (!any_destroyed_) return;
  any_destroyed_ = false;
  auto dead = [](Instance* i) { return !i->alive_; };
  std::erase_if(update_, dead);
  std::erase_if(static_drawn_, [](const StaticDrawn& s) { return !s.inst->alive_; });
  for (auto& list : by_kind_) std::erase_if(list, dead);
  for (auto& i : instances_)
    if (!i->alive_) {
      if (i->info_->is_static) grid_.remove(i.get());
      by_id_.erase(i->id_);
    }
  // Freeing runs the instances' destructors, which may need the current game, for instance to free
  // a surface.
  CurrentScope scope(this);
  std::erase_if(instances_, [](const std::unique_ptr<Instance>& i) { return !i->alive_; });
}

Instance* Game::find(InstanceId id) const {
  auto it = by_id_.find(id);
  // An instance destroyed earlier in the step is still listed but counts as gone. An inactive one
  // is found.
  return it != by_id_.end() && it->second->alive_ ? it->second : nullptr;
}

std::vector<Instance*> Game::all(KindId kind) const {
  std::vector<Instance*> out;
  if (kind == kNoKind) return out;
  // The family is the kind with its descendants. The size check covers kinds that have had no slot
  // made yet.
  for (KindId k : Kinds::registry()[kind].family)
    if (k < by_kind_.size())
      for (Instance* i : by_kind_[k])
        if (i->alive_ && i->active_) out.push_back(i);
  // Each kind's list is in id order, but joined one after another they are not.
  std::sort(out.begin(), out.end(), [](Instance* a, Instance* b) { return a->id_ < b->id_; });
  return out;
}

Instance* Game::first(KindId kind) const {
  Instance* best = nullptr;
  if (kind == kNoKind) return best;
  for (KindId k : Kinds::registry()[kind].family)
    if (k < by_kind_.size())
      for (Instance* i : by_kind_[k])
        if (i->alive_ && i->active_) {
          if (!best || i->id_ < best->id_) best = i;
          // Lists are in id order, so the first that counts is the oldest of its kind.
          break;
        }
  return best;
}

int Game::count(KindId kind) const {
  int n = 0;
  if (kind == kNoKind) return n;
  for (KindId k : Kinds::registry()[kind].family)
    if (k < by_kind_.size())
      for (Instance* i : by_kind_[k]) n += (i->alive_ && i->active_) ? 1 : 0;
  return n;
}

Instance* Game::nearest(KindId kind, double x, double y) const {
  Instance* best = nullptr;
  double bd = 0;
  for (Instance* i : all(kind)) {
    const double d = point_distance(x, y, i->x, i->y);
    // The strict comparison leaves a tie to the older instance, since all() is sorted by id.
    if (!best || d < bd) best = i, bd = d;
  }
  return best;
}

// Includes inactive and static instances, oldest first.
std::vector<Instance*> Game::all_instances() const {
  std::vector<Instance*> out;
  for (auto& i : instances_)
    if (i->alive_) out.push_back(i.get());
  return out;
}

int Game::instance_total() const {
  int n = 0;
  for (auto& i : instances_) n += i->alive_ ? 1 : 0;
  return n;
}

// ---------------------------------------------------------------- activation

void Game::deactivate(Instance* i) {
  // Takes effect at once, even within a running pass, since the loops test the flag before each
  // call. The instance stays alive and can still be found by id.
  if (i) i->active_ = false;
}
void Game::activate(Instance* i) {
  if (i) i->active_ = true;
}
// Covers the descendants too. The kind must be a registered one, as it is looked up without a
// test.
void Game::deactivate_kind(KindId kind) {
  for (KindId k : Kinds::registry()[kind].family)
    if (k < by_kind_.size())
      for (Instance* i : by_kind_[k]) i->active_ = false;
}
void Game::activate_kind(KindId kind) {
  for (KindId k : Kinds::registry()[kind].family)
    if (k < by_kind_.size())
      for (Instance* i : by_kind_[k]) i->active_ = true;
}
void Game::deactivate_all_except(const std::vector<Instance*>& keep) {
  for (auto& i : instances_)
    i->active_ = std::find(keep.begin(), keep.end(), i.get()) != keep.end();
}
void Game::activate_all() {
  for (auto& i : instances_) i->active_ = true;
}

// ---------------------------------------------------------------- collision

// Finds instances of the kind (and its descendants) whose bodies meet the box
// and pass hit(body): any one, the one with the smallest id, or all of them
// (into *all). Static instances that share a body are tested once.
template <class Pred>
Instance* Game::search(const Instance* who, const PixelBox& box, KindId kind, Find mode, Pred&& hit,
                       std::vector<Instance*>* all) const {
  Instance* best = nullptr;
  if (kind == kNoKind || box.empty()) return best;
  const Kinds& kinds = Kinds::registry();
  // With who null, no instance is left out.
  const auto counts = [who](const Instance* o) { return o != who && o->alive_ && o->active_; };
  bool statics = false;
  for (KindId k : kinds[kind].family) {
    if (k >= by_kind_.size()) continue;
    if (kinds[k].is_static) {
      // Static kinds are just noted here; one grid query afterwards serves all of them.
      statics = statics || !by_kind_[k].empty();
      continue;
    }
    for (Instance* o : by_kind_[k]) {
      // Matters for the first mode: an older hit from another kind's list cannot be beaten by what
      // follows. In the mode for all, best stays null.
      if (best && o->id_ > best->id_) break;  // lists are in id order
      if (!counts(o) || !hit(body_of(*o, o->x, o->y))) continue;
      if (mode == Find::all) {
        all->push_back(o);
        continue;
      }
      best = o;
      if (mode == Find::any) return best;
      // The first hit in a list is its oldest; other kinds may still hold an older one.
      break;
    }
  }
  if (!statics) return best;
  grid_.query(box, [&](const StaticGrid::Entry& e) {
    // The grid mixes all static kinds. Returning false goes on to the next entry and true ends the
    // query.
    if (!kinds.is_a(e.kind, kind)) return false;
    // The members share the body: it is tested once, for the oldest that counts.
    Instance* first = nullptr;
    if (counts(e.first)) {
      first = e.first;
    } else {
      for (Instance* o : e.more) {
        if (best && o->id_ > best->id_) break;  // members are in id order
        if (counts(o)) {
          first = o;
          break;
        }
      }
    }
    // The cheap id test comes first, so a pile that cannot win is not tested for its shape.
    if (!first || (best && first->id_ > best->id_) || !hit(e.body)) return false;
    if (mode == Find::all) {
      if (counts(e.first)) all->push_back(e.first);
      for (Instance* o : e.more)
        if (counts(o)) all->push_back(o);
      return false;
    }
    best = first;
    return mode == Find::any;
  });
  return best;
}

bool Game::overlap(const Instance& who, double x, double y, KindId kind) const {
  // Asks as if who stood at x, y, without moving it. With no mask or an empty box it overlaps
  // nothing.
  const Body a = body_of(who, x, y);
  if (a.empty()) return false;
  return search(&who, a.box, kind, Find::any, [&](const Body& b) { return bodies_overlap(a, b); });
}

Instance* Game::first_overlap(const Instance& who, double x, double y, KindId kind) const {
  const Body a = body_of(who, x, y);
  if (a.empty()) return nullptr;
  return search(&who, a.box, kind, Find::first,
                [&](const Body& b) { return bodies_overlap(a, b); });
}

std::vector<Instance*> Game::overlaps(const Instance& who, double x, double y, KindId kind) const {
  std::vector<Instance*> out;
  const Body a = body_of(who, x, y);
  if (a.empty()) return out;
  search(
      &who, a.box, kind, Find::all, [&](const Body& b) { return bodies_overlap(a, b); }, &out);
  // The hits arrive kind by kind and then cell by cell, so they are put in order of age here.
  std::sort(out.begin(), out.end(), [](Instance* p, Instance* q) { return p->id() < q->id(); });
  return out;
}

Instance* Game::at_point(double px, double py, KindId kind) const {
  // The pixel that holds the point: 12.9 gives 12, and -0.5 gives -1 where a plain cast would give
  // 0.
  const int i = to_pixel(std::floor(px)), j = to_pixel(std::floor(py));
  const PixelBox box{i, i, j, j};
  return search(nullptr, box, kind, Find::first,
                [&](const Body& b) { return !b.empty() && body_in_rect(b, box); });
}

Instance* Game::in_rectangle(double x1, double y1, double x2, double y2, KindId kind,
                             const Instance* notme) const {
  // Corners may come in any order and both end pixels count: 0.5 to 9.2 covers columns 0 to 9.
  const PixelBox box{to_pixel(std::floor(std::min(x1, x2))), to_pixel(std::floor(std::max(x1, x2))),
                     to_pixel(std::floor(std::min(y1, y2))),
                     to_pixel(std::floor(std::max(y1, y2)))};
  return search(notme, box, kind, Find::first, [&](const Body& b) { return body_in_rect(b, box); });
}

// ---------------------------------------------------------------- layers, paths

BackgroundLayer* Game::background(std::string_view name) {
  // Gives the first match. The pointer holds until the next room is built, which empties the list.
  for (auto& b : backgrounds_)
    if (b.name == name) return &b;
  return nullptr;
}

TileLayer* Game::tile_layer(std::string_view name) {
  for (auto& t : tile_layers_)
    if (t.def->name == name) return &t;
  return nullptr;
}

const Path* Game::path(std::string_view name) const {
  // Needs a room to have been entered, as room_ is used as an index.
  for (const auto& p : rooms_[room_].paths)
    if (p.name() == name) return &p;
  return nullptr;
}

const Path* Game::path(int index) const {
  const auto& paths = rooms_[room_].paths;
  return index >= 0 && index < static_cast<int>(paths.size()) ? &paths[index] : nullptr;
}

// ---------------------------------------------------------------- messages

void Game::message_box(const std::string& text) {
  if (keep_messages_) messages_.push_back(text);
  platform_.message_box(text);
}

void Game::debug_message(const std::string& text) {
  if (keep_messages_) messages_.push_back(text);
  platform_.debug_line(text);
}

void Game::report_error(const std::string& text) {
  // Keeps the first error, which is often the cause of the later ones; those are still shown.
  if (error_.empty()) error_ = text;
  message_box(text);
}

// ---------------------------------------------------------------- random

double random_range(double lo, double hi) { return Game::current().random().range(lo, hi); }
int irandom(int n) { return Game::current().random().irandom(n); }
int irandom_range(int lo, int hi) { return Game::current().random().irange(lo, hi); }
// The other random functions draw from the game's generator, which starts from the seed given to
// the constructor; after this call the sequence no longer follows from that seed.
void randomize() { Game::current().random().reseed(); }

}  // namespace engine
