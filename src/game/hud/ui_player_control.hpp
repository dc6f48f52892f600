#pragma once
// The heads-up display: the panel in the top-left corner of the GUI layer with
// the health pieces, the gem count and the lives. Created by the first hero,
// carried from room to room and kept through restarts, so health carries over
// between the rooms of a world. It also notices the hero's disappearance and,
// 30 steps later, restarts the room while lives remain.
#include <string>

#include "game/core/object.hpp"

namespace gemlash {

class ui_player_control : public Object {
  GEM_KIND(ui_player_control, Object)
 public:
  static constexpr int kTopMargin = 4;  // the panel's top 4 rows lie above the screen
  static constexpr int kDeathDelay = 30;
  static constexpr double kFullHealth = 5;
  static constexpr engine::Color kShadow{255, 119, 168};  // pink under the white numbers
  // Right and bottom edges of the two counts, from the panel's position.
  static constexpr double kGemsRight = 70, kLivesRight = 25, kCountsBottom = 22;

  int set_death_alarm = 1;  // 1: the death timer may still be started
  engine::Color font_color = kShadow;

  ui_player_control();
  void create() override;
  void step() override;
  void timer_event(int n) override;
  void draw() override {}  // only on the GUI layer, not in the room as well
  void draw_gui() override;
  GEM_FIELDS(set_death_alarm)

 private:
  Sprite health_piece_;
  Font font_;
  // A number right- and bottom-aligned at (right, bottom), over its shadow.
  void draw_count(double value, double right, double bottom) const;
};

// A whole number as the counters show it.
std::string count_text(double value);

}  // namespace gemlash
