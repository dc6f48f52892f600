/*
 * Hands out one shared Hooks table, built on the first call.
 */
#include "game/core/hooks.hpp"

namespace gemlash {

Hooks& hooks() {
  static Hooks h;
  return h;
}

}  // namespace gemlash
