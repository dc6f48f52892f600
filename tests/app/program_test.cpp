// The gemlash program as a player or a test script runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/fixture.hpp"

namespace {

// The code is the exit status, or -1 when the command did not exit normally; err is all it wrote
// to standard error.
struct Result {
  int code;
  std::string err;
};

Result run(const std::string& args) {
  const std::string dir = testing_support::temp_dir("prog");
  const std::string errfile = dir + "/stderr.txt";
  // The arguments are pasted into a shell command as they are, so one string may carry many
  // options, but a path in it must not hold spaces. Standard output is thrown away.
  const std::string cmd = std::string(GEMLASH_BIN) + " " + args + " >/dev/null 2>" + errfile;
  const int status = std::system(cmd.c_str());
  std::ifstream in(errfile);
  std::stringstream ss;
  ss << in.rdbuf();
  std::filesystem::remove_all(dir);
  // std::system returns a wait status and not an exit code, so it has to be unpacked before tests
  // can compare it with 0, 1 or 2.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ss.str()};
}

std::string write_temp(const std::string& name, const std::string& text) {
  const std::string dir = testing_support::temp_dir("files");
  // The stream is a temporary and closes at the end of the statement, so the text is on disk
  // before the program is told to read it.
  std::ofstream(dir + "/" + name) << text;
  return dir + "/" + name;
}

TEST(Program, AHeadlessRunDumpsTheControllerAndEveryGlobal) {
  const std::string out = testing_support::temp_dir("dump") + "/out.json";
  // The exit code is asserted before the dump is opened, so a failed run shows as such and not as
  // a JSON error.
  ASSERT_EQ(run("--headless --room rm_preload --steps 2 --dump " + out).code, 0);
  std::ifstream in(out);
  const auto d = nlohmann::json::parse(in);
  EXPECT_EQ(d["room"], "rm_title_screen") << "the preload room is left after its first step";
  EXPECT_EQ(d["step"], 2);
  EXPECT_EQ(d["globals"]["oneups"], 5);
  EXPECT_EQ(d["globals"]["save_file_name"], "saves.ini");
  EXPECT_EQ(d["view"]["width"], 384);
  EXPECT_EQ(d["gui"]["height"], 216);
  // The view is 384 wide and 384 x 4 = 1536; five times would take up the full 1920.
  EXPECT_EQ(d["window"]["width"], 1536) << "scale 4 on a 1920 x 1080 display";
  bool controller = false;
  // Searches the list, so the test does not depend on the order of the instances.
  for (const auto& i : d["instances"]) controller = controller || i["kind"] == "obj_global_control";
  EXPECT_TRUE(controller);
  // The ratio is 16 / 9 with six decimals.
  EXPECT_EQ(d["messages"][0], "Device AR: 1.777778");
}

TEST(Program, SetGivesGlobalsTheirValuesOnceTheRoomIsEntered) {
  const std::string out = testing_support::temp_dir("dump") + "/out.json";
  // Two globals are given values and life is not. The 1 for oneups differs from the 5 that a run
  // without --set reports, so a setting that was lost or overwritten would show.
  ASSERT_EQ(
      run("--headless --room rm_playground --steps 1 --set gems=123 --set oneups=1 --dump " + out)
          .code,
      0);
  std::ifstream in(out);
  const auto d = nlohmann::json::parse(in);
  EXPECT_EQ(d["globals"]["gems"], 123);
  EXPECT_EQ(d["globals"]["oneups"], 1);
  EXPECT_EQ(d["globals"]["life"], 5) << "the display set it while the room was built";
}

TEST(Program, BadCommandLinesFailWithOneLineAndCodeTwo) {
  // Each command line is paired with a part of the message it must cause. save_file_name is a real
  // global but holds text, so --set has to refuse it just as it refuses a name that does not
  // exist.
  struct Case {
    std::string args;
    std::string says;
  } cases[] = {
      {"--frobnicate", "unknown option --frobnicate"},
      {"--headless", "--headless needs --room"},
      {"--headless --room rm_nowhere", "unknown room rm_nowhere"},
      {"--headless --room rm_preload --steps many", "--steps takes a whole number"},
      {"--headless --room rm_preload --display 100", "--display takes WIDTHxHEIGHT"},
      {"--steps 5", "need --headless"},
      {"--left-handed", "need --headless"},
      {"--room-log /tmp/rooms.txt", "need --headless"},
      {"--headless --room rm_preload --trace obj_nothing=/tmp/x.jsonl",
       "no kind named obj_nothing"},
      {"--headless --room rm_preload --set gems", "--set takes GLOBAL=NUMBER"},
      {"--headless --room rm_preload --set gems=lots", "--set takes GLOBAL=NUMBER"},
      {"--headless --room rm_preload --set riches=3", "no numeric global named riches"},
      {"--headless --room rm_preload --set save_file_name=3", "no numeric global named"},
  };
  for (const auto& c : cases) {
    const Result r = run(c.args);
    // Code 2 means the program could not accept what it was given. Replays that run but miss an
    // expectation end with 1, as the tests below check.
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << " said: " << r.err;
    // Exactly one newline: the reason alone, with no usage text after it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST(Program, FaultyRoomsAndScriptsNameTheFileAndTheSpot) {
  // The stray brace is on the third line of the text, which is the line the message must give.
  const std::string broken =
      write_temp("rm_broken.tmj", "{\"width\": 2,\n\"height\": 2,\n\"layers\": [ }");
  // This one is valid JSON, so the fault is found later, when the object is read, and is reported
  // by the object's id 5 instead of a line.
  const std::string unknown = write_temp(
      "rm_unknown.tmj",
      R"({"width":4,"height":4,"tilewidth":16,"tileheight":16,"layers":[{"type":"objectgroup","name":"o","objects":[{"id":5,"type":"obj_martian","x":0,"y":0,"point":true}]}]})");
  // The word jump is known, so the message has to pick out the second word of the second line.
  const std::string script = write_temp("bad.input", "10 right\n5 jump sideways\n");
  struct Case {
    std::string args;
    std::string says;
  } cases[] = {
      {"--headless --room " + broken, "rm_broken.tmj:3: not valid JSON"},
      {"--headless --room " + unknown, "rm_unknown.tmj: object 5: unknown kind obj_martian"},
      {"--headless --room rm_preload --input " + script, "bad.input:2: unknown input 'sideways'"},
  };
  for (const auto& c : cases) {
    const Result r = run(c.args);
    // Damaged rooms and scripts count as bad input, with the same code as a bad option.
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

TEST(Program, ReplaysPassOrNameTheFirstExpectationThatFailed) {
  // Five steps are enough to leave the preload room, so it can be expected as visited while the
  // title screen is the current room.
  const std::string good = write_temp("good.replay",
                                      "room rm_preload\nseed 3\ninput\n5 right\nend\n"
                                      "expect room rm_title_screen\nexpect visited rm_preload\n"
                                      "expect global oneups = 5\nexpect exists obj_global_control\n"
                                      "expect message Game AR: 1.777778\n");
  EXPECT_EQ(run("--replay " + good).code, 0);
  const std::string bad =
      write_temp("bad.replay",
                 "room rm_preload\ninput\n2 -\nend\nexpect room rm_title_screen\n"
                 "expect global oneups > 5\nexpect room rm_nope\n");
  const Result r = run("--replay " + bad);
  EXPECT_EQ(r.code, 1);
  // The message repeats the expectation and adds the value found, so a reader need not run the
  // replay again to learn it.
  EXPECT_NE(r.err.find("bad.replay:6: expect global oneups > 5: it is 5"), std::string::npos)
      << r.err;
}

// A replay can start with globals set and look at saves.ini as the run left
// it (tests/replays/intro_marks_the_slot.replay finds a key there).
TEST(Program, ReplaysSetGlobalsAndCheckTheSaveFile) {
  // Both values must survive the two steps that lead from the preload room to the title screen.
  const std::string set = write_temp("set.replay",
                                     "room rm_preload\nset file 3\nset gems 42\ninput\n2 -\n"
                                     "end\nexpect global file = 3\nexpect global gems = 42\n");
  EXPECT_EQ(run("--replay " + set).code, 0);
  // Nothing in these two idle steps writes the key, so the expectation fails with code 1, and the
  // message says that the key is missing, not that its value is wrong.
  const std::string missing = write_temp(
      "missing.replay", "room rm_preload\ninput\n2 -\nend\nexpect saved file1 intro = 1\n");
  const Result none = run("--replay " + missing);
  EXPECT_EQ(none.code, 1);
  EXPECT_NE(none.err.find("saves.ini has no key intro in file1"), std::string::npos) << none.err;
  const std::string bad = write_temp("badset.replay", "room rm_preload\nset file\n");
  const Result b = run("--replay " + bad);
  EXPECT_EQ(b.code, 2);
  EXPECT_NE(b.err.find("badset.replay:2: set takes a global's name and a number"),
            std::string::npos)
      << b.err;
}

TEST(Program, AReplayForBothHandsHoldsOnlyWhenBothRunsDo) {
  // The buttons move with the hand, so only the right-handed run finds jump
  // at 351; the hero runs right either way, the touches being mirrored too.
  const std::string replay = write_temp("hands.replay",
                                        "room rm_playground\ntouch\nhands both\ninput\n"
                                        "40 touch:right\nend\n"
                                        "expect field obj_player x > 120\n"
                                        "expect field obj_virtual_jump x = 351\n");
  // One run of the program plays both hands, and a single failing hand is enough for code 1. The
  // report still states that the right-handed run was ok.
  const Result r = run("--replay " + replay);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("right-handed: ok"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("left-handed: replay failed: " + replay +
                       ":8: expect field obj_virtual_jump x = 351: it is 33"),
            std::string::npos)
      << r.err;
  const std::string bad = write_temp("badhands.replay", "room rm_playground\nhands three\n");
  // Three is no choice of hand, so the replay is refused as unreadable.
  const Result b = run("--replay " + bad);
  EXPECT_EQ(b.code, 2);
  EXPECT_NE(b.err.find("badhands.replay:2: hands takes right, left or both"), std::string::npos)
      << b.err;
}

TEST(Program, TraceWritesOneLinePerStepAndInstance) {
  const std::string out = testing_support::temp_dir("trace") + "/t.jsonl";
  // The kind has one instance in each of these steps, so three steps must give three lines.
  ASSERT_EQ(run("--headless --room rm_preload --steps 3 --trace obj_global_control=" + out).code,
            0);
  std::ifstream in(out);
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) {
    const auto j = nlohmann::json::parse(line);
    // The counter goes up inside the comparison, so this both counts the lines and checks that
    // steps are numbered 1, 2, 3 without gaps.
    EXPECT_EQ(j["step"], ++lines);
    EXPECT_EQ(j["kind"], "obj_global_control");
  }
  // An empty trace would skip the loop and its checks, so the total is tested as well.
  EXPECT_EQ(lines, 3);
}

// A file that cannot be opened reads as empty text, which then fails the caller's comparison.
std::string file_text(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The room log and `expect entered` see every room built, the start room at
// step 0 and a room built again by a restart (the death in the spike pit).
TEST(Program, TheRoomLogAndEnteredCountEveryRoomBuilt) {
  const std::string dir = testing_support::temp_dir("rooms");
  ASSERT_EQ(run("--headless --room rm_preload --steps 3 --room-log " + dir + "/a.txt").code, 0);
  // The start room is logged at step 0, and the first step already leads to the title screen.
  EXPECT_EQ(file_text(dir + "/a.txt"), "0 rm_preload\n1 rm_title_screen\n");

  std::string spike = file_text(GEMLASH_SOURCE_DIR "/tests/replays/playground_spike_pit.replay");
  // Cuts from the first expectation to the end. The + 1 keeps the newline before it, so the lines
  // added below start on a line of their own.
  spike.erase(spike.find("\nexpect ") + 1);  // its own input, run on past the death
  // The 700 steps leave time for the death and the restart, giving two entries of the same room.
  // The zero shows that a room not entered can be expected as such.
  const std::string twice =
      write_temp("twice.replay", spike + "steps 700\nexpect entered rm_playground = 2\n" +
                                     "expect entered rm_title_screen = 0\n");
  ASSERT_EQ(run("--replay " + twice + " --room-log " + dir + "/b.txt").code, 0);
  std::istringstream log(file_text(dir + "/b.txt"));
  std::string room;
  long long step = -1;
  ASSERT_TRUE(log >> step >> room);
  EXPECT_EQ(step, 0);
  EXPECT_EQ(room, "rm_playground");
  ASSERT_TRUE(log >> step >> room) << "the restart is logged";
  EXPECT_GT(step, 0);
  // The restart must fall inside the run, but its exact step is left open, so small changes in the
  // hero's movement do not break the test.
  EXPECT_LT(step, 700);
  EXPECT_EQ(room, "rm_playground");
  // A third read has to fail: two entries and no more.
  EXPECT_FALSE(log >> step >> room);

  // The same run with a count of 1 must fail and report 2, which shows that the count is really
  // compared and not just tested for being above zero.
  const std::string once =
      write_temp("once.replay", spike + "steps 700\nexpect entered rm_playground = 1\n");
  const Result r = run("--replay " + once);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("expect entered rm_playground = 1: the run entered it 2 time(s)"),
            std::string::npos)
      << r.err;
  // Without a comparison the line is refused, even though the room it names is the start room.
  const std::string bad =
      write_temp("badentered.replay", "room rm_preload\nexpect entered rm_preload\n");
  EXPECT_NE(
      run("--replay " + bad).err.find("badentered.replay:2: 'expect entered' needs a comparison"),
      std::string::npos);
}

// `expect defeated` holds only for a kind whose last instance went while its
// room went on: leaving a room by its door removes what is in it, and that is
// no defeat. The lookout, with a potion out of reach in its top corner, left
// by its door; the potion gone in the room, taken by the hero, would pass.
TEST(Program, WhatADoorLeavesBehindIsNotDefeated) {
  const std::string dir = testing_support::temp_dir("leftbehind");
  std::filesystem::create_directories(dir + "/tilesets");
  const std::string rooms = std::string(GEMLASH_SOURCE_DIR) + "/rooms";
  // The tileset is copied to the same place relative to the changed map as it has in the rooms
  // folder.
  std::filesystem::copy_file(rooms + "/tilesets/ts_beach.tsj", dir + "/tilesets/ts_beach.tsj");
  std::ifstream in(rooms + "/rm_lookout.tmj");
  nlohmann::json map = nlohmann::json::parse(in);
  // Adds the potion to the real room's objects, so everything else, the door included, stays as
  // the game has it.
  for (auto& layer : map["layers"])
    if (layer["type"] == "objectgroup")
      layer["objects"].push_back(
          {{"id", 900}, {"type", "obj_potion"}, {"x", 488}, {"y", 8}, {"point", true}});
  std::ofstream(dir + "/rm_left_behind.tmj") << map.dump();
  // Up is let go for ten steps and then given for one, which makes a new press and not a continued
  // hold. Expecting the title screen first makes sure the hero did go through the door; otherwise
  // the potion would still be in the room and the test would prove nothing.
  const std::string replay = write_temp(
      "left_behind.replay",
      "room " + dir +
          "/rm_left_behind.tmj\ninput\n100 right\n50 up\n60 right\n10 -\n1 up\n60 -\nend\n" +
          "expect room rm_title_screen\nexpect defeated obj_potion\n");
  const Result r = run("--replay " + replay);
  EXPECT_EQ(r.code, 1) << r.err;
  // The text stops before the room's name, so the test does not depend on how the program writes
  // it.
  EXPECT_NE(r.err.find("expect defeated obj_potion: it was left behind in "), std::string::npos)
      << r.err;
  // The replay names the room by its full path in this folder, so it can be removed only after the
  // run.
  std::filesystem::remove_all(dir);
}

}  // namespace
