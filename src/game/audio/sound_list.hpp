/*
 * Holds two constant tables that are searched by text and contain no logic. kTrackList serves
 * obj_music in both directions: TrackFiller goes from field to asset when the manager is created,
 * and music_track_field() goes from asset to field. Effects are started by asset name where they
 * happen, for example sd_puff in the small jellyfish, so renaming one here means renaming it at
 * those places as well. Spelling has to agree exactly, since the compiler checks none of these
 * names against each other.
 */
#pragma once
// Every sound of the game, in one place: each effect's asset name and what it
// is for (source assets/sounds/<name>.sfx), and each music track's field of the
// music manager and its asset (source assets/music/<asset>.score). A test keeps
// these lists, the rendered assets and the names played in the code in step.
#include <array>
#include <string_view>

namespace gemlash {

// The views point at string literals, which live as long as the program, so entries can be copied
// and kept without owning any text.
struct SoundEntry {
  // The name as it is given to engine::sound(). Object::StopSound() compares the resulting
  // handles, so effects that have to be stopped separately need separate names.
  std::string_view name;
  // Plain description for people; one sound may serve several events, as sd_anchor does, so check
  // it before changing a sound for one of them.
  std::string_view role;
};

// The array's length is deduced from the entries, so a new line needs no count to be changed. Each
// entry spells out SoundEntry because the deduction needs typed elements; a bare pair of braces
// would not compile. Being inline, the table is one object shared by all the sources that include
// it.
inline constexpr std::array kSoundList = {
    // The hero
    SoundEntry{"sd_jump", "the hero's jump"},
    SoundEntry{"sd_land", "the hero lands"},
    SoundEntry{"sd_whip", "the whip swing, once per swing"},
    SoundEntry{"sd_swim", "a swim stroke"},
    SoundEntry{"sd_fly", "gliding, repeated while the fly sprite shows"},
    SoundEntry{"sd_player_hurt", "the hero-hurt sound"},
    SoundEntry{"sd_player_die2", "the hero's death, frames 4 to 5 of the dying animation"},
    SoundEntry{"sd_player_intro", "the intro pose at a world's first room"},
    SoundEntry{"sd_door", "entering a door"},
    SoundEntry{"sd_shock", "the hero is shocked by an electric enemy"},
    SoundEntry{"sd_anchor", "the whip catches an anchor; also a miner helmet's clank"},
    // Enemies, shared
    SoundEntry{"sd_hit", "an enemy or boss is whipped"},
    SoundEntry{"sd_stomp", "an enemy is stomped"},
    SoundEntry{"sd_kick", "a stunned enemy is kicked"},
    SoundEntry{"sd_knock_out", "an enemy is knocked out"},
    SoundEntry{"sd_puff", "a defeated enemy's puff"},
    SoundEntry{"sd_splash", "a splash in water"},
    // Enemies, by family
    SoundEntry{"sd_electro_attack", "the electro's discharge and the sea-weed's sting"},
    SoundEntry{"sd_spiky_roll_into_shell", "the spiky curls up"},
    SoundEntry{"sd_spiky_roll", "the spiky rolls"},
    SoundEntry{"sd_spiky_break", "the spiky brakes"},
    SoundEntry{"sd_spiky_shell_hit", "the whip bounces off a spiky's shell"},
    SoundEntry{"sd_spiky_squash", "a small spiky is rolled over by the spiko"},
    SoundEntry{"sd_frog_spit", "the fire frog spits"},
    SoundEntry{"sd_furry_jump", "a furry leaps"},
    SoundEntry{"sd_spit", "the sea anemone spits"},
    SoundEntry{"sd_tiki_shoot", "a tiki statue's flame"},
    SoundEntry{"sd_coconut_throw", "the tiki minion throws its boomerang"},
    SoundEntry{"sd_boomerang_crash", "the boomerang hits a wall"},
    SoundEntry{"sd_blowfish_inflate", "the blowfish puffs up"},
    SoundEntry{"sd_cactus_attack", "a fan of spikes (cactus, blowfish)"},
    SoundEntry{"sd_tiki_flame", "a fire vent erupts"},
    SoundEntry{"sd_bandido_explosion", "a fire bottle or a missile explodes"},
    SoundEntry{"sd_miner_swing_chain", "the miner swings its chain"},
    SoundEntry{"sd_desert_plant_spit", "the desert plant spits a seed"},
    SoundEntry{"sd_snake_hop", "a desert snake hops"},
    SoundEntry{"sd_plane", "a plane flies in"},
    SoundEntry{"sd_bomb_falling", "a bomb falls"},
    SoundEntry{"sd_plane_bomb_explode", "a bomb explodes"},
    SoundEntry{"sd_windhead_shoot", "the wind-up toy tosses its ball"},
    SoundEntry{"sd_missile_launch", "a missile minion fires"},
    SoundEntry{"sd_axe", "an axe is thrown"},
    SoundEntry{"sd_bat", "a bat spots the hero"},
    SoundEntry{"sd_sword_minion", "a sword leaper jumps"},
    SoundEntry{"sd_sword_land", "a sword leaper lands"},
    SoundEntry{"sd_skeleton_crush", "a skeleton collapses"},
    // Level objects
    SoundEntry{"sd_spikeball_crush", "a castle crusher lands"},
    SoundEntry{"sd_fireball_up", "a fireball leaps up"},
    // Bosses
    SoundEntry{"sd_spiko_health_bar_filling_up", "a boss health bar fills"},
    SoundEntry{"sd_die", "a boss's death"},
    SoundEntry{"sd_bubbles", "the jellyfish boss blows a bubble"},
    SoundEntry{"sd_electrify", "the jellyfish boss electrifies"},
    SoundEntry{"sd_spawn", "the jellyfish boss summons its young"},
    SoundEntry{"sd_spiko_roll_into_shell", "the spiko curls up"},
    SoundEntry{"sd_spiko_roll", "the spiko rolls"},
    SoundEntry{"sd_spiko_shell_hit", "the whip bounces off the spiko's shell"},
    SoundEntry{"sd_spiko_spit", "the spiko spits a fireball"},
    SoundEntry{"sd_spiko_wall_crash", "the spiko crashes into a wall"},
    SoundEntry{"sd_block", "a boss blocks the whip (cactus boss, Jack's box)"},
    SoundEntry{"sd_punch", "a boss punches"},
    SoundEntry{"sd_punch_hit", "a punch lands"},
    SoundEntry{"sd_cactus_pound", "the cactus boss pounds; a rock block breaks"},
    SoundEntry{"sd_smash", "the cactus boss smashes"},
    SoundEntry{"sd_appear", "Jack pops out"},
    SoundEntry{"sd_hide", "Jack shuts itself in"},
    SoundEntry{"sd_cannon_appear", "Jack's cannon comes out"},
    SoundEntry{"sd_cannon_shoot", "Jack's cannon fires"},
    SoundEntry{"sd_cannon_hide", "Jack's cannon goes in"},
    SoundEntry{"sd_thunder", "the mage's lightning"},
    SoundEntry{"sd_shoot", "the mage's fireball"},
    SoundEntry{"sd_summon", "the mage raises skeletons"},
    SoundEntry{"sd_teleport", "the mage teleports"},
    SoundEntry{"sd_shield", "the mage's shield"},
    SoundEntry{"sd_shield_end", "the mage's shield ends"},
    // Pickups
    SoundEntry{"sd_gem", "a small gem"},
    SoundEntry{"sd_big_gem", "a big gem"},
    SoundEntry{"sd_oneup", "an extra life"},
    SoundEntry{"sd_potion", "a potion"},
    // Menus
    SoundEntry{"sd_ui_select", "a menu's select sound"},
    SoundEntry{"sd_ui_back", "a menu's back sound"},
    SoundEntry{"sd_ui_move_selection", "a menu's move sound"},
    SoundEntry{"sd_ui_start", "the title screen's start sound"},
    SoundEntry{"sd_pause", "the game pauses"},
    SoundEntry{"sd_resume", "the game resumes"},
};

// Links a member of the music manager to its asset by name, as C++ offers no way to look a member
// up from text.
struct TrackEntry {
  // Has to equal the member's name as listed in GEM_FIELDS of obj_music. With a misspelled name
  // the filler finds no match, the handle stays at -1, and a room that picks this track starts
  // nothing.
  std::string_view field;  // of obj_music
  // It cannot be derived from the field: title becomes sd_title, but beach becomes sd_beach_main,
  // which is why both are written out.
  std::string_view asset;
};

// The order is free, but both columns have to be unique: with a field listed twice the filler
// keeps the last asset, while music_track_field() returns the first match for a repeated asset. A
// new room track needs a Sound member, its name in GEM_FIELDS, an entry here and a row in
// kRoomTracks. snow_train and victory have no such row, because handler 0 and handler 10 of the
// manager start them directly.
inline constexpr std::array kTrackList = {
    TrackEntry{"title", "sd_title"},
    TrackEntry{"map", "sd_map"},
    TrackEntry{"cutscene", "sd_cutscene"},
    TrackEntry{"beach", "sd_beach_main"},
    TrackEntry{"beach_caves", "sd_beach_caves"},
    TrackEntry{"beach_boss", "sd_beach_boss"},
    TrackEntry{"forest", "sd_forest_main"},
    TrackEntry{"forest_caves", "sd_forest_caves"},
    TrackEntry{"forest_boss", "sd_forest_boss"},
    TrackEntry{"desert", "sd_desert_main"},
    TrackEntry{"desert_caves", "sd_desert_caves"},
    TrackEntry{"desert_boss", "sd_desert_boss"},
    TrackEntry{"snow", "sd_snow_main"},
    TrackEntry{"snow_caves", "sd_snow_caves"},
    TrackEntry{"snow_boss", "sd_snow_boss"},
    TrackEntry{"snow_train", "sd_snow_train"},  // the layer under snow in the train room
    TrackEntry{"castle", "sd_castle_main"},
    TrackEntry{"castle_boss", "sd_castle_boss"},
    TrackEntry{"victory", "sd_victory"},  // not looped
};

}  // namespace gemlash
