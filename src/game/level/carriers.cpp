#include "game/level/carriers.hpp"

#include "engine/path.hpp"
#include "game/level/decoration.hpp"

namespace gemlash {

using engine::sign;

// ---------------------------------------------------------------- platform

obj_platform::obj_platform() {
  sprite_index = engine::sprite("sp_platform");
  depth = kDepth;
}

void obj_platform::create() {
  vx = 0;
  vy = kSpeed;
}

void obj_platform::step() {
  const Move m = accumulate();
  const int s = static_cast<int>(sign(m.my));
  for (int i = std::abs(m.my); i > 0; --i) {
    // The chain must reach one platform height past the leading edge; a rider
    // that cannot make way turns it as well.
    if (!place_meeting<obj_chains_vertical>(x, y + s * sprite_height()) ||
        !vertical_pixel(*this, s)) {
      vy = -vy;
      break;
    }
  }
}

// ---------------------------------------------------------------- trunks

obj_trunk::obj_trunk() {
  sprite_index = engine::sprite("sp_trunk");
  depth = kDepth;
}

void obj_trunk::create() {
  vx = 0;
  vy = kFall;
  image_speed = kAnimation;
}

void obj_trunk::step() {
  const Move m = accumulate();
  const int s = static_cast<int>(sign(m.my));
  // Through everything; only the hero or an enemy pinned under it holds it
  // back, and one standing beside its column with his shoulder under it is
  // pushed aside instead.
  for (int i = std::abs(m.my); i > 0; --i)
    if (!vertical_pixel(*this, s, true)) break;
  if (bbox_top() > game().room_height()) instance_destroy();
}

obj_trunk_spawner::obj_trunk_spawner() {
  sprite_index = engine::sprite("sp_trunk");  // where it drops them, in the editor
  visible = false;
}

void obj_trunk_spawner::create() { timer[0] = 1; }

void obj_trunk_spawner::timer_event(int n) {
  if (n != 0) return;
  instance_create<obj_trunk>(x, y);
  timer[0] = kRhythm;
}

// ---------------------------------------------------------------- path followers

void PathFollowing::find_path(Object& self) {
  engine::Game& g = self.game();
  route_ = path.empty() ? g.path(number_ - 1) : g.path(path);
  if (route_) return;
  const std::string what =
      path.empty() ? "the room has no path " + std::to_string(number_) : "no path named " + path;
  g.report_error(g.room_def().file + ": " + self.kind_name() + ": " + what);
}

// Along the path by pSpd pixels; at an end it turns (reverse 1) or starts
// over from the other end (reverse 0).
void PathFollowing::advance() {
  if (route_->length() > 0) pPos += pSpd * pDir / route_->length();
  if (reverse == 1) {
    if (pPos >= 1) {
      pPos = 1;
      pDir = -1;
    } else if (pPos <= 0) {
      pPos = 0;
      pDir = 1;
    }
  } else if (pPos >= 1) {
    pPos = 0;
    pDir = 1;
  } else if (pPos <= 0 && pDir < 0) {
    pPos = 1;  // running the loop backwards
  }
}

void PathFollowing::follow(Object& self, bool hero_only) {
  if (pMov == 1 && route_) {
    const engine::PathPoint p0 = route_->at(pPos);
    advance();
    const engine::PathPoint p1 = route_->at(pPos);
    vx = p1.x - p0.x;
    vy = p1.y - p0.y;
  } else {
    vx = vy = 0;
  }
  const Move m = accumulate();
  // What a solid holds back is not made up later.
  const int sy = static_cast<int>(sign(m.my));
  for (int i = std::abs(m.my); i > 0; --i) {
    if (self.place_meeting<oParSolid>(self.x, self.y + sy)) {
      vy = 0;
      break;
    }
    if (hero_only) {
      hero_only_pixel(self, 0, sy);
    } else if (!vertical_pixel(self, sy)) {
      vy = 0;
      break;
    }
  }
  const int sx = static_cast<int>(sign(m.mx));
  for (int i = std::abs(m.mx); i > 0; --i) {
    if (self.place_meeting<oParSolid>(self.x + sx, self.y)) {
      vx = 0;
      break;
    }
    if (hero_only) {
      hero_only_pixel(self, sx, 0);
    } else if (!horizontal_pixel(self, sx)) {
      vx = 0;
      break;
    }
  }
}

void register_carrier_kinds() {
  auto& k = engine::Kinds::registry();
  k.add<obj_platform>();
  k.add<obj_trunk>();
  k.add<obj_trunk_spawner>();
  k.add<follow_path_1>();
  k.add<follow_path_2>();
  k.add<follow_path_3>();
  k.add<follow_path_4>();
  k.add<follow_path_5>();
}

}  // namespace gemlash
