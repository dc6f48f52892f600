/*
 * Picks SDL's software or OpenGL renderer and creates it for the window. For "auto",
 * choose_render_path asks for a render node, then for the OpenGL name, and stops at the first
 * answer that rules OpenGL out. By default that name comes through GlProbe: start spawns the
 * program with kGlProbeArg and keeps the read end of a pipe, run_gl_probe is the child's side and
 * prints the name, and answer collects it before the deadline. A probe must be started before it
 * is asked, and one that failed to start answers with an empty string.
 */
#include "platform/sdl/sdl_renderer_choice.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>

extern char** environ;

namespace platform {

namespace {

// Counted from start(), so whatever the parent does before it calls answer() uses up the same
// time.
constexpr int kProbeMillis = 2000;

// The OpenGL renderer string of this machine, or "" when OpenGL does not start.
std::string probe_gl_renderer() {
  // An OpenGL context needs a window, so a hidden one of a single pixel stands in.
  SDL_Window* w = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!w) return {};
  std::string name;
  if (SDL_GLContext ctx = SDL_GL_CreateContext(w)) {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    // Looked up at run time, so the program need not link against OpenGL.
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    // The text belongs to OpenGL, so it is copied before the context is deleted.
    if (const unsigned char* s = get ? get(kGlRenderer) : nullptr)
      name = reinterpret_cast<const char*>(s);
    SDL_GL_DeleteContext(ctx);
  }
  SDL_DestroyWindow(w);
  return name;
}

// Gives -1 when SDL lacks the driver. SDL_CreateRenderer reads -1 as "the first driver that fits
// the flags", so the OpenGL path tests for it first.
int driver_index(const char* name) {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string_view(info.name) == name) return i;
  }
  return -1;
}

}  // namespace

bool has_render_node(const std::string& dri_dir) {
  std::error_code ec;
  // With the error code, a folder that cannot be opened yields an empty walk and not an exception.
  // The test is for a prefix: renderD128 counts, card0 does not.
  for (const auto& e : std::filesystem::directory_iterator(dri_dir, ec))
    if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
}

int run_gl_probe() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
  const std::string name = probe_gl_renderer();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  std::fputs(name.c_str(), stdout);
  // An empty name exits with 1, which answer() treats as no OpenGL.
  return name.empty() ? 1 : 0;
}

namespace {
double now_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void GlProbe::start(const std::string& program) {
  // A second start while a child is pending does nothing, so its pid and pipe are not lost.
  if (started()) return;
  int out[2];
  if (pipe(out) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard output becomes the pipe's write end, and the read end is closed there.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::string arg(kGlProbeArg);
  char* argv[] = {const_cast<char*>(program.c_str()), arg.data(), nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to drop its write end: while it stayed open, read() would not see the end of
  // the pipe after the child exits.
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return;
  }
  pid_ = pid, out_ = out[0];
  deadline_ = now_seconds() + kProbeMillis / 1000.0;
}

std::string GlProbe::answer() {
  if (!started()) return {};
  std::string name;
  pollfd p{out_, POLLIN, 0};
  char buf[256];
  for (;;) {
    // Worked out anew each round, so a child that sends its name in small pieces gets no extra
    // time.
    const int left = static_cast<int>((deadline_ - now_seconds()) * 1000);
    if (left <= 0 || poll(&p, 1, left) <= 0) {
      kill(pid_, SIGKILL);  // too slow: no answer
      name.clear();
      break;
    }
    const ssize_t n = read(out_, buf, sizeof buf);
    if (n <= 0) break;
    // Past the limit the pipe is still drained, so the child does not block on a full one, but
    // nothing more is kept.
    if (name.size() < 1024) name.append(buf, static_cast<std::size_t>(n));
  }
  int status = 0;
  // Collects the child, which would otherwise stay behind as a zombie.
  waitpid(pid_, &status, 0);
  // A name counts only with exit code 0; a killed child fails the first test.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) name.clear();
  close(out_);
  // Marks the probe as not started: the destructor then has nothing to end, and start() may be
  // used again.
  pid_ = out_ = -1;
  return name;
}

GlProbe::~GlProbe() {
  if (!started()) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  close(out_);
}

std::string probe_gl_in_child(const std::string& program) {
  GlProbe probe;
  probe.start(program);
  return probe.answer();
}

bool is_software_gl(std::string_view gl_renderer) {
  std::string s(gl_renderer);
  // tolower is undefined for negative values, hence the unsigned char.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  for (std::string_view cpu : {"llvmpipe", "softpipe", "swrast", "software"})
    if (s.find(cpu) != std::string::npos) return true;
  return false;
}

std::optional<RenderPath> choose_render_path(const std::string& choice, std::string& note,
                                             const MachineFacts& facts) {
  if (choice == "software") {
    note = "renderer: software (asked for)";
    return RenderPath::software;
  }
  if (choice == "opengl") {
    note = "renderer: opengl (asked for)";
    return RenderPath::opengl;
  }
  // An unknown word leaves the note untouched.
  if (choice != "auto") return std::nullopt;
  if (!facts.render_node()) {
    note = "renderer: software (no GPU render node under /dev/dri)";
    return RenderPath::software;
  }
  const std::string gl = facts.gl_renderer();
  if (gl.empty()) {
    note = "renderer: software (no OpenGL)";
    return RenderPath::software;
  }
  if (is_software_gl(gl)) {
    note = "renderer: software (OpenGL runs on the CPU: " + gl + ")";
    return RenderPath::software;
  }
  note = "renderer: opengl (" + gl + ")";
  return RenderPath::opengl;
}

SDL_Renderer* create_window_renderer(SDL_Window* window, RenderPath path, std::string& error) {
  SDL_Renderer* r = nullptr;
  if (path == RenderPath::software) {
    // Present through the window system's own framebuffer, not an OpenGL
    // texture that would bring the CPU rasteriser back.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    r = SDL_CreateRenderer(window, driver_index("software"),
                           SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  } else {
    const int gl = driver_index("opengl");
    // No fallback to software here: the caller gets null and the reason.
    if (gl < 0) {
      error = "this SDL has no OpenGL renderer";
      return nullptr;
    }
    r = SDL_CreateRenderer(window, gl, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!r) error = std::string("cannot create the renderer: ") + SDL_GetError();
  return r;
}

}  // namespace platform
