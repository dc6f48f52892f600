#pragma once
// The anchor: a ring the whip catches. While a whip area overlaps it, the
// hero hangs from it and swings.
#include "game/core/object.hpp"

namespace gemlash {

class obj_anchor : public Object {
  GEM_KIND(obj_anchor, Object)
 public:
  obj_anchor();
  void step() override;
};

}  // namespace gemlash
