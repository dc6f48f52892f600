#pragma once
// Which SDL renderer the window gets. On a machine without a GPU, Mesa's
// OpenGL runs on the CPU and costs about ten times the CPU per frame of SDL's
// software renderer presenting straight to the window, so "auto" takes OpenGL
// only when it runs on real hardware.
//
// Asking OpenGL for its renderer's name loads the driver, and Mesa's CPU
// rasteriser then keeps some thirty threads and 55 MB for the rest of the
// process. So "auto" first looks for a GPU's render node (/dev/dri/renderD*):
// without one the answer is software at no cost; with one, the question goes
// to a short-lived child process (this program run with kGlProbeArg), whose
// driver goes away with it.
#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class RenderPath { software, opengl };

// True when an OpenGL renderer string names a rasteriser that runs on the CPU.
bool is_software_gl(std::string_view gl_renderer);

// True when the folder holds a GPU render node (renderD*).
bool has_render_node(const std::string& dri_dir = "/dev/dri");

// The program run with this one argument prints this machine's OpenGL renderer
// string on its standard output and exits (run_gl_probe).
inline constexpr std::string_view kGlProbeArg = "--probe-gl";
int run_gl_probe();
// Runs `program` with kGlProbeArg and reads its answer; "" when OpenGL did not
// start there, the child failed or took longer than two seconds.
std::string probe_gl_in_child(const std::string& program);

// What "auto" asks about the machine (tests give their own answers).
struct MachineFacts {
  std::function<bool()> render_node = [] { return has_render_node(); };
  std::function<std::string()> gl_renderer = [] { return probe_gl_in_child("/proc/self/exe"); };
};

// Reads "auto", "software" or "opengl". `note` tells what was chosen and why;
// nullopt for an unknown choice.
std::optional<RenderPath> choose_render_path(const std::string& choice, std::string& note,
                                             const MachineFacts& facts = {});

// The window's renderer on that path (null with `error` set).
SDL_Renderer* create_window_renderer(SDL_Window* window, RenderPath path, std::string& error);

}  // namespace platform
