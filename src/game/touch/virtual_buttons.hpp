#pragma once
// The on-screen controls of the touch build, drawn over the game on the GUI
// layer. Each button publishes three fields — held, pressed this step,
// released this step — that the merged input copies into the hero and the
// menus. They all refresh in the early step, so the same step's input sees
// them; all of them fade in while the screen is touched and fade out 2
// seconds after the last finger lifts. Left-handed play mirrors every control
// to the other side of the screen once, at creation.
//
// control   centre (GUI pixels; dx, dy: the GUI layer beyond 384 x 216)   scale  radius
// left      (32, 184 + dy)                                                 1.25   width / 2
// right     (104, 184 + dy)                                                1.25   width / 2
// attack    (292 + dx, 184 + dy)                                           1.25   width / 2
// jump      (351 + dx, 156 + dy)                                           1.25   width / 2
// pause     (190 + dx / 2, 16)                                             0.6    width x 0.65
// shop      (room width / 2 - unscaled sprite width, 16)                   0.4    width x 0.65
// (width: the sprite's width after scaling)
#include <string>

#include "game/core/object.hpp"

namespace gemlash {

// What every on-screen control shares: where it is, whether the screen is
// touched, and the fade.
class VirtualControl : public Object {
 public:
  static constexpr int kDepth = -10000;  // over everything
  static constexpr double kMaxAlpha = 0.5;
  static constexpr double kShowShare = 0.3;  // of the remaining way to max_alpha, per step
  static constexpr double kHideShare = 0.1;  // of the remaining way to 0, per step
  static constexpr double kFadeSeconds = 2;  // shown this long after the last finger lifts

  double radius = 0;  // a touch closer than this to the centre is on the control
  int is_being_touched = 0;
  double fade_alpha = 0;
  double max_alpha = kMaxAlpha;
  int fading = 1;
  int begin_fade = 0;

  VirtualControl();
  void early_step() override;
  void timer_event(int n) override;
  void draw() override {}  // only on the GUI layer
  void draw_gui() override;
  void visit_fields(engine::FieldVisitor& v) override;

 protected:
  // Puts the centre at (gx, gy), mirrored in left-handed play.
  void place(double gx, double gy);
  // The GUI layer's size beyond the designed 384 x 216.
  double gui_dx() const;
  double gui_dy() const;
  // The first touch point that is down and closer than `reach` to the
  // centre, or -1. Sets is_being_touched when any point is down.
  int find_touch(double reach);
  // Keeps the previous values and works out this step's ones from the touches.
  virtual void read_touches() = 0;
  // The frame to draw; the opacity is fade_alpha.
  virtual double frame() const { return 0; }
  virtual void draw_control();
  void advance_fade();
};

// A button: held while a touch point lies on it.
class VirtualButton : public VirtualControl {
 public:
  // The design's names of the four fields, e.g. vj_jump, vj_jump_pressed.
  struct Names {
    const char* held;
    const char* pressed;
    const char* released;
    const char* previous;
  };

  int held = 0, pressed = 0, released = 0, previous = 0;

  void visit_fields(engine::FieldVisitor& v) override;

 protected:
  VirtualButton(const char* sprite_name, Names names);
  void read_touches() override;
  // Called once in the step in which the button is pressed.
  virtual void on_press() {}

 private:
  Names names_;
};

// The four buttons of play: scale 1.25, reached within half the drawn width.
class PlayButton : public VirtualButton {
 public:
  static constexpr double kScale = 1.25;
  static constexpr double kBottomRow = 184, kJumpRow = 156;

 protected:
  PlayButton(const char* sprite_name, Names names) : VirtualButton(sprite_name, names) {}
  // Centre (gx, gy); the radius follows from the sprite's drawn width.
  void set_up(double gx, double gy);
};

class obj_virtual_left : public PlayButton {
  GEM_KIND(obj_virtual_left, PlayButton)
 public:
  obj_virtual_left();
  void create() override;
};

class obj_virtual_right : public PlayButton {
  GEM_KIND(obj_virtual_right, PlayButton)
 public:
  obj_virtual_right();
  void create() override;
};

class obj_virtual_attack : public PlayButton {
  GEM_KIND(obj_virtual_attack, PlayButton)
 public:
  obj_virtual_attack();
  void create() override;
};

class obj_virtual_jump : public PlayButton {
  GEM_KIND(obj_virtual_jump, PlayButton)
 public:
  obj_virtual_jump();
  void create() override;
};

// The top row: pause and shop show frame 1 while the game is paused.
class TopButton : public VirtualButton {
 public:
  static constexpr double kTopY = 16;
  static constexpr double kReach = 0.65;  // of the drawn width

 protected:
  TopButton(const char* sprite_name, Names names) : VirtualButton(sprite_name, names) {}
  void set_up(double gx, double scale);
  double frame() const override { return global.pause == 1 ? 1 : 0; }
};

// Its pressed field is the touch pause input of the pause menu, which keeps
// this button active while paused so that the same button resumes.
class obj_virtual_pause : public TopButton {
  GEM_KIND(obj_virtual_pause, TopButton)
 public:
  static constexpr double kScale = 0.6;
  obj_virtual_pause();
  void create() override;
};

// Opens the game's page in the system browser, once per touch that lands on it.
class obj_virtual_shop : public TopButton {
  GEM_KIND(obj_virtual_shop, TopButton)
 public:
  static constexpr double kScale = 0.4;
  // The publisher sets the real address; this one is reserved for examples.
  static constexpr const char* kAddress = "https://gemlash.example/shop";
  obj_virtual_shop();
  void create() override;

 protected:
  void on_press() override;
};

void register_touch_kinds();

}  // namespace gemlash
