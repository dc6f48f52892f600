#pragma once
// Section markers placed by the level design: 16 x 16 borders on the 16-pixel
// grid that bound the hero's section where they stand, and arrows that open
// an edge. They are never drawn and never move.
#include "game/core/object.hpp"

namespace gemlash {

class objSectionMarker : public Object {
  GEM_KIND(objSectionMarker, Object)
 public:
  static constexpr bool kStatic = true;
  objSectionMarker() {
    sprite_index = engine::sprite("sp_section_marker");
    visible = false;
  }
};

#define GEM_SECTION_MARKER(Name)          \
  class Name : public objSectionMarker {  \
    GEM_KIND(Name, objSectionMarker)      \
   public:                                \
    static constexpr bool kStatic = true; \
  };

// The left edge is the border's x; the right edge its x + 16; the top its y;
// the bottom its y + 16.
GEM_SECTION_MARKER(objSectionBorderLeft)
GEM_SECTION_MARKER(objSectionBorderRight)
GEM_SECTION_MARKER(objSectionBorderTop)
GEM_SECTION_MARKER(objSectionBorderBottom)
// Openings: the hero may walk past the left or right edge, or fall below the
// bottom, where one stands. Nothing tests the up arrow.
GEM_SECTION_MARKER(objSectionArrowLeft)
GEM_SECTION_MARKER(objSectionArrowRight)
GEM_SECTION_MARKER(objSectionArrowDown)
GEM_SECTION_MARKER(objSectionArrowUp)

#undef GEM_SECTION_MARKER

}  // namespace gemlash
