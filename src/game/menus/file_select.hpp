#pragma once
// The file select: the three save slots, each shown with its lives, gems and
// completion. A slot is chosen, then played (the intro cinematic for a new
// game, else the world map), deleted after a YES, or left. The menu makes
// the chosen slot the current one (the global file) with its gems, lives,
// intro and ending. The room holds the keyboard variant, which makes way for
// the touch one in the touch build.
#include "game/menus/menu_object.hpp"
#include "game/save/save.hpp"

namespace gemlash {

// A slot's completion and the picture of the furthest world it reached (null:
// a new game, no picture).
struct SlotProgress {
  int percent = 0;
  const char* picture = nullptr;
};
SlotProgress slot_progress(const SlotSummary& slot);
// "05" for 5, "123" for 123: the list's lives and gems.
std::string two_digits(double value);
// Where PLAY leads: the intro for a slot that has not seen it (the map when
// this build has no intro room).
const char* play_destination(double intro);

class FileSelectMenu : public MenuObject {
 public:
  static constexpr int kDepth = 200;

  FileSelectFields slots;
  int file_select_selection = 0;  // the highlighted (touch: last touched) slot, 0 to 2
  int in_options = 0;
  int file_options_selection = 0;  // PLAY, DELETE, BACK
  int in_delete = 0;
  int delete_selection = 1;  // YES, NO
  double fade_alpha = 0, fade_speed = 0.05;
  double text_x_origin = 220, text_y_origin = 55, text_y_offset = 12;
  engine::Color font_color;

  void visit_fields(engine::FieldVisitor& v) override;

 protected:
  explicit FileSelectMenu(engine::Color color);
  // file 0, depth 200, the slots read, and the menu centred on the GUI layer.
  void start();
  // The left edge of the list.
  double list_left() const;
  double slot_line(int slot) const { return y + text_y_origin + 36 * (slot - 1); }
  double side_line(int line) const { return y + kSideY + line * text_y_offset; }
  void draw_frame_and_picture(int slot) const;
  void draw_heading(const std::string& text) const;
  // One slot's two lines: "GAME N" with lives, gems and completion, or
  // "NEW GAME" (touch: nothing, its button says so).
  void draw_slot(int slot, bool highlighted, bool show_new) const;
  void draw_side_entries(std::initializer_list<const char*> lines, int selected, int first) const;

  static constexpr double kSideX = 254, kSideY = 130;  // the options' and prompt's centre
};

class obj_fileselect_menu : public FileSelectMenu {
  GEM_KIND(obj_fileselect_menu, FileSelectMenu)
 public:
  obj_fileselect_menu();
  void create() override;
  void step() override;
  void timer_event(int n) override;
  void draw_gui() override;

 private:
  void prompt_input();
  void options_input();
  void list_input();
};

class obj_fileselect_menu_mobile : public FileSelectMenu {
  GEM_KIND(obj_fileselect_menu_mobile, FileSelectMenu)
 public:
  obj_fileselect_menu_mobile();
  void create() override;
  void step() override;
  void draw_gui() override;
  void handler(int n) override;  // 5: each slot button shows a started or a new game

 private:
  void show_list();
  void show_options();
  void show_prompt();
  engine::InstanceId slot_[3] = {engine::kNoone, engine::kNoone, engine::kNoone};
  engine::InstanceId play_ = engine::kNoone, delete_ = engine::kNoone, back_ = engine::kNoone;
  engine::InstanceId yes_ = engine::kNoone, no_ = engine::kNoone;
};

}  // namespace gemlash
