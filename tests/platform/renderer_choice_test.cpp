// Telling OpenGL on a CPU rasteriser from OpenGL on a GPU.
#include <gtest/gtest.h>

#include "platform/sdl/sdl_renderer_choice.hpp"

namespace {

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

TEST(RendererChoice, ForcedChoicesSkipTheProbeAndUnknownOnesAreRefused) {
  std::string note;
  EXPECT_EQ(platform::choose_render_path("software", note), platform::RenderPath::software);
  EXPECT_EQ(platform::choose_render_path("opengl", note), platform::RenderPath::opengl);
  EXPECT_EQ(platform::choose_render_path("vulkan", note), std::nullopt);
}

}  // namespace
