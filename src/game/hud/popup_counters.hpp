#pragma once
// The pop-up counters: small boxes that slide into view for 4 seconds when the
// gem or lives count changes. Handler 0 shows one; a call while shown starts
// its 4 seconds again. The desktop gem counter stands still at the top.
//
// kind                          shows    slides along x   hidden   shown
// obj_ui_gem_counter            gems     no (y held at 24)   -        -
// obj_ui_lives_counter          oneups   y 52              -10      64
// obj_ui_gem_counter_mobile     gems     y 52              -10      88
// obj_ui_lives_counter_mobile   oneups   y 72              -10      64
#include "game/core/object.hpp"

namespace gemlash {

class PopupCounter : public Object {
 public:
  static constexpr double kSeconds = 4;
  static constexpr double kRevealSpeed = 0.4;
  static constexpr engine::Color kShadow{92, 45, 44};

  int reveal = 0;
  double duration = 0;  // steps, from the room's frame rate at creation
  double reveal_speed = kRevealSpeed;
  engine::Color font_color = kShadow;
  int lock_position = 0;  // 1: stands still at target_y
  double target_x = 0, hide_x = 0, target_y = 0;

  void create() override;
  void step() override;
  void timer_event(int n) override;
  void handler(int n) override;
  void draw() override {}  // only on the GUI layer, not in the room as well
  void draw_gui() override;
  void visit_fields(engine::FieldVisitor& v) override;

 protected:
  // What a counter shows: a global, in its box, with its icon at an offset
  // from (x, y).
  struct Shows {
    double Globals::*value;
    const char* box;
    const char* icon;
    double icon_dx, icon_dy;
  };
  static constexpr Shows kGems{&Globals::gems, "ui_gem_counter", "sp_gems", -66, -3};
  static constexpr Shows kLives{&Globals::oneups, "ui_lives_counter", "ui_pombi", -42, 4};

  // Carried from room to room with the display, and removed with it.
  explicit PopupCounter(const Shows& shows);
  void set_slide(double shown_x, double hidden_x);

 private:
  double Globals::*value_;
  Sprite icon_;
  double icon_dx_, icon_dy_;
  Font font_, default_font_;
};

// The gem counter of the desktop build: stands where it is made, at y 24.
class obj_ui_gem_counter : public PopupCounter {
  GEM_KIND(obj_ui_gem_counter, PopupCounter)
 public:
  static constexpr double kY = 24;
  obj_ui_gem_counter() : PopupCounter(kGems) {
    lock_position = 1;
    target_y = kY;
  }
};

class obj_ui_lives_counter : public PopupCounter {
  GEM_KIND(obj_ui_lives_counter, PopupCounter)
 public:
  static constexpr double kY = 52, kShownX = 64, kHiddenX = -10;
  obj_ui_lives_counter() : PopupCounter(kLives) { set_slide(kShownX, kHiddenX); }
};

class obj_ui_gem_counter_mobile : public PopupCounter {
  GEM_KIND(obj_ui_gem_counter_mobile, PopupCounter)
 public:
  static constexpr double kY = 52, kShownX = 88, kHiddenX = -10;
  obj_ui_gem_counter_mobile() : PopupCounter(kGems) { set_slide(kShownX, kHiddenX); }
};

class obj_ui_lives_counter_mobile : public PopupCounter {
  GEM_KIND(obj_ui_lives_counter_mobile, PopupCounter)
 public:
  static constexpr double kY = 72, kShownX = 64, kHiddenX = -10;
  obj_ui_lives_counter_mobile() : PopupCounter(kLives) { set_slide(kShownX, kHiddenX); }
};

// Handler 0 of every counter of the two kinds: the gem counters after a gem
// is taken, the lives counters when the lives change.
void show_gem_counters(engine::Game& game);
void show_lives_counters(engine::Game& game);

// The pair that comes with the heads-up display (docs/HUD.md): the sliding
// gem and lives counters, each only if none exists yet.
void create_popup_counters(Object& panel);

}  // namespace gemlash
