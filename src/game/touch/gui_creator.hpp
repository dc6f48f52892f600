#pragma once
// Touch regions that act as keyboard keys: each region, once made, holds its
// key for as long as a touch point lies inside it, so the merged input sees
// those touches as the arrows, Z and X. obj_gui_creator lays out four of them
// at its room's start:
//
// region              top-left (GUI)   key
// obj_vk_left_mask    (16, 176)        left arrow
// obj_vk_right_mask   (48, 176)        right arrow
// obj_vk_a_mask       (320, 176)       Z (jump)
// obj_vk_b_mask       (352, 160)       X (attack)
// obj_vk_up_mask      -                up arrow (not laid out by the creator)
#include "game/core/object.hpp"

namespace gemlash {

// A region: the rectangle of its sprite at its position, in GUI pixels. It
// draws nothing; the room shows what the player should touch.
class KeyRegion : public Object {
 public:
  void create() override;
  void destroy() override { let_go(); }
  void draw() override {}
  ~KeyRegion() override { let_go(); }  // dropped with its room: no destroy event

 protected:
  explicit KeyRegion(engine::Key key);

 private:
  void let_go();
  engine::Key key_;
  int screen_key_ = 0;  // 0: not registered
};

class obj_vk_left_mask : public KeyRegion {
  GEM_KIND(obj_vk_left_mask, KeyRegion)
 public:
  obj_vk_left_mask() : KeyRegion(engine::Key::left) {}
};

class obj_vk_right_mask : public KeyRegion {
  GEM_KIND(obj_vk_right_mask, KeyRegion)
 public:
  obj_vk_right_mask() : KeyRegion(engine::Key::right) {}
};

class obj_vk_up_mask : public KeyRegion {
  GEM_KIND(obj_vk_up_mask, KeyRegion)
 public:
  obj_vk_up_mask() : KeyRegion(engine::Key::up) {}
};

class obj_vk_a_mask : public KeyRegion {
  GEM_KIND(obj_vk_a_mask, KeyRegion)
 public:
  obj_vk_a_mask() : KeyRegion(engine::Key::z) {}
};

class obj_vk_b_mask : public KeyRegion {
  GEM_KIND(obj_vk_b_mask, KeyRegion)
 public:
  obj_vk_b_mask() : KeyRegion(engine::Key::x) {}
};

class obj_gui_creator : public Object {
  GEM_KIND(obj_gui_creator, Object)
 public:
  obj_gui_creator() { visible = false; }
  void room_start() override;
};

void register_gui_creator_kinds();

}  // namespace gemlash
