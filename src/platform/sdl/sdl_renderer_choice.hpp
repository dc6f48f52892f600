#pragma once
// Which SDL renderer the window gets. On a machine without a GPU, Mesa's
// OpenGL runs on the CPU and costs about ten times the CPU per frame of SDL's
// software renderer presenting straight to the window, so "auto" takes OpenGL
// only when it runs on real hardware.
#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class RenderPath { software, opengl };

// True when an OpenGL renderer string names a rasteriser that runs on the CPU.
bool is_software_gl(std::string_view gl_renderer);

// Reads "auto", "software" or "opengl". Auto probes OpenGL on a hidden window.
// `note` tells what was chosen and why; nullopt for an unknown choice.
std::optional<RenderPath> choose_render_path(const std::string& choice, std::string& note);

// The window's renderer on that path (null with `error` set).
SDL_Renderer* create_window_renderer(SDL_Window* window, RenderPath path, std::string& error);

}  // namespace platform
