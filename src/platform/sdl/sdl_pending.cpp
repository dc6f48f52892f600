// Placeholder until the SDL window, renderer and mixer land.
#include "platform/sdl/sdl_platform.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace platform {

// Null tells the caller that there is no renderer to draw with.
std::unique_ptr<engine::Renderer> make_offscreen_renderer() { return nullptr; }
bool compose_frame(engine::Renderer&, engine::SurfaceId, engine::SurfaceId, engine::Image&) { return false; }

// Holds the objects that error() and renderer() return by reference, so those references stay
// valid as long as the platform lives.
struct SdlPlatform::Impl {
  std::string error = "the SDL window is not built yet";
  engine::NullRenderer r;
};
SdlPlatform::SdlPlatform(const SdlOptions&) : impl_(std::make_unique<Impl>()) {}
// Defined after Impl because unique_ptr needs the complete type to delete it.
SdlPlatform::~SdlPlatform() = default;
bool SdlPlatform::ok() const { return false; }
const std::string& SdlPlatform::error() const { return impl_->error; }
engine::Renderer& SdlPlatform::renderer() { return impl_->r; }
// There is no Audio object to refer to, so this throws; callers must check ok() before asking for
// audio.
engine::Audio& SdlPlatform::audio() { throw std::logic_error("no audio"); }
// Leaves the caller's frame as it was.
void SdlPlatform::poll(engine::InputFrame&) {}
// Paired with ok() being false, this ends a loop that runs until closing is requested.
bool SdlPlatform::close_requested() const { return true; }
bool SdlPlatform::suspended() const { return false; }
engine::Size SdlPlatform::display_size() const { return {}; }
engine::Size SdlPlatform::window_size() const { return {}; }
int SdlPlatform::window_x() const { return 0; }
int SdlPlatform::window_y() const { return 0; }
void SdlPlatform::set_window_size(int, int) {}
void SdlPlatform::set_window_position(int, int) {}
bool SdlPlatform::fullscreen() const { return false; }
void SdlPlatform::set_fullscreen(bool) {}
void SdlPlatform::present(engine::SurfaceId, engine::SurfaceId) {}
void SdlPlatform::wait_frame(double) {}
void SdlPlatform::message_box(const std::string&) {}
void SdlPlatform::debug_line(const std::string&) {}
bool SdlPlatform::open_url(const std::string&) { return false; }
std::string SdlPlatform::data_dir() const { return {}; }

}  // namespace platform
