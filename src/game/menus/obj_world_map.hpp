#pragma once
// The world map: the five worlds on one picture, joined by paths, with the
// hero's marker on the selected world. The marker moves along the paths
// between unlocked worlds (a tap selects a world, a second tap enters it), and
// entering fades into the world's first room. A world whose first room this
// build does not hold yet is shown locked, with a line saying so.
#include "game/menus/menu_object.hpp"
#include "game/save/slot_fields.hpp"

namespace gemlash {

class obj_world_map : public MenuObject {
  GEM_KIND(obj_world_map, MenuObject)
 public:
  static constexpr int kWorlds = 5;  // beach, forest, desert, snow, castle
  static constexpr double kHidden = -20;
  static constexpr double kButtonSize = 28;

  struct Point {
    double x, y;
  };
  // Where the marker stands on each world, and each world's touch area.
  static constexpr Point kWorldPosition[kWorlds] = {
      {116, 140}, {179, 118}, {294, 140}, {263, 84}, {142, 67}};
  static constexpr Point kButtonPosition[kWorlds] = {
      {102, 128}, {164, 104}, {280, 126}, {250, 70}, {128, 54}};
  static constexpr const char* kFirstRoom[kWorlds] = {"rm_beach_1", "rm_forest_1", "rm_desert_1",
                                                      "rm_snow_1", "rm_castle_1"};

  WorldFlags worlds;  // beach_unlocked ... castle_unlocked
  int selected_world = 0;
  int selection = 0;  // 1 once a world has been entered
  double player_x = kHidden, player_y = kHidden;
  double fade_alpha = 1, fade_speed = 0.05;
  Point world_position[kWorlds] = {};  // kWorldPosition, moved with the map

  obj_world_map();
  void create() override;
  void step() override;
  void timer_event(int n) override;
  void draw_gui() override;
  void handler(int n) override;  // 0: enter the selected world
  void visit_fields(engine::FieldVisitor& v) override;

  // The index of the furthest unlocked world.
  int furthest_world() const;
  bool unlocked(int world) const;
  // This build holds the world's first room.
  bool built(int world) const;

 private:
  void touch_input();
  void key_input();
  engine::InstanceId button_[kWorlds] = {engine::kNoone, engine::kNoone, engine::kNoone,
                                         engine::kNoone, engine::kNoone};
};

}  // namespace gemlash
