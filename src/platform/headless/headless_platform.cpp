/*
 * Feeds scripted input to the game and records what it presents and which addresses it opens.
 */
#include "platform/headless/headless_platform.hpp"

#include <filesystem>

namespace platform {

HeadlessPlatform::HeadlessPlatform(engine::Size display, std::string data_dir,
                                   std::unique_ptr<engine::Renderer> renderer)
    : display_(display), data_dir_(std::move(data_dir)), renderer_(std::move(renderer)) {
  if (!renderer_) renderer_ = std::make_unique<engine::NullRenderer>();
  // An empty path creates no folder, and a failure to create one is ignored here rather than
  // thrown.
  if (!data_dir_.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(data_dir_, ec);
  }
}

void HeadlessPlatform::poll(engine::InputFrame& frame) {
  if (!frames_.empty()) {
    frame = frames_.front();
    frames_.pop_front();
  } else {
    // Held input stays held; edges come from the previous step, and a notice
    // is never repeated.
    frame = held_;
    // Queued frames also end up in last_, so the first held frame after the queue runs dry gets
    // its edges against the last queued one.
    engine::set_edges(frame, last_);
    frame.suspend_notice = false;
  }
  last_ = frame;
}

void HeadlessPlatform::present(engine::SurfaceId world, engine::SurfaceId gui) {
  world_ = world;
  gui_ = gui;
}

bool HeadlessPlatform::open_url(const std::string& url) {
  if (!engine::is_safe_web_address(url)) return false;
  urls_.push_back(url);
  return true;
}

}  // namespace platform
