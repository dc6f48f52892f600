// Seaweed's charge clock and the fire vents' eruptions.
#include "game/enemies/hazards.hpp"

#include "game/player/obj_player.hpp"

namespace gemlash {

// ---- seaweed ----

Seaweed::Seaweed(const char* idle, const char* attack) {
  idle_ = engine::sprite(idle);
  attack_ = engine::sprite(attack);
  sprite_index = idle_;
  sd_electrify = engine::sound("sd_electro_attack");
  plan.treadmill_carry = false;
}

// Harmful from the start until its first charge ends, then 15 steps in 75.
void Seaweed::create() {
  obj_enemy_parent::create();
  image_speed = kSway;
  timer[0] = kIdleSteps;
}

void Seaweed::timer_event(int n) {
  if (n == 0) {
    sprite_index = attack_;
    // The room's own depth is saved at each charge so that timer 1 can put it back.
    rest_depth_ = depth;
    depth = kChargedDepth;
    // The check keeps seaweeds that charge together from stacking the same sound.
    if (!game().audio().is_playing(sd_electrify)) PlaySound(sd_electrify, 1, 0);
    can_apply_damage = 1;
    timer[1] = kChargedSteps;
  } else if (n == 1) {
    sprite_index = idle_;
    depth = rest_depth_;
    if (game().audio().is_playing(sd_electrify)) StopSound(sd_electrify);
    can_apply_damage = 0;
    // The two timers arm each other: 60 idle steps, 15 charged, then round again.
    timer[0] = kIdleSteps;
  }
}

// ---- fire vents ----

TikiVent::TikiVent() {
  idle_ = engine::sprite("sp_tiki_flames_idle");
  attack_ = engine::sprite("sp_tiki_flames_attack");
  sprite_index = idle_;
  image_speed = kSpeed;
}

// Starts the eruption from its first frame and lays a separate hit area over the vent, since the
// vent itself deals no damage.
void TikiVent::handler(int n) {
  if (n != 0) return;
  image_index = 0;
  instance_create<obj_tiki_flames_collision>(x, y);
  sprite_index = attack_;
  image_speed = kSpeed;
}

void TikiVent::animation_end() {
  // The idle animation ends here too; only the end of an eruption may pass the turn on.
  if (!erupting()) return;
  sprite_index = idle_;
  image_speed = kSpeed;
  // Called after the sprite change, so erupting() is already false inside the hook.
  eruption_end();
}

namespace {

template <class Group>
void set_off_next_step(engine::Game& game) {
  // Overwrites any countdown under way; when several vents finish in the same step, the repeated 1
  // still gives a single eruption.
  for (Group* v : game.all<Group>()) v->timer[0] = 1;
}

void stop_roar(Object& vent) {
  const Sound s = engine::sound("sd_tiki_flame");
  if (vent.game().audio().is_playing(s)) vent.StopSound(s);
}

void roar(Object& vent) {
  const Sound s = engine::sound("sd_tiki_flame");
  if (!vent.game().audio().is_playing(s)) vent.PlaySound(s, 1, 0);
}

}  // namespace

// Only this group starts itself; obj_tiki_flames_2 waits until an eruption here ends.
void obj_tiki_flames::create() { timer[0] = kFirstEruption; }

void obj_tiki_flames::step() {
  // At 0.25 frames a step, frame 5 comes about 20 steps into the eruption. From then on roar() is
  // called each step and starts the sound only if it is silent.
  if (erupting() && image_index >= kRoarFrom) roar(*this);
}

void obj_tiki_flames::timer_event(int n) {
  if (n == 0) handler(0);
}

void obj_tiki_flames::eruption_end() {
  set_off_next_step<obj_tiki_flames_2>(game());
  stop_roar(*this);
}

void obj_tiki_flames_2::step() {
  if (erupting() && image_index >= kRoarFrom) roar(*this);
}

void obj_tiki_flames_2::timer_event(int n) {
  if (n == 0) handler(0);
}

void obj_tiki_flames_2::eruption_end() {
  // Hands the turn back to the first group, which closes the cycle.
  set_off_next_step<obj_tiki_flames>(game());
  stop_roar(*this);
}

void obj_tiki_flames_pressed::handler(int n) {
  TikiVent::handler(n);
  // Holds off step() until eruption_end() clears it; otherwise a hero who stays on the vent would
  // restart the eruption every step.
  if (n == 0) attacking = 1;
}

// The hero standing on it sets it off, again as soon as it has died down.
void obj_tiki_flames_pressed::step() {
  if (attacking == 0 && place_meeting<obj_player>(x, y - 2)) handler(0);
}

void obj_tiki_flames_pressed::timer_event(int n) {
  if (n == 0) handler(0);
}

void obj_tiki_flames_pressed::eruption_end() {
  set_off_next_step<obj_tiki_flames>(game());
  attacking = 0;
}

obj_tiki_flames_collision::obj_tiki_flames_collision() {
  sprite_index = engine::sprite("sp_tiki_flames_collision");
  visible = false;
}

void obj_tiki_flames_collision::create() {
  obj_enemy_parent::create();
  // The vent's own speed, so flame and hit area advance at the same rate.
  image_speed = TikiVent::kSpeed;
}

void register_hazard_kinds() {
  auto& k = engine::Kinds::registry();
  k.add<obj_seaweed_large>();
  k.add<obj_seaweed_medium>();
  k.add<obj_seaweed_small>();
  k.add<obj_tiki_flames>();
  k.add<obj_tiki_flames_2>();
  k.add<obj_tiki_flames_pressed>();
  k.add<obj_tiki_flames_collision>();
}

}  // namespace gemlash
