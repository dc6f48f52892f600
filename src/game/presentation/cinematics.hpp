#pragma once
// The two cinematics: full-screen pictures on the GUI layer that fade in from
// black, stay, and fade out again. Even states fade a picture in and hold it
// until the state's timer (the picture's duration, started as the state
// begins) moves on; odd states fade it out, and at black the next picture's
// state begins. The cutscene track plays in both rooms (the music manager's
// room table).
#include <array>
#include <string>
#include <vector>

#include "game/core/object.hpp"
#include "game/presentation/credits.hpp"

namespace gemlash {

// Six pictures, once per slot before its first visit to the map: the hero,
// the gems and the journey through the five worlds. It cannot be skipped and
// ends in the beach's first room; leaving the room marks the slot as started.
class obj_intro_cinematic : public Object {
  GEM_KIND(obj_intro_cinematic, Object)
 public:
  static constexpr std::array<const char*, 6> kPictures{"sp_intro_1", "sp_intro_2", "sp_intro_3",
                                                        "sp_intro_4", "sp_intro_5", "sp_intro_6"};
  static constexpr int kLastFadeOut = 11, kBlack = 12;
  static constexpr double kBlackSeconds = 3;
  static constexpr const char* kDestination = "rm_beach_1";
  // Where the intro goes while the beach's first room is not in the game.
  static constexpr const char* kFallback = "rm_map";

  Sprite current_image;
  double current_alpha = 0;
  double alpha_speed = 0.1;
  double image_duration = 3;  // seconds
  int state = 0;

  void create() override;
  void step() override;
  void timer_event(int n) override;
  void draw_gui() override;
  void room_end() override;
  GEM_FIELDS(current_image, current_alpha, alpha_speed, image_duration, state)
};

// Four pictures with the credits under them, then "THE END" until a key, the
// first pad's start button or (touch build) a tap leads back to the title.
class obj_ending_cinematic : public Object {
  GEM_KIND(obj_ending_cinematic, Object)
 public:
  static constexpr std::array<const char*, 4> kPictures{"sp_ending_1", "sp_ending_2", "sp_ending_3",
                                                        "sp_ending_4"};
  static constexpr int kLastFadeOut = 7, kTheEnd = 12;
  static constexpr double kCreditLineGap = 10;  // from a role down to its name
  static constexpr double kCreditGap = 20;      // between two credits under one picture

  Sprite current_image;
  double current_alpha = 0;
  double alpha_speed = 0.1;
  double image_duration = 5;  // seconds
  int state = 0;
  engine::Color pink_color{255, 119, 168};
  int gamepad = -1;  // the first connected pad, once found

  void create() override;
  void step() override;
  void timer_event(int n) override;
  void draw_gui() override;
  GEM_FIELDS(current_image, current_alpha, alpha_speed, image_duration, state, gamepad)

 private:
  bool confirmed();
  std::vector<CreditLine> credits_;
};

// The touch build's first picture: it waits 5 steps, fades in, stays until 5
// seconds after the room began, fades out and hands over to the title.
class obj_splash_screen : public Object {
  GEM_KIND(obj_splash_screen, Object)
 public:
  static constexpr const char* kPicture = "sp_splash_screen";
  static constexpr double kScale = 0.25;  // the picture is drawn at four times its shown size
  static constexpr int kWaitSteps = 5;

  Sprite current_image;
  double current_alpha = -0.2;
  double alpha_speed = 0.05;
  double image_duration = 5;  // seconds
  int fade_out = 0;
  int wait = 1;

  void create() override;
  void early_step() override;
  void timer_event(int n) override;
  void draw_gui() override;
  GEM_FIELDS(current_image, current_alpha, alpha_speed, image_duration, fade_out, wait)
};

void register_presentation_kinds();

}  // namespace gemlash
