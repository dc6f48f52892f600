#pragma once
// The music manager: one instance for the whole game. At each room start it
// picks the room's track and starts it unless it already plays, so music
// carries on across rooms that share a track; it also plays the victory tune,
// applies the music volume and fades the train layer in the snow world.
#include <string_view>

#include "game/core/object.hpp"

namespace gemlash {

class obj_music : public Object {
  GEM_KIND(obj_music, Object)
 public:
  obj_music();

  // One field per track, each naming its sound asset.
  Sound title, map, cutscene;
  Sound beach, beach_caves, beach_boss;
  Sound forest, forest_caves, forest_boss;
  Sound desert, desert_caves, desert_boss;
  Sound snow, snow_caves, snow_boss, snow_train;
  Sound castle, castle_boss;
  Sound victory;
  // The track of the current room. A room without an entry in the room table
  // keeps the track that plays on, so a volume change there still reaches it.
  Sound music_to_play;
  GEM_FIELDS(title, map, cutscene, beach, beach_caves, beach_boss, forest, forest_caves,
             forest_boss, desert, desert_caves, desert_boss, snow, snow_caves, snow_boss,
             snow_train, castle, castle_boss, victory, music_to_play)

  void create() override;
  void room_start() override;
  // 0 play, 1 pause, 10 victory, 13 train layer out, 14 train layer in,
  // 15 apply the music volume.
  void handler(int n) override;

  engine::Voice track_voice() const { return track_voice_; }
  engine::Voice train_voice() const { return train_voice_; }
  engine::Voice victory_voice() const { return victory_voice_; }

 private:
  bool train_room() const;  // rm_snow_train with the snow track
  engine::Voice track_voice_ = engine::kNoVoice;
  engine::Voice train_voice_ = engine::kNoVoice;
  engine::Voice victory_voice_ = engine::kNoVoice;
};

// The manager's field name of a music asset ("sd_beach_main" -> "beach"), or
// empty when the asset is no track.
std::string_view music_track_field(std::string_view asset);

// Registers the audio kinds and lets the controller create the manager.
void register_audio_kinds();

}  // namespace gemlash
