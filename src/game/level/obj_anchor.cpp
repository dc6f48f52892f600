#include "game/level/obj_anchor.hpp"

#include "game/player/obj_player.hpp"
#include "game/player/obj_whip_mask.hpp"

namespace gemlash {

obj_anchor::obj_anchor() { sprite_index = engine::sprite("sp_anchor"); }

void obj_anchor::step() {
  if (!place_meeting<obj_whip_mask>(x, y)) return;
  PlaySound(engine::sound("sd_anchor"), 1, 0);
  obj_player* p = engine::instance_first<obj_player>();
  if (!p) return;
  p->grab = 1;
  p->states = obj_player::st_hang;
  p->pivotx = x;
  p->pivoty = y;
  // Facing right it whipped an anchor on its right, so it hangs on the left.
  p->angle = p->image_xscale == 1 ? 180 : 360;
}

}  // namespace gemlash
