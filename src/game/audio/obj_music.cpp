/*
 * Keeps one looping track going across rooms and carries out numbered commands on it. create()
 * turns the names in kTrackList into sound handles, room_start() looks the current room up in
 * kRoomTracks and stores the choice in music_to_play, and handler() plays, pauses, fades or
 * replaces it through the stored voices. create() has to run before the first room_start(), since
 * the room table points at fields that are empty until then, and command 0 has to open a voice
 * before the others can act on it.
 */
#include "game/audio/obj_music.hpp"

#include <cstdio>
#include <string>

#include "game/audio/obj_sound_effect.hpp"
#include "game/audio/sound_list.hpp"

namespace gemlash {

namespace {

constexpr int kTrackPriority = 100;  // the room's track and the victory tune
constexpr int kTrainPriority = 10;
constexpr int kTrainOutMs = 300;
constexpr int kTrainInMs = 1000;
constexpr std::string_view kTrainRoom = "rm_snow_train";

// The rooms in which the music may change. Every other room plays on.
struct RoomTrack {
  std::string_view room;
  Sound obj_music::*track;
};

// Each row holds a pointer to a member instead of a sound, because the handles exist only once
// create() has filled the manager's fields. Going from rm_beach_1 to rm_beach_7 leads to the same
// field and leaves the music alone, while rm_beach_5 leads to beach_caves and switches it.
const RoomTrack kRoomTracks[] = {
    {"rm_title_screen", &obj_music::title},
    {"rm_map", &obj_music::map},
    {"rm_intro_cinematic", &obj_music::cutscene},
    {"rm_ending_cinematic", &obj_music::cutscene},
    {"rm_beach_1", &obj_music::beach},
    {"rm_beach_7", &obj_music::beach},
    {"rm_beach_11", &obj_music::beach},
    {"rm_beach_5", &obj_music::beach_caves},
    {"rm_beach_8", &obj_music::beach_caves},
    {"rm_beach_12", &obj_music::beach_caves},
    {"rm_beach_boss", &obj_music::beach_boss},
    {"rm_forest_1", &obj_music::forest},
    {"rm_forest_2", &obj_music::forest},
    {"rm_forest_3", &obj_music::forest},
    {"rm_forest_4", &obj_music::forest},
    {"rm_forest_5", &obj_music::forest},
    {"rm_forest_6", &obj_music::forest},
    {"rm_forest_7", &obj_music::forest},
    {"rm_forest_12", &obj_music::forest},
    {"rm_forest_24", &obj_music::forest},
    {"rm_forest_27", &obj_music::forest},
    {"rm_forest_cave_8", &obj_music::forest_caves},
    {"rm_forest_cave_9", &obj_music::forest_caves},
    {"rm_forest_cave_10", &obj_music::forest_caves},
    {"rm_forest_cave_31", &obj_music::forest_caves},
    {"rm_forest_boss", &obj_music::forest_boss},
    {"rm_desert_1", &obj_music::desert},
    {"rm_desert_11", &obj_music::desert},
    {"rm_desert_cave_8", &obj_music::desert_caves},
    {"rm_desert_boss", &obj_music::desert_boss},
    {"rm_snow_1", &obj_music::snow},
    {"rm_snow_train", &obj_music::snow},
    {"rm_snow_cave_1", &obj_music::snow_caves},
    {"rm_snow_boss", &obj_music::snow_boss},
    {"rm_castle_1", &obj_music::castle},
    {"rm_castle_boss", &obj_music::castle_boss},
};

const RoomTrack* room_entry(std::string_view room) {
  for (const RoomTrack& r : kRoomTracks)
    if (r.room == room) return &r;
  return nullptr;
}

// The %g format drops trailing zeros, so 0.5 gives "0.5" and 1 gives "1".
std::string volume_text(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Fills each track field with its asset from the sound list.
class TrackFiller : public engine::FieldVisitor {
 public:
  // Matches by the field's spelled name; a field without an entry in kTrackList, such as
  // music_to_play, keeps its value.
  void visit(std::string_view name, Sound& v) override {
    for (const TrackEntry& t : kTrackList)
      if (t.field == name) v = engine::sound(t.asset);
  }
  void visit(std::string_view, double&) override {}
  void visit(std::string_view, int&) override {}
  void visit(std::string_view, bool&) override {}
  void visit(std::string_view, std::string&) override {}
  void visit(std::string_view, engine::Sprite&) override {}
  void visit(std::string_view, engine::InstanceId&) override {}
};

}  // namespace

obj_music::obj_music() { persistent = true; }

void obj_music::create() {
  TrackFiller fill;
  visit_fields(fill);
}

// The test for an empty music_to_play is needed because two unset handles are both -1 and would
// compare equal.
bool obj_music::train_room() const {
  return game().room_name() == kTrainRoom && music_to_play && music_to_play == snow;
}

void obj_music::room_start() {
  const RoomTrack* entry = room_entry(game().room_name());
  if (!entry) return;  // nothing starts or stops: the last listed room's track plays on
  music_to_play = this->*(entry->track);
  if (!music_to_play) return;
  engine::Audio& audio = game().audio();
  if (!audio.is_playing(music_to_play)) {  // a paused track counts as playing
    // This has to come first, as stopping everything after handler(0) would cut the new track too.
    audio.stop_all();
    handler(0);
  }
  // With music off the track is still started and then paused, so the next room that shares it
  // finds it already there.
  if (global.music_on == 0) handler(1);
}

void obj_music::handler(int n) {
  engine::Audio& audio = game().audio();
  switch (n) {
    case 0:  // play the room's track (and, in the train room, the silent layer)
      if (!music_to_play) return;
      track_voice_ = audio.play(music_to_play, kTrackPriority, true);
      audio.set_gain(track_voice_, global.music_volume, 0);
      if (train_room()) {
        train_voice_ = audio.play(snow_train, kTrainPriority, true);
        // At gain 0 the layer runs along unheard, so command 14 only has to raise its gain, over
        // 1000 ms.
        audio.set_gain(train_voice_, 0, 0);
      }
      break;
    case 1:  // pause
      if (!music_to_play) return;
      audio.pause(track_voice_);
      if (train_room()) audio.pause(train_voice_);
      break;
    case 10:  // victory: the track stops, the tune plays once in every case
      if (music_to_play) {
        // music_to_play keeps its value, but its voice is gone, so the next listed room starts its
        // track afresh even if it is the same one.
        audio.stop(track_voice_);
        if (train_room()) audio.stop(train_voice_);
      }
      victory_voice_ = audio.play(victory, kTrackPriority, false);
      audio.set_gain(victory_voice_, global.music_volume, 0);
      break;
    case 13:  // train layer out
      if (train_room()) audio.set_gain(train_voice_, 0, kTrainOutMs);
      break;
    case 14:  // train layer in
      if (train_room()) audio.set_gain(train_voice_, global.music_volume, kTrainInMs);
      break;
    case 15:  // apply the music volume
      if (music_to_play) {
        audio.set_gain(track_voice_, global.music_volume, 0);
        if (train_room()) audio.set_gain(train_voice_, global.music_volume, 0);
      }
      game().debug_message("new music volume: " + volume_text(global.music_volume));
      break;
    default:
      break;
  }
}

// The reverse of TrackFiller's lookup. The result points into the table's string literals and so
// stays valid for the whole run; an effect such as sd_jump gives an empty view.
std::string_view music_track_field(std::string_view asset) {
  for (const TrackEntry& t : kTrackList)
    if (t.asset == asset) return t.field;
  return {};
}

void register_audio_kinds() {
  auto& k = engine::Kinds::registry();
  k.add<obj_sound_effect>();
  k.add<obj_music>();
}

}  // namespace gemlash
