/*
 * Plays full-screen picture sequences on the GUI layer and moves on to another room when they end.
 * In the intro and the ending one counter drives everything: the picture timer takes it from an
 * even state to the odd one after it, and the step takes it from odd to even once the fade-out is
 * done, loading the next picture and restarting the timer at that moment. The splash has two
 * timers that flip flags instead.
 */
#include "game/presentation/cinematics.hpp"

#include <algorithm>

#include "game/core/transitions.hpp"
#include "game/save/save.hpp"

namespace gemlash {

namespace {

enum Timers { kPictureTimer = 0, kEndTimer = 1 };

// Rounds to the nearest step: at 30 steps a second, 0.25 s gives 7.5 + 0.5, so 8 steps where a
// plain cast would give 7.
int seconds_to_steps(engine::Game& g, double seconds) {
  return static_cast<int>(seconds * g.room_speed() + 0.5);
}

// A room-sized picture centred on the GUI layer, whatever its shape.
struct Placement {
  double x, y;
};
Placement centred_room(engine::Game& g) {
  return {(g.gui_width() - g.room_width()) / 2, (g.gui_height() - g.room_height()) / 2};
}

// One step of a fade: even states rise to 1 and hold there, odd states fall.
// True when a fade-out has just reached black.
bool fade_step(int state, double& alpha, double speed) {
  if (state % 2 == 0) {
    alpha = step_opacity(alpha, speed);
    return false;
  }
  alpha = step_opacity(alpha, -speed);
  // Compares with exactly 0, so step_opacity has to land on 0 and not pass it; otherwise no
  // fade-out would end.
  return alpha == 0;
}

void draw_picture(engine::Game& g, Sprite picture, double alpha) {
  const Placement at = centred_room(g);
  engine::draw_sprite_ext(picture, 0, at.x, at.y, 1, 1, 0, engine::c_white, alpha);
}

}  // namespace

// --- intro -----------------------------------------------------------------

void obj_intro_cinematic::create() {
  current_image = engine::sprite(kPictures[0]);
  timer[kPictureTimer] = seconds_to_steps(game(), image_duration);
}

void obj_intro_cinematic::step() {
  // The bound is tested first because kBlack is even too: fade_step would raise the last picture's
  // opacity again.
  if (state > kLastFadeOut || !fade_step(state, current_alpha, alpha_speed)) return;
  if (state == kLastFadeOut) {
    state = kBlack;
    timer[kEndTimer] = seconds_to_steps(game(), kBlackSeconds);
    return;
  }
  ++state;
  // The state is even again here: leaving state 1 makes it 2, and 2 / 2 picks kPictures[1], the
  // second picture.
  current_image = engine::sprite(kPictures[state / 2]);
  timer[kPictureTimer] = seconds_to_steps(game(), image_duration);
}

void obj_intro_cinematic::timer_event(int n) {
  if (n == kPictureTimer && state % 2 == 0 && state < kBlack) {
    ++state;
  } else if (n == kEndTimer) {
    if (game().room_find(kDestination) >= 0) {
      game().room_goto(kDestination);
    } else {
      game().debug_message(std::string("no room ") + kDestination + ": the intro goes to " +
                           kFallback);
      game().room_goto(kFallback);
    }
  }
}

void obj_intro_cinematic::draw_gui() {
  if (state < kBlack) draw_picture(game(), current_image, current_alpha);
}

// Leaving the room marks the slot as started, however the room is left, and
// the next room fades in from black.
void obj_intro_cinematic::room_end() {
  // With slot number 0 nothing is marked or saved, but the transition below is still created.
  if (global.file != 0) {
    global.intro = 1;
    SaveFile();
  }
  instance_create<obj_custom_room_transition>(x, y);
}

// --- ending ----------------------------------------------------------------

void obj_ending_cinematic::create() {
  current_image = engine::sprite(kPictures[0]);
  timer[kPictureTimer] = seconds_to_steps(game(), image_duration);
  credits_ = read_credits(credits_path());
}

void obj_ending_cinematic::step() {
  if (state == kTheEnd) {
    // One confirmation: later ones wait for the timer already running.
    if (timer[kEndTimer] < 0 && confirmed()) timer[kEndTimer] = 1;
    return;
  }
  if (!fade_step(state, current_alpha, alpha_speed)) return;
  if (state == kLastFadeOut) {
    // Goes from 7 straight to 12, so states 8 to 11 are skipped and state / 2 stays within the
    // four pictures as long as pictures are drawn.
    state = kTheEnd;
    return;
  }
  ++state;
  current_image = engine::sprite(kPictures[state / 2]);
  timer[kPictureTimer] = seconds_to_steps(game(), image_duration);
}

// The pad search runs only while gamepad is negative, so the lowest connected slot is kept for
// later calls. Touches count only when global.mobile is 1.
bool obj_ending_cinematic::confirmed() {
  const engine::Input& in = game().input();
  if (gamepad < 0)
    for (int s = 0; s < engine::kPadSlots; ++s)
      if (in.pad_connected(s)) {
        gamepad = s;
        break;
      }
  if (in.any_key_pressed()) return true;
  if (gamepad >= 0 && in.pad_button_pressed(gamepad, engine::PadButton::start)) return true;
  if (global.mobile == 1)
    for (int t = 0; t < engine::kTouchPoints; ++t)
      if (in.touch_pressed(t)) return true;
  return false;
}

void obj_ending_cinematic::timer_event(int n) {
  if (n == kPictureTimer && state % 2 == 0 && state < kTheEnd)
    ++state;
  else if (n == kEndTimer)
    game().room_goto("rm_title_screen");
}

void obj_ending_cinematic::draw_gui() {
  engine::Game& g = game();
  const Placement at = centred_room(g);
  const double cx = at.x + g.room_width() / 2.0;
  engine::draw_set_font(engine::font("fnt_nes"));
  engine::draw_set_halign(engine::HAlign::center);
  if (state == kTheEnd) {
    engine::draw_set_color(pink_color);
    engine::draw_set_valign(engine::VAlign::middle);
    engine::draw_text(cx, at.y + g.room_height() / 2.0, "THE END");
    engine::draw_set_valign(engine::VAlign::top);
  } else {
    draw_picture(g, current_image, current_alpha);
    // This picture's credits, the last one lowest; they fade with the picture.
    const CreditRange r =
        credits_for_picture(credits_.size(), state / 2, static_cast<int>(kPictures.size()));
    // Works upwards from seven eighths of the room's height: in a room 240 high that is 210, and
    // three credits start at 210 - 20 * 2 = 170, then 190 and 210. The 1.0 makes the last
    // subtraction floating-point, so an empty range gives -1 and does not wrap around.
    double y = at.y + g.room_height() * 7.0 / 8 - kCreditGap * (r.last - r.first - 1.0);
    engine::draw_set_alpha(current_alpha);
    for (std::size_t i = r.first; i < r.last; ++i, y += kCreditGap) {
      engine::draw_set_color(pink_color);
      engine::draw_text(cx, y, credits_[i].role);
      engine::draw_set_color(engine::c_white);
      engine::draw_text(cx, y + kCreditLineGap, credits_[i].name);
    }
    engine::draw_set_alpha(1);
  }
  // White and left alignment are put back because these settings outlast this call.
  engine::draw_set_color(engine::c_white);
  engine::draw_set_halign(engine::HAlign::left);
}

// --- splash ----------------------------------------------------------------

void obj_splash_screen::create() {
  current_image = engine::sprite(kPicture);
  timer[0] = kWaitSteps;
  // Both timers start together, so these seconds include the wait and the fade-in.
  timer[1] = seconds_to_steps(game(), image_duration);
}

// Driven before the timers run, so each timer's change shows from the step
// after it fires: the first five steps change nothing.
void obj_splash_screen::early_step() {
  if (wait) return;
  if (!fade_out) {
    // The opacity starts at -0.2, so at 0.05 per step about four more steps pass after the wait
    // before the picture begins to show.
    current_alpha = std::min(1.0, current_alpha + alpha_speed);
    return;
  }
  current_alpha = step_opacity(std::min(current_alpha, 1.0), -alpha_speed);
  if (current_alpha == 0) game().room_goto("rm_title_screen");
}

void obj_splash_screen::timer_event(int n) {
  if (n == 0)
    wait = 0;
  else if (n == 1)
    fade_out = 1;
}

void obj_splash_screen::draw_gui() {
  const engine::SpriteData* d = engine::sprite_info(current_image);
  // Without sprite data there is no size to centre by, so nothing is drawn; the timers and the
  // fade still lead on to the title.
  if (!d) return;
  engine::Game& g = game();
  const double w = d->width * kScale, h = d->height * kScale;
  const double alpha = std::clamp(current_alpha, 0.0, 1.0);
  engine::draw_sprite_ext(current_image, 0, (g.gui_width() - w) / 2, (g.gui_height() - h) / 2,
                          kScale, kScale, 0, engine::c_white, alpha);
}

void register_presentation_kinds() {
  auto& k = engine::Kinds::registry();
  k.add<obj_splash_screen>();
  k.add<obj_intro_cinematic>();
  k.add<obj_ending_cinematic>();
}

}  // namespace gemlash
