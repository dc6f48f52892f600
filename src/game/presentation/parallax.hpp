#pragma once
// Parallax: the room's background layers (its image layers) placed by the
// view's x position v each step, so that far layers scroll more slowly than
// near ones. Three kinds place layers by how near they are; three place the
// room's numbered background slots by how far the view has scrolled through
// the room. Vertical positions are never changed here.
//
// "Near first" is the order of Tiled's layers panel (smallest depth first);
// the slots count from the back (slot 0 is the farthest layer).
#include <initializer_list>
#include <string>
#include <vector>

#include "game/core/object.hpp"

namespace gemlash {

// The hero brings one into every level room. Layers that auto-scroll
// sideways (clouds) drift by themselves; a layer given a vertical scroll
// speed is frozen and pinned to the screen; the rest move at 1 / (1 + 0.2 m)
// of the view, m counting from the farthest (m = 1) to the nearest.
class obj_parallax_final : public Object {
  GEM_KIND(obj_parallax_final, Object)
 public:
  double parallax_strength = 0.2;
  std::vector<int> background_layers, static_layers, parallax_layers;  // layer indices
  GEM_FIELDS(parallax_strength)

  void create() override;
  void room_start() override;
  void late_step() override;

 private:
  bool yields_ = false;  // another parallax kind of the room places the layers
};

// Every background layer at v / (1 + (n - i) x 0.22), the nearest (i = 0) first.
class obj_parallax : public Object {
  GEM_KIND(obj_parallax, Object)
 public:
  double parallax_strength = 0.22;
  std::vector<int> background_layers;
  int num = 0;
  GEM_FIELDS(parallax_strength, num)

  void room_start() override;
  void late_step() override;
};

// The layers that do not auto-scroll, as obj_parallax does with 0.2, except
// those named in static_layers (a room setting: names separated by commas),
// which stay fixed on screen.
class obj_parallaxstattic : public Object {
  GEM_KIND(obj_parallaxstattic, Object)
 public:
  double parallax_strength = 0.2;
  std::vector<int> background_layers;
  int num = 0;
  std::string static_layers;
  GEM_FIELDS(parallax_strength, num, static_layers)

  void room_start() override;
  void late_step() override;

 private:
  std::vector<std::string> names_;  // static_layers, split
};

// Slot s of the room at (room width - 384) x f / d_s, where f is how far the
// view has scrolled through the room (0 at its left end, 1 at its right).
class SlotParallax : public Object {
 public:
  void room_start() override;

 protected:
  void place_slots(std::initializer_list<double> divisors);

 private:
  std::vector<int> slots_;  // layer indices, the farthest first
};

class obj_parallax_beach : public SlotParallax {
  GEM_KIND(obj_parallax_beach, Object)
 public:
  void step() override { place_slots({1, 2, 3}); }
};

class obj_parallax_forest : public SlotParallax {
  GEM_KIND(obj_parallax_forest, Object)
 public:
  void step() override { place_slots({1, 2, 3, 4}); }
};

class obj_snow_parallax : public SlotParallax {
  GEM_KIND(obj_snow_parallax, Object)
 public:
  void step() override { place_slots({1, 2, 2.5, 3}); }
};

// The room's background layers that hold a picture, nearest first.
std::vector<int> background_layers_near_first(engine::Game& game);

void register_parallax_kinds();

}  // namespace gemlash
