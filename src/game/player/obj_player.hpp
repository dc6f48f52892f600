#pragma once
// The hero. It moves on the pixel grid one whole pixel at a time, with an
// overlap test before each pixel, and its moves are one integer state machine
// in `states`. Its step runs before the steps of everything that looks for its
// whip (kUpdateOrder), so enemies and anchors see the whip of the same step.
#include "game/enemies/enemy_parents.hpp"
#include "game/player/player_input.hpp"

namespace gemlash {

class obj_player : public oParEntity, public PlayerInput {
  GEM_KIND(obj_player, oParEntity)
 public:
  static constexpr int kUpdateOrder = -100;

  // ---- states ----
  static constexpr int st_normal = 0;
  static constexpr int st_slide_left = 1, st_slide_right = 2;
  static constexpr int st_tread_left = 3, st_tread_right = 4;
  static constexpr int st_attack = 5;
  static constexpr int st_hurt = 7;
  static constexpr int st_fly = 8;
  static constexpr int st_hang = 9;
  static constexpr int st_swim = 10;
  static constexpr int st_ladder = 11;
  static constexpr int st_dying = 12;
  static constexpr int st_intro = 13;
  static constexpr int st_victory = 14;

  // ---- constants of the moves ----
  static constexpr double kWaterProbe = 6;  // water is felt 6 px above the origin
  static constexpr double kLeapProbe = 8;   // the water left behind by a leap
  static constexpr double kSlideSpeed = 4;  // slides and belts outrun the run
  static constexpr double kSlideAccel = 1;
  static constexpr double kUphillSpeed = 2;     // walking up a slide or against a belt
  static constexpr double kAirBleed = 0.1;      // a slide's extra speed fades in the air
  static constexpr double kHurtFriction = 0.1;  // the knock-back decays slowly
  static constexpr double kLadderSpeed = 2;
  static constexpr double kLadderStop = 10;  // no direction on a ladder: stop at once
  static constexpr double kFlyFall = 2, kSwimFall = 2, kSwimAttackFall = 1, kFall = 8;
  static constexpr double kLeapSpeed = -10;  // leaving the water with a jump
  static constexpr double kReleaseVy = -8, kReleaseVx = 4;
  static constexpr double kSwingPull = 0.8;
  static constexpr int kHurtSteps = 15;
  static constexpr int kSectionMargin = 6;  // how close to a section edge it may go
  static constexpr int kSectionRise = 32;   // how far above its section it may rise
  static constexpr int kSectionSearchLimit = 32000;
  static constexpr double kCameraLag = 0.1;  // a tenth of the way each step

  // ---- motion (see also vx, vy, onGround of the entity) ----
  double vxMax = 3;
  double vyMax = 8;
  double grav = 1;
  double jumpspeed = -10;
  double waterGrav = 0.25;
  double waterJumpspeed = -4;
  double sandFallSpeed = 0.8;
  double sandJumpspeed = -7;
  double groundAccel = 0.25, groundFric = 0.25;
  double tempAccel = 0, tempFric = 0;  // last step's choice: the state machine's copies
  int inwater = 0;
  int insand = 0;

  // ---- moves ----
  int states = st_normal;
  int grab = 0;
  double pivotx = 0, pivoty = 0;
  double angle = 0, angle_velocity = 0, angle_accelerration = 0;
  double distance = 32;

  // ---- health ----
  int hurt = 0;
  int flash = 0;
  int invencible = 0;
  int play_fall = 0;
  int play_whip = 1;
  Sprite chain_sprite;

  // ---- section ----
  double sectionLeft = 0, sectionRight = 0, sectionTop = 0, sectionBottom = 0;
  double newSectionXOffset = 0, newSectionYOffset = 0;

  GEM_FIELDS(vxMax, vyMax, grav, jumpspeed, waterGrav, waterJumpspeed, sandFallSpeed, sandJumpspeed,
             groundAccel, groundFric, tempAccel, tempFric, inwater, insand, states, grab, pivotx,
             pivoty, angle, angle_velocity, angle_accelerration, distance, hurt, flash, invencible,
             play_fall, play_whip, chain_sprite, sectionLeft, sectionRight, sectionTop,
             sectionBottom, newSectionXOffset, newSectionYOffset, GEM_PLAYER_INPUT_FIELDS)

  obj_player();

  // ---- events ----
  void create() override;
  void room_start() override;
  void step() override;
  void late_step() override;
  void draw() override;
  void animation_end() override;
  void timer_event(int n) override;
  void handler(int n) override;

  // ---- movement ----
  void player_collisions();
  void player_friction();
  void player_direction();

  // ---- moves ----
  void player_state_machine();
  void player_ladder();
  void player_fly();
  void player_grab();
  void player_release_anchor();

  // ---- health, sounds, dust ----
  void player_sfx();
  void player_deadly_objects();
  void player_water_splash();

  // ---- camera and section ----
  void playerCameraInit();
  void playerCamera();
  void player_section_limits();

 private:
  // The art and sounds the hero switches between, looked up once.
  struct Art {
    Sprite mask, idle, walk, jump, fall, slide, fly, swim, hang, ladder, hurt, attack, die, intro,
        win, door, end_whip, chain, fx_jump, fx_run, fx_land;
    Sound jump_sound, swim_sound, land_sound, whip_sound, fly_sound, die_sound, intro_sound;
  };
  Art a_;

  void st_normal_step();
  void st_swim_step();
  void st_victory_step();
  void st_slide_step(double side);
  void st_tread_step(double side);
  void st_attack_step();
  void st_fly_step();
  void st_ladder_step();
  void st_dying_step();

  void run_control(double still_fric);
  void slide_air_control(double side);
  void ground_jump();
  void slope_jump();
  void attack_switch();
  // Standing still: the idle sprite at its own slow breathing pace, not at
  // the pace of the sprite before it (the whip's and the intro's 1 frame per
  // step would cycle the idle frames at 15 Hz).
  void show_idle();
  void swing();
  void frozen_step();
  void debug_keys();
  void create_companions();
  void dust(Sprite sprite, int depth_offset, double xscale = 1);

  bool solid_at(double px, double py) const;
  bool plain_wall_below() const;
  bool plain_floor_below() const;
  bool slide_left_below() const;
  bool slide_right_below() const;
  bool tread_left_below() const;
  bool tread_right_below() const;
  bool ladder_below() const;
  double ladder_probe_x() const;
  int frame() const;
};

void register_player_kinds();

}  // namespace gemlash
