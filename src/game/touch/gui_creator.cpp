/*
 * The creator makes the regions at room start; each registers its rectangle with the input in
 * create and keeps the returned id until let_go gives it back.
 */
#include "game/touch/gui_creator.hpp"

namespace gemlash {

KeyRegion::KeyRegion(engine::Key key) : key_(key) {
  sprite_index = engine::sprite("sp_vk_mask");
  visible = false;
}

void KeyRegion::create() {
  screen_key_ = game().input().add_screen_key(x, y, sprite_width(), sprite_height(), key_);
}

void KeyRegion::let_go() {
  if (screen_key_ != 0) game().input().remove_screen_key(screen_key_);
  // Clearing the id lets let_go run twice, from destroy and again from the destructor, while the
  // key is removed once.
  screen_key_ = 0;
}

void obj_gui_creator::room_start() {
  instance_create<obj_vk_left_mask>(16, 176);
  instance_create<obj_vk_right_mask>(48, 176);
  instance_create<obj_vk_a_mask>(320, 176);
  instance_create<obj_vk_b_mask>(352, 160);
}

void register_gui_creator_kinds() {
  auto& k = engine::Kinds::registry();
  k.add<obj_vk_left_mask>();
  k.add<obj_vk_right_mask>();
  k.add<obj_vk_up_mask>();
  k.add<obj_vk_a_mask>();
  k.add<obj_vk_b_mask>();
  k.add<obj_gui_creator>();
}

}  // namespace gemlash
