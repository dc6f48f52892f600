// Telling OpenGL on a CPU rasteriser from OpenGL on a GPU.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/sdl/sdl_renderer_choice.hpp"
#include "support/fixture.hpp"

namespace {

// The word LLVM alone must not decide: it appears both in the llvmpipe string and in that of a
// real AMD GPU.
TEST(RendererChoice, CpuRasterisersAreRecognised) {
  struct Case {
    const char* gl_renderer;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa X11 swrast", true},
      {"Apple Software Renderer", true},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::is_software_gl(c.gl_renderer), c.software) << c.gl_renderer;
}

// A refused name comes back as nullopt instead of falling back to some path, so the caller can
// tell it from a valid choice.
TEST(RendererChoice, ForcedChoicesSkipTheProbeAndUnknownOnesAreRefused) {
  std::string note;
  EXPECT_EQ(platform::choose_render_path("software", note), platform::RenderPath::software);
  EXPECT_EQ(platform::choose_render_path("opengl", note), platform::RenderPath::opengl);
  EXPECT_EQ(platform::choose_render_path("vulkan", note), std::nullopt);
}

// "auto" asks OpenGL only where a GPU's render node exists, and then only in
// a child process; without an answer it takes the software path.
TEST(RendererChoice, AutoAsksOpenGlOnlyWhereAGpuMayAnswer) {
  // The first case pairs a missing render node with a GPU's name, so consulting OpenGL there would
  // show both in the count and in the chosen path.
  struct Case {
    const char* what;
    bool render_node;
    const char* gl;
    platform::RenderPath want;
    bool asks;
  } cases[] = {
      {"no render node", false, "AMD Radeon RX 6600", platform::RenderPath::software, false},
      {"OpenGL does not start", true, "", platform::RenderPath::software, true},
      {"a CPU rasteriser", true, "llvmpipe (LLVM 15.0.6, 256 bits)", platform::RenderPath::software,
       true},
      {"a GPU", true, "AMD Radeon RX 6600", platform::RenderPath::opengl, true},
  };
  for (const Case& c : cases) {
    int asked = 0;
    platform::MachineFacts facts;
    // The lambdas capture the case and the counter by reference, which holds because they are
    // called within the same pass of the loop.
    facts.render_node = [&] { return c.render_node; };
    facts.gl_renderer = [&] {
      ++asked;
      return std::string(c.gl);
    };
    std::string note;
    EXPECT_EQ(platform::choose_render_path("auto", note, facts), c.want) << c.what;
    // When OpenGL is asked, it is asked exactly once.
    EXPECT_EQ(asked, c.asks ? 1 : 0) << c.what;
    EXPECT_FALSE(note.empty()) << c.what;
  }
}

TEST(RendererChoice, RenderNodesAreFoundByName) {
  // The directory fills up step by step, so the order matters: a missing directory, then a card
  // node alone, then a render node beside it.
  const std::string dir = testing_support::temp_dir("dri");
  EXPECT_FALSE(platform::has_render_node(dir + "/missing"));
  std::ofstream(dir + "/card0");
  EXPECT_FALSE(platform::has_render_node(dir)) << "a card node alone is not for rendering";
  std::ofstream(dir + "/renderD128");
  EXPECT_TRUE(platform::has_render_node(dir));
  std::filesystem::remove_all(dir);
}

// The child's answer is its standard output when it exits cleanly; a failing,
// missing or hanging child gives none.
TEST(RendererChoice, TheChildsAnswerIsTakenOnlyWhenItEndsWell) {
  const std::string dir = testing_support::temp_dir("probe");
  // The stream is a temporary, so the script is written out and closed before chmod and before the
  // probe runs it. A newly created file is not executable, hence the chmod.
  const auto script = [&](const char* name, const char* body) {
    const std::string path = dir + "/" + name;
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    chmod(path.c_str(), 0755);
    return path;
  };
  // The script prints only if its first argument is --probe-gl, so this also checks how the child
  // is called.
  EXPECT_EQ(platform::probe_gl_in_child(script("gpu",
                                               "[ \"$1\" = --probe-gl ] && printf 'AMD "
                                               "Radeon'")),
            "AMD Radeon");
  // The text was printed, but exit status 1 makes the probe discard it.
  EXPECT_EQ(platform::probe_gl_in_child(script("fails", "printf llvmpipe; exit 1")), "");
  // With exec, sleep takes over the shell's process, so no separate grandchild is left to keep the
  // output open. Waiting the full 30 seconds would end in a clean exit and the answer llvmpipe, so
  // an empty result shows that the probe gave up earlier.
  EXPECT_EQ(platform::probe_gl_in_child(script("hangs", "printf llvmpipe; exec sleep 30")), "");
  EXPECT_EQ(platform::probe_gl_in_child(dir + "/missing"), "");
  std::filesystem::remove_all(dir);
}

}  // namespace
