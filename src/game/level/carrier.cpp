#include "game/level/carrier.hpp"

#include <algorithm>
#include <vector>

#include "game/enemies/enemy_shots.hpp"
#include "game/level/terrain.hpp"
#include "game/pickups/obj_gem.hpp"
#include "game/player/obj_player.hpp"

namespace gemlash {

namespace {

// Riders that touch the carrier from above or below, or stand where it goes
// next (dx: one pixel sideways, or 0 for a vertical move). The enemies' shots
// are none: they fly their own way (some through walls), so a carrier neither
// takes them along nor is held back by one grazing a wall.
std::vector<Object*> riders_near(const Object& carrier, int dx) {
  std::vector<Object*> out;
  const double offsets[][2] = {{0, -1}, {0, 1}, {static_cast<double>(dx), 0}};
  for (engine::KindId k : {engine::kind_of<oParEntity>(), engine::kind_of<obj_gem>()})
    for (const auto& o : offsets) {
      if (o[0] == 0 && o[1] == 0) continue;
      for (engine::Instance* i : carrier.instance_place_list(carrier.x + o[0], carrier.y + o[1], k))
        if (!dynamic_cast<const EnemyShot*>(i)) out.push_back(static_cast<Object*>(i));
    }
  std::sort(out.begin(), out.end(), [](Object* a, Object* b) { return a->id() < b->id(); });
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

bool stands_on(const Object& rider, const Object& carrier) {
  return rider.place_meeting(rider.x, rider.y + 1, &carrier);
}

// Only what can make way by itself, the hero and the enemies, is pushed ahead
// and holds a carrier back. A gem never moves itself: it goes along while it
// rests on top, and a carrier running into one passes it by, leaving it where
// it lies (to be collected there), so a gem on the floor under a trunk's shaft
// never stops the trunks.
bool makes_way(const Object& rider) { return rider.is<oParEntity>(); }

// Whether the carrier's next pixel (dx, dy) runs into the rider.
bool in_the_way(const Object& carrier, const Object& rider, int dx, int dy) {
  return !carrier.place_meeting(carrier.x, carrier.y, &rider) &&
         carrier.place_meeting(carrier.x + dx, carrier.y + dy, &rider);
}

bool free_at(const Object& rider, double px, double py, const Object& carrier) {
  return !rider.PlaceMeetingException<oParSolid>(px, py, &carrier);
}

// Whether a rider that could not make way stands where the carrier goes.
bool held_back(const Object& carrier, const std::vector<Object*>& riders, int dx, int dy) {
  for (const Object* r : riders)
    if (makes_way(*r) && in_the_way(carrier, *r, dx, dy)) return true;
  return false;
}

// A rider under a falling carrier with more than half of his box beside it
// (the hero on a ledge, a few pixels over its edge) is pushed sideways out of
// its column, onto the ground he stands on, when nothing solid is there. One
// half under it or more waits under it as before.
void push_aside(Object& rider, const Object& carrier) {
  // Twice the middle of the box's pixels and the carrier's edges, as whole numbers.
  const double middle2 = rider.bbox_left() + rider.bbox_right() + 1;
  double dx = 0;
  if (middle2 < 2 * carrier.bbox_left()) dx = carrier.bbox_left() - 1 - rider.bbox_right();
  if (middle2 > 2 * (carrier.bbox_right() + 1)) dx = carrier.bbox_right() + 1 - rider.bbox_left();
  if (dx != 0 && free_at(rider, rider.x + dx, rider.y, carrier)) rider.x += dx;
}

// Where the riders stood before a pixel. A pixel is all or nothing: when the
// carrier is held back, those that made way go back. Left there, a rider on
// top would sink into it (one under it be lifted into it), and on the next
// pixel the other way it would stand where the carrier goes, holding it back
// both ways: a chain platform would turn on the spot for ever.
struct Places {
  struct Place {
    Object* rider;
    double x, y;
  };
  std::vector<Place> at;

  explicit Places(const std::vector<Object*>& riders) {
    for (Object* r : riders) at.push_back({r, r->x, r->y});
  }
  void restore() const {
    for (const Place& p : at) p.rider->x = p.x, p.rider->y = p.y;
  }
};

}  // namespace

Carrier::Move Carrier::accumulate() {
  cx += vx;
  cy += vy;
  Move m;
  m.mx = static_cast<int>(engine::round_half_up(cx));
  m.my = static_cast<int>(engine::round_half_up(cy));
  cx -= m.mx;
  cy -= m.my;
  return m;
}

std::vector<Object*> Carrier::riders(const Object& carrier, int dx) {
  std::vector<Object*> out;
  std::vector<engine::InstanceId> passing;
  for (Object* r : riders_near(carrier, dx)) {
    const bool was_passing = std::find(passing_.begin(), passing_.end(), r->id()) != passing_.end();
    if (!makes_way(*r) && (was_passing || carrier.place_meeting(carrier.x, carrier.y, r)))
      passing.push_back(r->id());
    else
      out.push_back(r);
  }
  passing_ = std::move(passing);
  return out;
}

bool Carrier::vertical_pixel(Object& carrier, int s, bool pushes_aside) {
  const std::vector<Object*> riders = this->riders(carrier, 0);
  const Places before(riders);
  for (Object* r : riders) {
    if (stands_on(*r, carrier) && free_at(*r, r->x, r->y + s, carrier)) r->y += s;
    if (!makes_way(*r)) continue;
    // Right under it: pushed down, and lifted along while it rises.
    if (r->place_meeting(r->x, r->y - 1, &carrier) && free_at(*r, r->x, r->y + s, carrier))
      r->y += s;
    if (pushes_aside && s > 0 && in_the_way(carrier, *r, 0, s)) push_aside(*r, carrier);
  }
  if (held_back(carrier, riders, 0, s)) {
    before.restore();
    return false;
  }
  carrier.y += s;
  return true;
}

bool Carrier::horizontal_pixel(Object& carrier, int s) {
  const std::vector<Object*> riders = this->riders(carrier, s);
  const Places before(riders);
  for (Object* r : riders) {
    const bool riding = stands_on(*r, carrier);
    const bool pushed = makes_way(*r) && in_the_way(carrier, *r, s, 0);
    if ((riding || pushed) && free_at(*r, r->x + s, r->y, carrier)) r->x += s;
  }
  if (held_back(carrier, riders, s, 0)) {
    before.restore();
    return false;
  }
  carrier.x += s;
  return true;
}

void Carrier::hero_only_pixel(Object& carrier, int dx, int dy) {
  obj_player* hero = engine::instance_first<obj_player>();
  if (hero && carrier.place_meeting(carrier.x, carrier.y - 1, hero) &&
      hero->bbox_bottom() < carrier.bbox_top() && hero->vy >= 0 &&
      !hero->place_meeting<oParSolid>(hero->x + dx, hero->y + dy)) {
    hero->x += dx;
    hero->y += dy;
  }
  carrier.x += dx;
  carrier.y += dy;
}

}  // namespace gemlash
