// The save scripts on a game whose data folder starts empty: slots, unlocks,
// deletion, the world map, the ending, the options file and its format.
#include <unistd.h>

#include <set>

#include "engine/ini.hpp"
#include "game/core/obj_global_control.hpp"
#include "game/save/save.hpp"
#include "save_fixture.hpp"

namespace gemlash::test {
namespace {

// Compares field by field with non-fatal checks, so one run shows each field that differs, and the
// trace adds which slot it was.
void expect_slot(const SlotSummary& got, const SlotSummary& want, const std::string& where) {
  SCOPED_TRACE(where);
  EXPECT_EQ(got.gems, want.gems);
  EXPECT_EQ(got.lives, want.lives);
  EXPECT_EQ(got.intro_cutscene, want.intro_cutscene);
  EXPECT_EQ(got.ending_cutscene, want.ending_cutscene);
  EXPECT_EQ(got.forest, want.forest);
  EXPECT_EQ(got.desert, want.desert);
  EXPECT_EQ(got.snow, want.snow);
  EXPECT_EQ(got.castle, want.castle);
}

class Scripts : public SaveTest {
 protected:
  // Makes the slot current and saves it through SaveFile. SaveFile also writes g().ending, which
  // is not a parameter here, so a test that wants an ending in the slot sets it beforehand.
  void save_slot(int file, double gems, double lives, double intro) {
    g().file = file, g().gems = gems, g().oneups = lives, g().intro = intro;
    SaveFile();
  }
  // The slots are filled with -1 first because no test saves that value: a field the loader
  // skipped would then fail the comparison instead of passing by luck.
  FileSelectFields load() {
    FileSelectFields f;
    for (auto& s : f.slot) s = {-1, -1, -1, -1, -1, -1, -1, -1};  // every field must be filled
    LoadFileSelect(f);
    return f;
  }
  // Loads once and compares the three slots from that one read. Slot numbers count from 1 and
  // array indices from 0, so slot 2 is f.slot[1].
  void expect_slots(const SlotSummary& one, const SlotSummary& two, const SlotSummary& three) {
    const FileSelectFields f = load();
    expect_slot(f.slot[0], one, "slot 1");
    expect_slot(f.slot[1], two, "slot 2");
    expect_slot(f.slot[2], three, "slot 3");
  }
};

// What a slot without a section in saves.ini must load as. The fields not named here keep the
// defaults of SlotSummary.
const SlotSummary kNewGame{.gems = 0, .lives = 5};

TEST_F(Scripts, NoFilesReadAsThreeNewGamesAndTheDefaultOptions) {
  expect_slots(kNewGame, kNewGame, kNewGame);

  // Each option first gets a value other than the default expected below, such as scale 4 against
  // 3, so a global that LoadOptions left alone would be noticed.
  g().music_on = 0, g().music_volume = 0.2, g().sfx_on = 0, g().sfx_volume = 0.4;
  g().left_handed = 1, g().fullscreen = 0, g().game_scale = 4;
  LoadOptions();
  EXPECT_EQ(g().music_on, 1);
  EXPECT_EQ(g().music_volume, 1);
  EXPECT_EQ(g().sfx_on, 1);
  EXPECT_EQ(g().sfx_volume, 1);
  EXPECT_EQ(g().left_handed, 0);
  EXPECT_EQ(g().fullscreen, 1);
  EXPECT_EQ(g().game_scale, 3);

  // Slot 1 is current but has no saved section: the beach is open and the other four worlds are
  // locked.
  WorldFlags w;
  g().file = 1;
  LoadWorldMap(w);
  EXPECT_EQ(w.beach_unlocked, 1);
  EXPECT_EQ(w.forest_unlocked + w.desert_unlocked + w.snow_unlocked + w.castle_unlocked, 0);

  EXPECT_TRUE(fs::is_empty(dir_)) << "reading created a file";
}

TEST_F(Scripts, SaveFileWritesTheFourValuesOfTheCurrentSlotOnly) {
  // Set before save_slot, which takes no ending; SaveFile picks it up from the globals as the
  // fourth value.
  g().ending = 1;
  save_slot(2, 42, 7, 1);
  expect_slots(kNewGame, {.gems = 42, .lives = 7, .intro_cutscene = 1, .ending_cutscene = 1},
               kNewGame);
  // The exact text fixes the key order and the number format (42, not 42.0), and shows that no
  // section appears for slots 1 and 3.
  EXPECT_EQ(read_bytes(saves()), "[file2]\ngems = 42\nlives = 7\nintro = 1\nending = 1\n");
}

TEST_F(Scripts, WithoutACurrentSlotNothingTouchesSavesIni) {
  // Slots run from 1 to 3, so these are the numbers next to either end and a negative one. Each is
  // tried without a file, which must not appear, and then with one, which must not change.
  for (int file : {0, 4, -1}) {
    SCOPED_TRACE("file " + std::to_string(file));
    // The round before left a file behind; it has to go, or the check that nothing was created
    // would fail.
    fs::remove(saves());
    g().file = file;
    SaveFile();
    SaveLevelUnlock(1);
    DeleteFile();
    SaveEnding();
    EXPECT_FALSE(fs::exists(saves())) << "created without a slot";

    // The file holds slot 1, so a bad number that fell back to the first slot would change these
    // bytes.
    write_bytes(saves(), "[file1]\ngems = 3\n");
    SaveFile();
    SaveLevelUnlock(2);
    DeleteFile();
    SaveEnding();
    EXPECT_EQ(read_bytes(saves()), "[file1]\ngems = 3\n");
  }
}

TEST_F(Scripts, EachWorldUnlocksItsOwnKeyAndNoOtherWorldWritesAnything) {
  const char* keys[] = {"forest", "desert", "snow", "castle"};
  for (int world = 1; world <= 4; ++world) {
    SCOPED_TRACE("world " + std::to_string(world));
    // Starting without a file leaves just this world's key to be written, which lets the whole
    // text be compared and keeps earlier unlocks out of the flags.
    fs::remove(saves());
    g().file = 3;
    SaveLevelUnlock(world);
    EXPECT_EQ(read_bytes(saves()), std::string("[file3]\n") + keys[world - 1] + " = 1\n");
    WorldFlags w;
    LoadWorldMap(w);
    const double got[] = {w.forest_unlocked, w.desert_unlocked, w.snow_unlocked, w.castle_unlocked};
    // World 3, for example, must set the flag at k = 2, the snow, and leave the other three at 0.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(got[k], k == world - 1 ? 1 : 0) << keys[k];
    EXPECT_EQ(w.beach_unlocked, 1);
  }

  // Slot 3 is still current and its file exists, so the world number is the one reason left for
  // not writing.
  const std::string before = read_bytes(saves());
  for (int world : {0, 5, -1, 100}) SaveLevelUnlock(world);
  EXPECT_EQ(read_bytes(saves()), before);
}

TEST_F(Scripts, AnUnlockSurvivesEveryLaterSave) {
  g().file = 1;
  // The unlock keys share the section with the four values of SaveFile. Three saves follow, with
  // gems 10, 11 and 12: the last number must win and the four keys must remain.
  for (int world = 1; world <= 4; ++world) SaveLevelUnlock(world);
  for (int gems = 10; gems < 13; ++gems) save_slot(1, gems, 4, 1);
  expect_slots({.gems = 12,
                .lives = 4,
                .intro_cutscene = 1,
                .forest = 1,
                .desert = 1,
                .snow = 1,
                .castle = 1},
               kNewGame, kNewGame);
}

TEST_F(Scripts, DeletingSlotTwoLeavesSlotsOneAndThree) {
  // save_slot makes its slot current, so each unlock lands in the slot saved just before it:
  // forest in 1, desert in 2, snow in 3.
  save_slot(1, 11, 1, 1);
  SaveLevelUnlock(1);
  save_slot(2, 22, 2, 1);
  SaveLevelUnlock(2);
  save_slot(3, 33, 3, 1);
  SaveLevelUnlock(3);
  g().file = 2;
  DeleteFile();
  expect_slots({.gems = 11, .lives = 1, .intro_cutscene = 1, .forest = 1}, kNewGame,
               {.gems = 33, .lives = 3, .intro_cutscene = 1, .snow = 1});
  // A section full of default values would also load as a new game, so the text is searched to
  // prove that the section itself is gone.
  EXPECT_EQ(read_bytes(saves()).find("[file2]"), std::string::npos);

  // A slot that is not there: nothing to remove, nothing written.
  const std::string before = read_bytes(saves());
  DeleteFile();
  EXPECT_EQ(read_bytes(saves()), before);
  fs::remove(saves());
  DeleteFile();
  EXPECT_FALSE(fs::exists(saves()));
}

TEST_F(Scripts, LoadWorldMapWithoutASlotLeavesTheMapsStartValues) {
  save_slot(1, 0, 5, 1);  // slot 1 exists with every world still locked
  // save_slot made slot 1 current, so this must come after it. Reading slot 1 by mistake would
  // turn four of the flags to 0.
  g().file = 0;
  WorldFlags w;
  LoadWorldMap(w);
  for (double f :
       {w.beach_unlocked, w.forest_unlocked, w.desert_unlocked, w.snow_unlocked, w.castle_unlocked})
    EXPECT_EQ(f, 1);
}

TEST_F(Scripts, EveryCallReadsTheFileAfresh) {
  write_bytes(saves(), "[file1]\ngems = 5\n");
  EXPECT_EQ(load().slot[0].gems, 5);
  // The file changes behind the game's back; a copy kept from the first load would still answer 5.
  write_bytes(saves(), "[file1]\ngems = 6\n[file3]\ncastle = 1\n");
  EXPECT_EQ(load().slot[0].gems, 6);

  // A write keeps what another hand put in the file since the last call.
  save_slot(2, 1, 1, 1);
  // SaveFile wrote slot 2, yet the castle added to slot 3 by hand is still there, so a save has to
  // start from the file's present contents.
  EXPECT_EQ(load().slot[2].castle, 1);

  write_bytes(options(), "[options.ini]\nscale = 2\n");
  LoadOptions();
  EXPECT_EQ(g().game_scale, 2);
  write_bytes(options(), "[options.ini]\nscale = 4\n");
  LoadOptions();
  EXPECT_EQ(g().game_scale, 4);
}

TEST_F(Scripts, MakingASlotCurrentCopiesItsValuesIntoTheGlobals) {
  FileSelectFields menu;
  menu.slot[1] = {.gems = 17, .lives = 8, .intro_cutscene = 1, .ending_cutscene = 1, .forest = 1};
  // The slot is given by its number, so 2 takes menu.slot[1]. Nothing is read from disk here: the
  // values come from the menu's fields.
  MakeSlotCurrent(menu, 2);
  EXPECT_EQ(g().file, 2);
  EXPECT_EQ(g().gems, 17);
  EXPECT_EQ(g().oneups, 8);
  EXPECT_EQ(g().intro, 1);
  EXPECT_EQ(g().ending, 1);

  // A number outside 1 to 3 must leave the current slot and its values as they are.
  for (int bad : {0, 4, -1}) MakeSlotCurrent(menu, bad);
  EXPECT_EQ(g().file, 2);
  EXPECT_EQ(g().gems, 17);
}

// A finished slot keeps its ending from one run to the next; no other slot
// receives it, in the same run or a later one.
TEST_F(Scripts, TheEndingBelongsToTheSlotThatReachedIt) {
  save_slot(1, 1, 5, 1);
  save_slot(2, 2, 5, 1);
  g().file = 2;
  // Sets the global and writes the slot at once; the load below sees the ending without any
  // SaveFile in between.
  SaveEnding();
  EXPECT_EQ(g().ending, 1);
  FileSelectFields menu = load();
  EXPECT_EQ(menu.slot[1].ending_cutscene, 1) << "written when the last boss falls";
  EXPECT_EQ(menu.slot[0].ending_cutscene, 0);

  // Same run: choosing slot 1 next and saving it does not give it the ending.
  MakeSlotCurrent(menu, 1);
  // The ending of slot 2 must be overwritten by slot 1's 0 here, or the next SaveFile would write
  // it into slot 1.
  EXPECT_EQ(g().ending, 0);
  SaveFile();

  // Next run: the globals start at 0; choosing slot 2 and saving keeps its ending.
  restart();
  menu = load();
  // This has to bring back the ending as 1. With the fresh global still at 0, the SaveFile below
  // would erase it from the slot.
  MakeSlotCurrent(menu, 2);
  EXPECT_EQ(g().ending, 1);
  SaveFile();
  menu = load();
  EXPECT_EQ(menu.slot[0].ending_cutscene, 0);
  EXPECT_EQ(menu.slot[1].ending_cutscene, 1);
  EXPECT_EQ(menu.slot[2].ending_cutscene, 0);
}

TEST_F(Scripts, TheOptionsSectionIsNamedAfterTheFileWithItsSevenKeysInOrder) {
  g().music_on = 0, g().music_volume = 0.3, g().sfx_on = 1, g().sfx_volume = 0.7;
  g().left_handed = 1, g().fullscreen = 0, g().game_scale = 2;
  SaveOptions();
  EXPECT_EQ(read_bytes(options()),
            "[options.ini]\nmusic_toggle = 0\nmusic_volume = 0.3\nsound_toggle = 1\n"
            "sound_volume = 0.7\nleft_handed = 1\nfullscreen = 0\nscale = 2\n");

  // A new run has fresh globals, so the values checked below can come only from the file.
  restart();
  LoadOptions();
  EXPECT_EQ(g().music_on, 0);
  EXPECT_EQ(g().music_volume, 0.3);
  EXPECT_EQ(g().sfx_on, 1);
  EXPECT_EQ(g().sfx_volume, 0.7);
  EXPECT_EQ(g().left_handed, 1);
  EXPECT_EQ(g().fullscreen, 0);
  EXPECT_EQ(g().game_scale, 2);
}

// Every volume a menu can reach, by stepping up from 0 or down from 1 (which
// carries the rounding of repeated tenths), reads back as exactly k / 10.
TEST_F(Scripts, EveryVolumeInTenthsReadsBackExactly) {
  for (int k = 0; k <= 10; ++k) {
    // Three steps up give 0.30000000000000004, ten steps up 0.9999999999999999, and ten steps down
    // about 1.4e-16 instead of 0. These must be written as 0.3, 1 and 0.
    double up = 0, down = 1;
    for (int i = 0; i < k; ++i) up += 0.1;
    for (int i = k; i < 10; ++i) down -= 0.1;
    for (double v : {k / 10.0, up, down}) {
      SCOPED_TRACE("tenths " + std::to_string(k) + ", held as " + std::to_string(v));
      g().music_volume = v, g().sfx_volume = v;
      SaveOptions();
      const std::string text = k == 10 ? "1" : k == 0 ? "0" : "0." + std::to_string(k);
      // The line breaks on both sides make the match cover the whole line, so 0.3 does not match a
      // longer number that begins the same way.
      EXPECT_NE(read_bytes(options()).find("\nmusic_volume = " + text + "\n"), std::string::npos);
      // No volume tested is -1, so a value that was not loaded again cannot pass.
      g().music_volume = g().sfx_volume = -1;
      LoadOptions();
      EXPECT_EQ(g().music_volume, k / 10.0);
      EXPECT_EQ(g().sfx_volume, k / 10.0);
    }
  }
}

TEST_F(Scripts, SlotNumbersReadBackExactly) {
  for (double v : {0.0, 1.0, 9.0, 10.0, 42.0, 98.0, 99.0}) {
    save_slot(1, v, v, 1);
    const FileSelectFields f = load();
    EXPECT_EQ(f.slot[0].gems, v);
    EXPECT_EQ(f.slot[0].lives, v);
  }
}

// The loaders' fields appear under their own names, each bound to its own slot.
TEST_F(Scripts, CallerFieldsAreListedUnderTheirNames) {
  // Records the address beside the name, so the comparison proves which variable a name is bound
  // to, even where two hold equal values. The loaders' fields are all doubles; a visit of another
  // type is a failure.
  struct Recorder : engine::FieldVisitor {
    std::vector<std::pair<std::string, double*>> seen;
    void visit(std::string_view n, double& v) override { seen.emplace_back(n, &v); }
    void visit(std::string_view, int&) override { ADD_FAILURE(); }
    void visit(std::string_view, bool&) override { ADD_FAILURE(); }
    void visit(std::string_view, std::string&) override { ADD_FAILURE(); }
    void visit(std::string_view, engine::Sprite&) override { ADD_FAILURE(); }
    void visit(std::string_view, engine::Sound&) override { ADD_FAILURE(); }
    void visit(std::string_view, engine::InstanceId&) override { ADD_FAILURE(); }
  };
  FileSelectFields menu;
  Recorder r;
  menu.list_fields(r);
  std::vector<std::pair<std::string, double*>> want;
  for (int n = 0; n < 3; ++n) {
    SlotSummary& s = menu.slot[n];
    const std::string p = "file_" + std::to_string(n + 1) + "_";
    want.insert(want.end(), {{p + "gems", &s.gems},
                             {p + "lives", &s.lives},
                             {p + "intro_cutscene", &s.intro_cutscene},
                             {p + "ending_cutscene", &s.ending_cutscene},
                             {p + "forest", &s.forest},
                             {p + "desert", &s.desert},
                             {p + "snow", &s.snow},
                             {p + "castle", &s.castle}});
  }
  // Compares the order as well as the names and addresses.
  EXPECT_EQ(r.seen, want);

  WorldFlags w;
  Recorder m;
  w.list_fields(m);
  const std::vector<std::pair<std::string, double*>> flags = {
      {"beach_unlocked", &w.beach_unlocked},
      {"forest_unlocked", &w.forest_unlocked},
      {"desert_unlocked", &w.desert_unlocked},
      {"snow_unlocked", &w.snow_unlocked},
      {"castle_unlocked", &w.castle_unlocked}};
  EXPECT_EQ(m.seen, flags);
}

// The controller loads the options when the game starts and saves the slot
// when it ends.
TEST_F(Scripts, TheControllerLoadsOptionsAtStartAndSavesTheSlotAtTheEnd) {
  write_bytes(options(), "[options.ini]\nscale = 2\nmusic_volume = 0.4\n");
  engine::RoomDef room;
  room.name = "rm_start";
  room.order = 0;
  engine::InstanceDef controller;
  controller.kind = "obj_global_control";
  room.instances.push_back(controller);
  // The game goes before the room library is replaced, in the same order as restart(), because it
  // was made with that library.
  game_.reset();
  rooms_ = engine::RoomLibrary{};
  rooms_.add(room);
  game_ = make_game(platform_, rooms_, {});
  ASSERT_TRUE(game_->start(0)) << game_->error();
  EXPECT_EQ(g().game_scale, 2);
  EXPECT_EQ(g().music_volume, 0.4);

  // No test code calls SaveFile after this, so the 12 gems can reach slot 3 only through the
  // controller.
  g().file = 3, g().gems = 12;
  game_->end_game();
  game_->step();
  ASSERT_TRUE(game_->ended());
  EXPECT_EQ(load().slot[2].gems, 12);
}

// Without a data folder, or with a file name that is not a plain name,
// nothing is read or written anywhere: not in the working directory, not
// beside the data folder.
TEST(SaveFolder, NothingIsWrittenOutsideTheDataFolder) {
  const fs::path work = make_temp_dir();
  const fs::path data = work / "data";
  const fs::path old_cwd = fs::current_path();
  // A relative path, such as a bare saves.ini with no data folder, would now land inside the
  // folder that is searched below.
  fs::current_path(work);
  struct Case {
    std::string data_dir, name;
  } cases[] = {
      {"", "saves.ini"},
      {data.string(), "../saves.ini"},
      {data.string(), "sub/saves.ini"},
      {data.string(), ".."},
      {data.string(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("data dir '" + c.data_dir + "', name '" + c.name + "'");
    platform::HeadlessPlatform plat({1920, 1080}, c.data_dir);
    engine::RoomLibrary rooms;
    // Made anew for each case; the file names are set afterwards, on the globals that belong to
    // this game.
    auto game = make_game(plat, rooms, {});
    Globals& g = global_state();
    g.save_file_name = g.options_file_name = c.name;
    g.file = 1;
    SaveFile();
    SaveLevelUnlock(1);
    SaveEnding();
    SaveOptions();
    std::set<fs::path> found;
    for (const auto& e : fs::recursive_directory_iterator(work)) found.insert(e.path());
    // The data folder itself may exist, but nothing in it or beside it. The last path is printed
    // only on failure, when the set cannot be empty.
    EXPECT_TRUE(found.empty() || found == std::set<fs::path>{data}) << *found.rbegin();
  }
  // The working directory belongs to the whole process, so it is put back for later tests, and
  // before the folder it points to is removed.
  fs::current_path(old_cwd);
  fs::remove_all(work);
}

}  // namespace
}  // namespace gemlash::test
