#pragma once
// Kinds: the classes of game objects, with single parents. A kind is a C++
// class declared with GEM_KIND(name, parent); it is registered once (parents
// first) and can then be found by name, created by rooms, and queried with
// its descendants. An is-a test is two array reads.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Instance;
using KindId = std::uint16_t;
inline constexpr KindId kNoKind = 0xFFFF;
inline constexpr int kMaxKindLevels = 16;

// Which events a kind handles, found at compile time from its overrides, so
// the runtime never calls an empty handler.
enum EventBits : std::uint32_t {
  ev_create = 1u << 0,
  ev_destroy = 1u << 1,
  ev_early_step = 1u << 2,
  ev_step = 1u << 3,
  ev_late_step = 1u << 4,
  ev_draw = 1u << 5,
  ev_draw_gui = 1u << 6,
  ev_room_start = 1u << 7,
  ev_room_end = 1u << 8,
  ev_game_start = 1u << 9,
  ev_game_end = 1u << 10,
  ev_animation_end = 1u << 11,
  ev_outside_room = 1u << 12,
  ev_outside_view = 1u << 13,
  ev_tap = 1u << 14,
  ev_key_press = 1u << 15,
  ev_timer = 1u << 16,
  ev_handler = 1u << 17,
};

struct KindInfo {
  std::string name;
  KindId id = kNoKind;
  KindId parent = kNoKind;
  int level = 0;                                 // 0 for a kind without parent
  std::array<KindId, kMaxKindLevels> lineage{};  // lineage[level] == id
  std::vector<KindId> family;                    // itself and every descendant
  std::function<std::unique_ptr<Instance>()> make;
  std::uint32_t events = 0;
  int update_order = 0;    // smaller runs first within every event of a step
  bool is_static = false;  // never moves, handles no events: indexed spatially
};

class Kinds {
 public:
  static Kinds& registry();

  // Registers T (and its parents, first). Returns its id; registering twice is
  // harmless.
  template <class T>
  KindId add();

  KindId find(std::string_view name) const {
    auto it = by_name_.find(std::string(name));
    return it == by_name_.end() ? kNoKind : it->second;
  }
  const KindInfo& operator[](KindId id) const { return kinds_[id]; }
  std::size_t size() const { return kinds_.size(); }
  bool is_a(KindId kind, KindId ancestor) const {
    const KindInfo& k = kinds_[kind];
    const int lv = kinds_[ancestor].level;
    return k.level >= lv && k.lineage[lv] == ancestor;
  }

 private:
  KindId add_info(KindInfo info);
  // A deque: registering a kind never moves the others, so instances and
  // passes may hold a kind's entry while kinds are still being registered.
  std::deque<KindInfo> kinds_;
  std::unordered_map<std::string, KindId> by_name_;
};

// The id of a registered kind class.
template <class T>
inline KindId kind_id_v = kNoKind;

template <class T>
KindId kind_of() {
  if (kind_id_v<T> == kNoKind) Kinds::registry().add<T>();
  return kind_id_v<T>;
}

}  // namespace engine

// Declares a kind inside its class body: GEM_KIND(obj_minion, obj_bounceoff).
// A kind without a parent names ::engine::Instance (or the game's base class
// that derives from it without being a kind).
#define GEM_KIND(Name, ParentKind)                \
 public:                                          \
  using Parent = ParentKind;                      \
  static constexpr const char* kKindName = #Name; \
  using KindSelf = Name;
