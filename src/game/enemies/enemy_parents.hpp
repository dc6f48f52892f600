#pragma once
// The parent kinds of the enemies and the framework every ordinary enemy is
// built from: the common fields, the scripts its step runs in a fixed order,
// and the numbered handlers through which the hero, its timers and its own
// step drive its life (0 stomp, 1 wake, 2 whip, 3 kick, 5 knock-out,
// 6 activation). obj_enemy_parent is the reference walker itself; a family
// kind states only what it changes (docs/ENEMIES.md).
#include "game/core/object.hpp"

namespace gemlash {

class obj_player;

// Everything that rides carriers: the hero and the ordinary enemies.
class oParEntity : public Object {
  GEM_KIND(oParEntity, Object)
 public:
  double vx = 0, vy = 0;
  int onGround = 0;
  GEM_FIELDS(vx, vy, onGround)

  void create() override {
    vx = 0;
    vy = 0;
    onGround = OnGround();
  }
  void step() override { onGround = OnGround(); }
};

class obj_enemy_parent : public oParEntity {
  GEM_KIND(obj_enemy_parent, oParEntity)
 public:
  // ---- the reference walker's numbers ----
  static constexpr double kWaterFall = 2;  // swimmable water: sinks at most 2 px per step
  static constexpr double kWaterGrav = 0.5;
  static constexpr double kLedgeProbe = 8;  // the ledge test looks 8 px ahead and below
  static constexpr double kSlideSpeed = 5;  // a stunned enemy on a sliding slope
  static constexpr double kSlideAccel = 1;
  static constexpr double kFriction = 0.2;  // stunned or dying, it slows by this per step
  static constexpr double kStompHop = -4, kStompPush = 4, kHeroBounce = -10;
  static constexpr double kWhipHop = -6, kWhipPush = 4;
  static constexpr double kKickHop = -9;
  static constexpr int kKickSteps = 30, kKnockOutSteps = 10;
  static constexpr double kPuffDrop = 4;  // the puff appears 4 px below the origin

  // ---- states: compared only with these fields; a kind may renumber them ----
  int state_idle = 0;
  int state_patrol = 1;
  int state_slide_left = 2, state_slide_right = 3;  // declared, never entered
  int state_stunned = 4;
  int state_die = 5;
  int states = 1;

  // ---- common fields ----
  double vyMax = 8;
  double grav = 1;
  int facing = 1;  // the way it walks off when activated or woken
  int can_apply_damage = 1;
  int avoid_ledges = 1;
  int activate = 1;  // 1 until it has first been seen in the view
  int collide_with_enemy = 0;
  int inWater = 0;
  double cx = 0, cy = 0;  // the flying-helmet mover's sub-pixel remainders
  Sprite sp_walk, sp_stunned, sp_hurt;
  double sp_walk_speed = 0.5, sp_stunned_speed = 0.5, sp_hurt_speed = 0;
  int die_alarm = 10;
  int wakeup_alarm = 90;

  GEM_FIELDS(state_idle, state_patrol, state_slide_left, state_slide_right, state_stunned,
             state_die, states, vyMax, grav, facing, can_apply_damage, avoid_ledges, activate,
             collide_with_enemy, inWater, cx, cy, sp_walk, sp_stunned, sp_hurt, sp_walk_speed,
             sp_stunned_speed, sp_hurt_speed, die_alarm, wakeup_alarm)

  // ---- events: the standard step, its late step, its timers and handlers ----
  void create() override;
  void step() override;
  void late_step() override;
  void timer_event(int n) override;
  void handler(int n) override;

  // ---- the framework scripts, on behalf of this enemy ----
  int enemy_water_collision();
  void enemy_collision();
  // enemy_collision without its gravity step: the one-pixel moves alone.
  void enemy_pixel_steps();
  void enemy_facing();
  void enemy_avoid_ledges();
  void enemy_general_state_machine();
  void enemy_recieve_damage();
  void enemy_apply_damage();
  void enemy_kill_other();
  void enemy_deadly_objects();
  void enemy_fall_on_water();
  void enemy_activate();
  void enemy_collision_flying_helmet();
  void enemy_treadmill_carry();

 protected:
  // How a family kind's step differs from the standard one; set in its
  // constructor. The items it replaces with its own code are the virtual
  // members below.
  struct StepPlan {
    bool drowns = true;                        // item 1: swimmable water drowns it
    bool kills_other = true;                   // item 8 runs
    bool deep_water_after_activation = false;  // items 10 and 11 swapped
    bool treadmill_carry = true;               // the late step
    bool stunned_sets_speed = true;            // the stunned state sets sp_stunned_speed
    bool ledge_test = true;                    // item 4 runs
    bool deadly_objects = true;                // item 9 runs
    bool platforms_stop_it = true;             // one-way platforms stop its vertical moves
    bool stays_in_water = false;               // a swimmer: no pixel move takes it out of water
  };
  StepPlan plan;

  // Item 5 and item 6 of the standard step.
  virtual void enemy_states() { enemy_general_state_machine(); }
  // An attack state's look: the sprite from its first frame when it was not
  // showing yet, at the given speed.
  void show_attack(Sprite attack, double speed) {
    if (sprite_index != attack) image_index = 0;
    sprite_index = attack;
    image_speed = speed;
  }
  virtual void enemy_whip() { enemy_recieve_damage(); }
  // Runs after the last item, unless the enemy is gone.
  virtual void enemy_step_end() {}

  // The reference handlers, for kinds that run them "as the reference" and
  // add their own steps before or after.
  void stomp();
  void wake();
  void whip();
  void kick();
  void knock_out();
  void activation();

  // What a hit does to the hero; the contact damage and every shock are one
  // routine with their own numbers.
  struct HeroHit {
    const char* sound;
    int priority;
    bool sound_when_fatal;  // the ordinary hurt sound stays silent on the last hit
    int hurt_steps;         // the hero's timer 1
    double vy, vx;          // knock-back, vx away from this enemy
    bool random_when_level;
  };
  static constexpr HeroHit kContactHit{"sd_player_hurt", 50, false, 30, -5, 3, true};
  void hurt_hero(obj_player& hero, const HeroHit& hit);

  // Sets the three standard sprites; the enemy starts showing the walk.
  void set_sprites(const char* walk, const char* stunned, const char* hurt);
  void hit_stars();
  // The two ways an enemy plays a sound: only when it is not playing yet,
  // or stopped and started again.
  void play_unless_playing(const char* sound, int priority = 1);
  void restart_sound(const char* sound);
  void stop_if_playing(const char* sound);
  bool sound_playing(const char* sound) const;
  int frame() const;

 private:
  bool solid_at(double px, double py) const;
  bool floor_at(double px, double py) const;  // solid or one-way platform
  bool pixel_x(double s);                     // one horizontal pixel; false when it turned
  bool vertical_blocked(double s) const;
  // Swimmers keep all four corners of their box in swimmable water.
  bool water_holds(double px, double py) const;
  bool leaves_water(double dx, double dy) const;
};

// Enemies the hero can stomp: a hero falling onto one runs its handler 0.
class obj_bounceoff : public obj_enemy_parent {
  GEM_KIND(obj_bounceoff, obj_enemy_parent)
};

// Stompable only while it can hurt (can_apply_damage 1); otherwise the hero
// falls through it.
class obj_skeleton : public obj_enemy_parent {
  GEM_KIND(obj_skeleton, obj_enemy_parent)
};

}  // namespace gemlash
