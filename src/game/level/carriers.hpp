#pragma once
// The carriers: the chain platform shuttling along its chain, the trunks its
// spawner drops at a steady rhythm, and the five path followers that trace the
// shape of a path from the room. All of them carry their riders (carrier.hpp).
#include <string>
#include <type_traits>

#include "game/level/carrier.hpp"
#include "game/level/terrain.hpp"

namespace engine {
class Path;
}

namespace gemlash {

// Rides up and down a vertical chain at 2 px per step, turning where the
// chain does not reach one platform height past its leading edge.
class obj_platform : public oParSolid, public Carrier {
  GEM_KIND(obj_platform, oParSolid)
 public:
  static constexpr double kSpeed = 2;

  obj_platform();
  void create() override;
  void step() override;
  GEM_FIELDS(vx, vy, cx, cy)
};

// A log falling 1 px per step through everything, carrying what stands on it.
// It is removed once it has fallen below the room.
class obj_trunk : public oParSolid, public Carrier {
  GEM_KIND(obj_trunk, oParSolid)
 public:
  static constexpr double kFall = 1;
  static constexpr double kAnimation = 0.5;

  obj_trunk();
  void create() override;
  void step() override;
  GEM_FIELDS(vx, vy, cx, cy)
};

// Drops a trunk where it stands one step after it appears, then every 150.
class obj_trunk_spawner : public Object {
  GEM_KIND(obj_trunk_spawner, Object)
 public:
  static constexpr int kRhythm = 150;

  obj_trunk_spawner();
  void create() override;
  void timer_event(int n) override;
};

// Moves by the differences between successive points of its path, so it
// reproduces the path's shape wherever it was placed. `path` names the
// room's polyline; without a name it takes the room's n-th path.
class PathFollowing : public Carrier {
 public:
  std::string path;
  double pPos = 0;  // where along the path, 0 to 1
  double pSpd = 1;  // pixels of path per step
  double pDir = 1;  // +1 forward, -1 backward
  int pMov = 1;     // 0 stops it
  int reverse = 0;  // 0: from the end back to the start in one step; 1: turn at both ends

 protected:
  explicit PathFollowing(int number) : number_(number) {}
  // Finds the path once the room's settings are in (room start).
  void find_path(Object& self);
  // The late step; the one-way follower carries only the hero, from above.
  void follow(Object& self, bool hero_only);

 private:
  void advance();
  int number_;
  const engine::Path* route_ = nullptr;
};

// A path follower standing as its terrain: a solid carries every rider, a
// one-way platform (jumped through from below) only the hero standing on it.
template <class Terrain>
class PathFollower : public Terrain, public PathFollowing {
 public:
  using Parent = Terrain;  // for the fields of the kinds below
  static constexpr bool kHeroOnly = std::is_base_of_v<oParJumpThru, Terrain>;

  void room_start() override { this->find_path(*this); }
  void late_step() override { this->follow(*this, kHeroOnly); }
  GEM_FIELDS(vx, vy, cx, cy, path, pPos, pSpd, pDir, pMov, reverse)

 protected:
  PathFollower(int number, const char* sprite) : PathFollowing(number) {
    this->sprite_index = engine::sprite(sprite);
    this->depth = kDepth;
  }
};

class follow_path_1 : public PathFollower<oParSolid> {
  GEM_KIND(follow_path_1, oParSolid)
 public:
  follow_path_1() : PathFollower(1, "sp_path_platform") {}
};

class follow_path_2 : public PathFollower<oParSolid> {
  GEM_KIND(follow_path_2, oParSolid)
 public:
  follow_path_2() : PathFollower(2, "sp_path_platform") {}
};

class follow_path_3 : public PathFollower<oParSolid> {
  GEM_KIND(follow_path_3, oParSolid)
 public:
  follow_path_3() : PathFollower(3, "sp_path_platform") {}
};

// The one-way follower, a raft.
class follow_path_4 : public PathFollower<oParJumpThru> {
  GEM_KIND(follow_path_4, oParJumpThru)
 public:
  follow_path_4() : PathFollower(4, "sp_path_raft") {}
};

class follow_path_5 : public PathFollower<oParSolid> {
  GEM_KIND(follow_path_5, oParSolid)
 public:
  follow_path_5() : PathFollower(5, "sp_path_platform") {}
};

void register_carrier_kinds();

}  // namespace gemlash
