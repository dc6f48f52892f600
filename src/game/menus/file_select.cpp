/*
 * Runs the save slot menu in a keyboard and a touch variant over one base, which loads the slot
 * summaries, holds the menu state and draws the slots. The flags in_options and in_delete tell the
 * list, the options and the delete prompt apart; the prompt opens from the options with both flags
 * set, so in_delete is tested first. A slot must be made current before PLAY or DELETE, since both
 * work from the global state. The keyboard variant leaves through a fade driven by timer 0, the
 * touch variant through a transition object.
 */
#include "game/menus/file_select.hpp"

#include <cmath>
#include <string>

#include "game/core/transitions.hpp"
#include "game/touch/touch_menu_widgets.hpp"

namespace gemlash {

namespace {

constexpr const char* kIntroRoom = "rm_intro_cinematic";
constexpr const char* kMapRoom = "rm_map";

// The list's second line, from the list's left edge.
constexpr double kLivesRight = 21, kGemIcon = 30, kGemsRight = 51, kPercentRight = 100;
constexpr double kCursorX = 54, kCursorY = 6;  // the big cursor, from the slot's first line
constexpr double kFrameX = 255, kFrameY = 92, kPictureY = 72;  // ui_file_border, the world picture
constexpr double kHeadingX = 35, kHeadingY = 20;
constexpr int kButtonDepth = -100;
constexpr double kButtonX = 112, kSlotButtonY[] = {68, 104, 140};

// Adding n before the second remainder brings a negative v back into range: wrap(-1, 3) is (-1 +
// 3) % 3 = 2, and wrap(3, 3) is 0.
int wrap(int v, int n) { return (v % n + n) % n; }

// Alignment and colour are drawing state that outlives the call, so they go back to left, top and
// white for whatever draws next. The font stays set.
void draw_text_at(double x, double y, std::string_view text, engine::Color c, engine::HAlign h) {
  engine::draw_set_font(engine::font("fnt_nes"));
  engine::draw_set_valign(engine::VAlign::middle);
  engine::draw_set_halign(h);
  engine::draw_set_color(c);
  engine::draw_text(x, y, text);
  engine::draw_set_halign(engine::HAlign::left);
  engine::draw_set_valign(engine::VAlign::top);
  engine::draw_set_color(engine::c_white);
}

}  // namespace

// Tests run from the furthest world down and the first match wins, so a slot with both forest and
// desert set gives 40 and the desert picture. The castle alone gives 80; the last 20 need the
// ending as well. With no flag set the picture stays null.
SlotProgress slot_progress(const SlotSummary& s) {
  if (s.castle == 1 && s.ending_cutscene == 1) return {100, "ui_castle_world"};
  if (s.castle == 1) return {80, "ui_castle_world"};
  if (s.snow == 1) return {60, "ui_snow_world"};
  if (s.desert == 1) return {40, "ui_desert_world"};
  if (s.forest == 1) return {20, "ui_forest_world"};
  if (s.intro_cutscene == 1) return {0, "ui_beach_world"};
  return {};
}

// The value is a double, so it is floored first: 7.8 gives "07".
std::string two_digits(double value) {
  const long long v = static_cast<long long>(std::floor(value));
  return (v < 10 ? "0" : "") + std::to_string(v);
}

const char* play_destination(double intro) {
  if (intro == 1) return kMapRoom;
  return engine::Game::current().room_find(kIntroRoom) >= 0 ? kIntroRoom : kMapRoom;
}

// ---------------------------------------------------------------- shared

FileSelectMenu::FileSelectMenu(engine::Color color) : font_color(color) {
  sprite_index = engine::sprite("ui_file_select_menu");
}

void FileSelectMenu::visit_fields(engine::FieldVisitor& v) {
  slots.list_fields(v);
  v("file_select_selection", file_select_selection);
  v("in_options", in_options);
  v("file_options_selection", file_options_selection);
  v("in_delete", in_delete);
  v("delete_selection", delete_selection);
  v("fade_alpha", fade_alpha);
  v("fade_speed", fade_speed);
  v("text_x_origin", text_x_origin);
  v("text_y_origin", text_y_origin);
  v("text_y_offset", text_y_offset);
}

// Call it once per instance: the GUI offsets are added to the placed position, and a second call
// would shift the menu again. Clearing global.file leaves no slot current until one is picked.
void FileSelectMenu::start() {
  MenuObject::create();
  x += gui_offset_x();
  y += gui_offset_y();
  global.file = 0;
  depth = kDepth;
  LoadFileSelect(slots);
}

// The half width is floored so that an odd sprite width still gives whole pixels: a width of 301
// takes off 150.
double FileSelectMenu::list_left() const {
  return x + text_x_origin - std::floor(sprite_width() / 2.0);
}

void FileSelectMenu::draw_frame_and_picture(int slot) const {
  engine::draw_sprite(sprite_index, 0, x, y);
  engine::draw_sprite(engine::sprite("ui_file_border"), 0, x + kFrameX, y + kFrameY);
  // Slots count from 1 while the array counts from 0, so anything outside 1 to 3 must stop here
  // before it is used as an index.
  if (slot < 1 || slot > 3) return;
  if (const char* picture = slot_progress(slots.slot[slot - 1]).picture)
    engine::draw_sprite(engine::sprite(picture), 0, x + kFrameX, y + kPictureY);
}

void FileSelectMenu::draw_heading(const std::string& text) const {
  draw_text_at(x + kHeadingX, y + kHeadingY, text, font_color, engine::HAlign::left);
}

void FileSelectMenu::draw_slot(int n, bool highlighted, bool show_new) const {
  const SlotSummary& s = slots.slot[n - 1];
  const double left = list_left(), top = slot_line(n), second = top + text_y_offset;
  // The highlighted slot again in white over its brown copy, one pixel up.
  for (int pass = 0; pass < (highlighted ? 2 : 1); ++pass) {
    const engine::Color c = pass == 0 ? font_color : engine::c_white;
    const double lift = pass;
    // A slot whose intro has not been seen counts as a new game. It skips the figures but not the
    // second pass, so a highlighted "NEW GAME" gets its white copy too.
    if (s.intro_cutscene != 1) {
      if (show_new) draw_text_at(left, top - lift, "NEW GAME", c, engine::HAlign::left);
      continue;
    }
    draw_text_at(left, top - lift, "GAME " + std::to_string(n), c, engine::HAlign::left);
    // Figures are aligned by their right edge, so a longer number grows to the left and the column
    // keeps its end.
    draw_text_at(left + kLivesRight, second - lift, two_digits(s.lives), c, engine::HAlign::right);
    draw_text_at(left + kGemsRight, second - lift, two_digits(s.gems), c, engine::HAlign::right);
    draw_text_at(left + kPercentRight, second - lift,
                 std::to_string(slot_progress(s).percent) + "%", c, engine::HAlign::right);
  }
  // The icons stand outside the pass loop: they are drawn once and do not lift with the highlight.
  if (s.intro_cutscene == 1) {  // the icons stand 1 pixel higher than the figures
    engine::draw_sprite(engine::sprite("ui_pombi_icon"), 0, left, second - 1);
    engine::draw_sprite(engine::sprite("ui_crystal_icon"), 0, left + kGemIcon, second - 1);
  }
}

void FileSelectMenu::draw_side_entries(std::initializer_list<const char*> lines, int selected,
                                       int first) const {
  int line = 0;
  for (const char* text : lines) {
    const bool sel = line - first == selected && line >= first;
    draw_menu_entry(x + kSideX, side_line(line), text, font_color, sel);
    ++line;
  }
}

// ---------------------------------------------------------------- keyboard

obj_fileselect_menu::obj_fileselect_menu() : FileSelectMenu(kKeyboardColor) {}

void obj_fileselect_menu::create() {
  // Its own creation puts it at the menu's depth, 200, with its buttons over it.
  if (make_way_for<obj_fileselect_menu_mobile>()) return;
  // Reached only when the touch variant does not take over; otherwise this instance neither loads
  // the slots nor moves.
  start();
}

void obj_fileselect_menu::step() {
  if (fade_alpha > 0) return;  // the closing fade has begun: no more input
  player_input();
  if (in_delete)
    prompt_input();
  else if (in_options)
    options_input();
  else
    list_input();
  // Handler codes follow the kind of input: 2 after a confirmation, 3 after a step back, 4 after
  // an up or down press on any of the three levels.
  if (key_up_pressed || key_down_pressed) handler(4);
  // PLAY sets timer 0 while fade_alpha is still 0, so the timer test keeps a cancel pressed in
  // that same step from closing the options. One press closes one level: the prompt first, then
  // the options.
  if (key_attack_pressed && timer[0] < 0) {
    if (in_delete) {
      in_delete = 0;
      handler(3);
    } else if (in_options) {
      in_options = 0;
      file_options_selection = 0;
      handler(3);
    }
  }
}

void obj_fileselect_menu::prompt_input() {
  // With two entries either key just flips the choice between 0 and 1.
  if (key_up_pressed || key_down_pressed) delete_selection = 1 - delete_selection;
  if (!key_jump_pressed) return;
  if (delete_selection == 0) {  // YES
    // DeleteFile is given no slot, so it has to run before global.file is cleared. The reload
    // afterwards lets the list show the slot as it now is.
    DeleteFile();
    global.file = 0;
    LoadFileSelect(slots);
    in_delete = in_options = 0;
    // Back to NO, so the next prompt does not open on YES after a deletion.
    delete_selection = 1;
    file_options_selection = 0;
    handler(2);
  } else {  // NO: back to the options, still on DELETE
    in_delete = 0;
    handler(3);
  }
}

void obj_fileselect_menu::options_input() {
  if (key_up_pressed) file_options_selection = wrap(file_options_selection - 1, 3);
  if (key_down_pressed) file_options_selection = wrap(file_options_selection + 1, 3);
  if (!key_jump_pressed) return;
  if (file_options_selection == 0) {  // PLAY
    // The room does not change here: the timer event runs the fade first, and in_options stays set
    // so the options remain drawn beneath it.
    timer[0] = 1;
    handler(2);
  } else if (file_options_selection == 1) {  // DELETE
    // in_options stays set, so leaving the prompt returns to the options rather than the list.
    in_delete = 1;
    handler(2);
  } else {  // BACK
    in_options = 0;
    file_options_selection = 0;
    handler(3);
  }
}

// The highlighted slot is current in every step, a moved highlight at once,
// so the options always open on the slot that is current.
void obj_fileselect_menu::list_input() {
  if (key_up_pressed) file_select_selection = wrap(file_select_selection - 1, 3);
  if (key_down_pressed) file_select_selection = wrap(file_select_selection + 1, 3);
  // Runs after the highlight has moved and before the confirmation is read, so pressing both in
  // one step opens the options on the new slot. The selection is 0 to 2, the slot number 1 to 3.
  MakeSlotCurrent(slots, file_select_selection + 1);
  if (key_jump_pressed) {
    in_options = 1;
    file_options_selection = 0;
    handler(2);
  }
}

// Each call raises the opacity and sets the timer again until fade_alpha reaches 1; the following
// call changes the room. Since step ignores input once the fade has begun, global.intro still
// belongs to the slot that was chosen.
void obj_fileselect_menu::timer_event(int n) {
  if (n != 0) return;
  if (fade_alpha < 1) {
    fade_alpha = step_opacity(fade_alpha, fade_speed);
    timer[0] = 1;
  } else {
    game().room_goto(play_destination(global.intro));
  }
}

void obj_fileselect_menu::draw_gui() {
  const int highlighted = file_select_selection + 1;
  draw_frame_and_picture(highlighted);
  draw_heading("FILE SELECT");
  for (int n = 1; n <= 3; ++n) draw_slot(n, n == highlighted, true);
  engine::draw_sprite(engine::sprite("ui_file_select_cursor"), 0, list_left() + kCursorX,
                      slot_line(highlighted) + kCursorY);
  if (in_delete)
    draw_side_entries({"DELETE FILE?", "YES", "NO"}, delete_selection, 1);
  else if (in_options)
    draw_side_entries({"PLAY", "DELETE", "BACK"}, file_options_selection, 0);
  // Drawn after everything else, so the fade covers the whole menu.
  cover_gui(game(), fade_alpha);
  engine::draw_set_color(engine::c_white);
}

// ---------------------------------------------------------------- touch

obj_fileselect_menu_mobile::obj_fileselect_menu_mobile() : FileSelectMenu(kTouchColor) {}

void obj_fileselect_menu_mobile::create() {
  // Must come first: it sets the depth the buttons are placed from (200 - 100 = 100) and loads the
  // slots that handler 5 reads below.
  start();
  const double ox = gui_offset_x(), oy = gui_offset_y();
  const int bd = depth + kButtonDepth;
  for (int n = 0; n < 3; ++n)
    slot_[n] =
        create_menu_button<obj_mobilebutton_fileselect>(kButtonX + ox, kSlotButtonY[n] + oy, bd);
  // The three levels share the same rows, since only one set shows at a time. YES and NO take the
  // second and third, which leaves the PLAY row free for the question.
  play_ = create_menu_button<obj_mobilebutton_play1>(kButtonX + ox, kSlotButtonY[0] + oy, bd);
  delete_ = create_menu_button<obj_mobilebutton_delete>(kButtonX + ox, kSlotButtonY[1] + oy, bd);
  back_ = create_menu_button<obj_mobilebutton_back>(kButtonX + ox, kSlotButtonY[2] + oy, bd);
  yes_ = create_menu_button<obj_mobilebutton_yes>(kButtonX + ox, kSlotButtonY[1] + oy, bd);
  no_ = create_menu_button<obj_mobilebutton_no>(kButtonX + ox, kSlotButtonY[2] + oy, bd);
  show_buttons({slot_[0], slot_[1], slot_[2]}, true);
  handler(5);
}

void obj_fileselect_menu_mobile::handler(int n) {
  if (n != 5) {
    FileSelectMenu::handler(n);
    return;
  }
  // Picks each button's sprite from the loaded slots, so call it again after every reload. A
  // button that no longer exists is skipped.
  for (int s = 0; s < 3; ++s)
    if (engine::Instance* b = game().find(slot_[s]))
      b->sprite_index = engine::sprite(slots.slot[s].intro_cutscene == 1 ? "sp_button_file_border"
                                                                         : "sp_button_new_game");
}

// Like the two methods below, it names all eight buttons, shown or hidden, so it works whichever
// level was open before. A new button has to be added to all three.
void obj_fileselect_menu_mobile::show_list() {
  show_buttons({slot_[0], slot_[1], slot_[2]}, true);
  show_buttons({play_, delete_, back_, yes_, no_}, false);
}

void obj_fileselect_menu_mobile::show_options() {
  show_buttons({play_, delete_, back_}, true);
  show_buttons({slot_[0], slot_[1], slot_[2], yes_, no_}, false);
}

void obj_fileselect_menu_mobile::show_prompt() {
  show_buttons({yes_, no_}, true);
  show_buttons({slot_[0], slot_[1], slot_[2], play_, delete_, back_}, false);
}

void obj_fileselect_menu_mobile::step() {
  player_input();
  // Once PLAY has started the transition, further touches are ignored, so a second one cannot be
  // created.
  if (room_transition_running()) return;
  if (in_delete) {
    if (button_touched(yes_)) {
      DeleteFile();
      global.file = 0;
      LoadFileSelect(slots);
      handler(5);  // the deleted slot's button is a new game again
      in_delete = in_options = 0;
      handler(2);
      show_list();
    } else if (button_touched(no_)) {
      in_delete = 0;
      handler(3);
      show_options();
    }
  } else if (in_options) {
    if (button_touched(play_)) {
      instance_create<obj_custom_room_transition>(x, y)->destination =
          play_destination(global.intro);
      handler(2);
    } else if (button_touched(delete_)) {
      handler(2);
      in_delete = 1;
      show_prompt();
    } else if (button_touched(back_)) {
      in_options = 0;
      handler(3);
      show_list();
    }
  } else {
    for (int n = 1; n <= 3; ++n)
      if (button_touched(slot_[n - 1])) {
        handler(2);
        // Sets the global state that the "FILE" heading, PLAY and DELETE rely on, so it has to
        // happen before the options open.
        MakeSlotCurrent(slots, n);
        file_select_selection = n - 1;
        in_options = 1;
        file_options_selection = 0;
        show_options();
        break;
      }
  }
  // Clears hidden buttons as well, so a touch handled in this step cannot act again on the level
  // just opened.
  clear_touched({slot_[0], slot_[1], slot_[2], play_, delete_, back_, yes_, no_});
}

void obj_fileselect_menu_mobile::draw_gui() {
  draw_frame_and_picture(file_select_selection + 1);
  if (!in_options) {
    draw_heading("FILE SELECT");
    for (int n = 1; n <= 3; ++n) draw_slot(n, false, false);
  } else {
    draw_heading("FILE " + std::to_string(global.file));
    if (in_delete) {
      // The PLAY button is hidden during the prompt but still exists, and its position places the
      // question above YES and NO.
      const engine::Instance* play = game().find(play_);
      if (play) draw_menu_line(play->x, play->y, "DELETE FILE?", font_color);
    }
  }
  cover_gui(game(), fade_alpha);
  engine::draw_set_color(engine::c_white);
}

}  // namespace gemlash
