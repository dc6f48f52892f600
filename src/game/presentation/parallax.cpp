/*
 * Shifts background layers sideways as the view moves, which gives a sense of depth. Layer indices
 * are gathered first, sorted by depth, and late in each step x is worked out from global.viewX. A
 * layer whose x equals the view's stays fixed on screen; the further its x falls behind, the
 * faster it slides past.
 */
#include "game/presentation/parallax.hpp"

#include <algorithm>
#include <sstream>

namespace gemlash {

namespace {

constexpr double kSlotWidth = 384;  // the view the slot pictures are drawn for

// Layers are kept as indices into the room's list, so removing or reordering layers after they
// were gathered would move the wrong ones.
engine::BackgroundLayer& layer(engine::Game& g, int i) { return g.backgrounds()[i]; }

// Collects the layers with the debug lines every parallax kind writes.
std::vector<int> collect(engine::Game& g, bool only_still) {
  std::vector<int> out;
  for (int i : background_layers_near_first(g)) {
    const engine::BackgroundLayer& b = layer(g, i);
    if (only_still && (b.hspeed != 0 || b.vspeed != 0)) continue;
    // The sprite data is used unchecked because background_layers_near_first leaves out layers
    // that have none.
    g.debug_message("found a background " + engine::sprite_info(b.sprite)->name);
    out.push_back(i);
  }
  return out;
}

}  // namespace

std::vector<int> background_layers_near_first(engine::Game& game) {
  std::vector<int> out;
  const auto& layers = game.backgrounds();
  for (int i = 0; i < static_cast<int>(layers.size()); ++i)
    if (engine::sprite_info(layers[i].sprite)) out.push_back(i);
  // Nearest first: the smaller depth, and of equal depths the later layer
  // (drawn over the earlier one).
  std::stable_sort(out.begin(), out.end(), [&](int a, int b) {
    if (layers[a].depth != layers[b].depth) return layers[a].depth < layers[b].depth;
    return a > b;
  });
  return out;
}

// ---------------------------------------------------------------- obj_parallax_final

void obj_parallax_final::create() {
  engine::Game& g = game();
  background_layers = collect(g, false);
  for (int i : background_layers)
    if (layer(g, i).vspeed != 0) {
      // The vertical speed serves here as the mark of a static layer and is cleared so that the
      // layer does not drift.
      layer(g, i).vspeed = 0;
      static_layers.push_back(i);
      g.debug_message("found a static layer");
    }
  for (int i : background_layers)
    if (layer(g, i).hspeed == 0) {
      // A static layer without horizontal speed lands in this list as well and counts towards k. A
      // layer with only a horizontal speed is in neither list, so late_step leaves its x alone.
      parallax_layers.push_back(i);
      g.debug_message("found a parallax layer");
    }
}

// A room that places its layers with one of the other parallax kinds keeps
// them where that kind puts them.
void obj_parallax_final::room_start() {
  yields_ = engine::instance_exists<obj_parallax>() ||
            engine::instance_exists<obj_parallaxstattic>() ||
            engine::instance_exists<obj_parallax_beach>() ||
            engine::instance_exists<obj_parallax_forest>() ||
            engine::instance_exists<obj_snow_parallax>();
}

void obj_parallax_final::late_step() {
  if (yields_) return;
  const double v = global.viewX;
  const int k = static_cast<int>(parallax_layers.size());
  // With v = 300, a strength of 0.5 and two layers, the nearest gets 300 / 2 = 150 and the farther
  // one 300 / 1.5 = 200.
  for (int j = 1; j <= k; ++j)
    layer(game(), parallax_layers[j - 1]).x = v / (1 + (k + 1 - j) * parallax_strength);
  // Has to follow the loop above, since it overwrites the x of layers that are in both lists.
  for (int i : static_layers) layer(game(), i).x = v;
}

// ---------------------------------------------------------------- obj_parallax

void obj_parallax::room_start() {
  background_layers = collect(game(), false);
  num = static_cast<int>(background_layers.size());
}

void obj_parallax::late_step() {
  const double v = global.viewX;
  for (int i = 0; i < num; ++i)
    layer(game(), background_layers[i]).x = v / (1 + (num - i) * parallax_strength);
}

// ---------------------------------------------------------------- obj_parallaxstattic

void obj_parallaxstattic::room_start() {
  background_layers = collect(game(), true);
  num = static_cast<int>(background_layers.size());
  names_.clear();
  std::istringstream in(static_layers);
  for (std::string name; std::getline(in, name, ',');) {
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    names_.push_back(name);
  }
  if (names_.empty()) names_.push_back("");
}

void obj_parallaxstattic::late_step() {
  const double v = global.viewX;
  for (int i = 0; i < num; ++i) {
    engine::BackgroundLayer& b = layer(game(), background_layers[i]);
    // A fixed layer still counts in num and keeps its place in the order, so naming one does not
    // change the divisors of the others.
    const bool fixed = std::find(names_.begin(), names_.end(), b.name) != names_.end();
    b.x = fixed ? v : v / (1 + (num - i) * parallax_strength);
  }
}

// ---------------------------------------------------------------- slots

void SlotParallax::room_start() {
  slots_ = background_layers_near_first(game());
  // Farthest first, so the first divisor given to place_slots goes to the farthest layer.
  std::reverse(slots_.begin(), slots_.end());
}

void SlotParallax::place_slots(std::initializer_list<double> divisors) {
  engine::Game& g = game();
  const double room_w = g.room_width();
  // A room no wider than the view never scrolls: its slots stay at 0.
  const double span = room_w - g.view().width;
  const double f = span > 0 ? global.viewX / span : 0;
  std::size_t s = 0;
  for (double d : divisors) {
    // Divisors beyond the last slot are ignored, and slots beyond the last divisor keep their x.
    if (s == slots_.size()) break;
    // In a room 1152 wide with a view 384 wide at x 384, f is 384 / 768 = 0.5: divisor 1 gives
    // 384, the view's own x, and divisor 2 gives 192.
    layer(g, slots_[s++]).x = (room_w - kSlotWidth) * f / d;
  }
}

void register_parallax_kinds() {
  auto& k = engine::Kinds::registry();
  k.add<obj_parallax_final>();
  k.add<obj_parallax>();
  k.add<obj_parallaxstattic>();
  k.add<obj_parallax_beach>();
  k.add<obj_parallax_forest>();
  k.add<obj_snow_parallax>();
}

}  // namespace gemlash
