#pragma once
// Where the controller reaches subsystems that are built on top of it: the
// music manager, the hero's camera snap and the debug fade. Each subsystem
// fills in its entry when it registers its kinds; an empty entry does nothing.
#include <functional>

namespace gemlash {

class Object;

struct Hooks {
  std::function<void(Object& controller)> create_music_manager = [](Object&) {};
  std::function<void(Object& controller)> snap_camera_to_hero = [](Object&) {};
};

Hooks& hooks();

}  // namespace gemlash
