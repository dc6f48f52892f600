// The section camera: the hero's section is found once, at its creation; the
// view follows it with a lag and never shows anything outside the section or
// the room; the hero may not walk past the section's edges except through an
// arrow, and falling out of its bottom kills.
#include <cmath>

#include "game/camera/sections.hpp"
#include "game/core/kind_by_name.hpp"
#include "game/level/terrain.hpp"
#include "game/player/obj_player.hpp"

namespace gemlash {

using engine::round_half_up;

namespace {

const KindByName k_obj_train("obj_train");

// A missing border kind gets one border at the room's edge, with a warning.
template <class Border>
bool add_band_aid(obj_player& hero, double bx, double by, const char* message) {
  if (engine::instance_exists<Border>()) return false;
  hero.instance_create_depth<Border>(bx, by, hero.depth);
  hero.game().message_box(message);
  return true;
}

// Moves a probe of the hero's own mask out in 16-pixel steps from `from`
// along `step` until it meets a border of the kind.
template <class Border>
engine::Instance* find_border(const obj_player& hero, double fx, double fy, double sx, double sy,
                              const char* stuck) {
  int d = 0;
  engine::Instance* hit = nullptr;
  for (; d <= obj_player::kSectionSearchLimit; d += 16) {
    hit = hero.instance_place<Border>(fx + sx * d, fy + sy * d);
    if (hit) break;
  }
  if (d >= obj_player::kSectionSearchLimit) hero.game().message_box(stuck);
  return hit;
}

}  // namespace

void obj_player::playerCameraInit() {
  const double rw = game().room_width(), rh = game().room_height();
  bool band_aid = add_band_aid<objSectionBorderLeft>(*this, 0, 0, "Created band aid left border.");
  band_aid |=
      add_band_aid<objSectionBorderRight>(*this, rw - 16, 0, "Created band aid right border.");
  band_aid |= add_band_aid<objSectionBorderTop>(*this, 0, 0, "Created band aid top border.");
  band_aid |=
      add_band_aid<objSectionBorderBottom>(*this, 0, rh - 16, "Created band aid bottom border.");
  if (band_aid) {
    sectionLeft = engine::instance_first<objSectionBorderLeft>()->x;
    sectionRight = engine::instance_first<objSectionBorderRight>()->x + 16;
    sectionTop = engine::instance_first<objSectionBorderTop>()->y;
    sectionBottom = engine::instance_first<objSectionBorderBottom>()->y + 16;
    game().message_box(
        "WARNING: Band aid borders have been added. Please add camera borders in the editor.");
    return;
  }
  const double hx = x + newSectionXOffset, hy = y + newSectionYOffset;
  const double left = std::floor(hx / 16) * 16, right = std::ceil(hx / 16) * 16;
  const double top = std::floor(hy / 16) * 16, bottom = std::ceil(hy / 16) * 16;
  if (auto* b = find_border<objSectionBorderLeft>(*this, left, hy, -1, 0, "Got stuck on left"))
    sectionLeft = b->x;
  if (auto* b = find_border<objSectionBorderRight>(*this, right, hy, 1, 0, "Got stuck on right"))
    sectionRight = b->x + 16;
  if (auto* b = find_border<objSectionBorderTop>(*this, hx, top, 0, -1, "Got stuck on top"))
    sectionTop = b->y;
  if (auto* b = find_border<objSectionBorderBottom>(*this, hx, bottom, 0, 1, "Got stuck on bottom"))
    sectionBottom = b->y + 16;
}

void obj_player::playerCamera() {
  const double w = global.game_width, h = global.game_height;
  const engine::KindId train_kind = k_obj_train.get();
  engine::Instance* train = train_kind == engine::kNoKind ? nullptr : game().first(train_kind);
  if (train) {
    // The view rides the train; a hero left behind is pushed along by its
    // left edge, and crushed if a wall stands in the way.
    global.viewX =
        round_half_up(train->x + train->sprite_width() * train->image_xscale / 2 - w / 2);
    global.viewY = round_half_up(train->y - h / 2);
    const double p = global.viewX - bbox_left();
    if (p > 0) {
      const bool blocked = place_meeting<oParSolid>(x + p, y);
      x += p;
      if (blocked) {
        global.life = 0;
        states = st_dying;
        invencible = 1;
      }
    }
  } else {
    const double tx = round_half_up(x - w / 2), ty = round_half_up(y - h / 2);
    global.viewX = round_half_up(global.viewX + kCameraLag * (tx - global.viewX));
    global.viewY = round_half_up(global.viewY + kCameraLag * (ty - global.viewY));
    if (global.snap_camera == 1) {
      global.viewX = tx;
      global.viewY = ty;
    }
  }

  // The section, then the room. The far edge wins, so a section (or room)
  // narrower than the view is always shown from its far edge - w, instead of
  // jumping between its two edges as the target crosses them.
  global.viewX = std::min(std::max(global.viewX, sectionLeft), sectionRight - w);
  global.viewY = std::min(std::max(global.viewY, sectionTop), sectionBottom - h);
  const double rw = game().room_width(), rh = game().room_height();
  global.viewX = std::min(std::max(global.viewX, 0.0), rw - w);
  global.viewY = std::min(std::max(global.viewY, 0.0), rh - h);
}

void obj_player::player_section_limits() {
  if (x > sectionRight - kSectionMargin &&
      !place_meeting<objSectionArrowRight>(x + kSectionMargin, y) &&
      !place_meeting<objSectionArrowRight>(x - vx, y)) {
    x = sectionRight - kSectionMargin;
    vx = 0;
  } else if (x < sectionLeft + kSectionMargin &&
             !place_meeting<objSectionArrowLeft>(x - kSectionMargin, y) &&
             !place_meeting<objSectionArrowLeft>(x - vx, y)) {
    x = sectionLeft + kSectionMargin;
    vx = 0;
  }
  if (y < sectionTop - kSectionRise) {
    y = sectionTop - kSectionRise;
  } else if (bbox_top() > sectionBottom && !place_meeting<objSectionArrowDown>(x, y - 16)) {
    global.life = 1;  // fallen out of the section
    handler(3);
  }
}

}  // namespace gemlash
