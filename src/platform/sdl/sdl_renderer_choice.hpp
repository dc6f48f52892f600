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
// driver goes away with it; the window starts the child before SDL, so the
// two start up side by side.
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
// The child that answers: started early, so that it runs while the game
// starts SDL itself, and asked later. Its answer is "" when OpenGL did not
// start there, the child failed, or it took longer than two seconds from its
// start. A child never asked is ended with its probe.
class GlProbe {
 public:
  GlProbe() = default;
  GlProbe(const GlProbe&) = delete;
  GlProbe& operator=(const GlProbe&) = delete;
  ~GlProbe();
  void start(const std::string& program);
  bool started() const { return pid_ > 0; }
  std::string answer();

 private:
  int pid_ = -1, out_ = -1;
  double deadline_ = 0;  // seconds on the steady clock
};

// Starts the child and waits for its answer.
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
