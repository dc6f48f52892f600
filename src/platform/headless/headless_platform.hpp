#pragma once
// The headless platform: no window, no audio device. Input comes from a
// script, a fixed display size stands in for the monitor, message boxes and
// debug lines are recorded, and files go to a folder of the caller's choice.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform.hpp"
#include "platform/headless/fake_mixer.hpp"

namespace platform {

class HeadlessPlatform : public engine::Platform {
 public:
  // renderer: where drawing goes (a NullRenderer when none is given).
  HeadlessPlatform(engine::Size display, std::string data_dir,
                   std::unique_ptr<engine::Renderer> renderer = nullptr);

  bool headless() const override { return true; }
  engine::Renderer& renderer() override { return *renderer_; }
  engine::Audio& audio() override { return mixer_; }
  FakeMixer& mixer() { return mixer_; }

  // The input of the coming steps, one frame each (edges as given); when the
  // queue is empty the set_held() input is held, with edges from the step before.
  void queue(const engine::InputFrame& frame) { frames_.push_back(frame); }
  void set_held(const engine::InputFrame& frame) { held_ = frame; }
  void poll(engine::InputFrame& frame) override;
  bool close_requested() const override { return close_; }
  void request_close() { close_ = true; }

  engine::Size display_size() const override { return display_; }
  engine::Size window_size() const override { return window_; }
  int window_x() const override { return wx_; }
  int window_y() const override { return wy_; }
  void set_window_size(int w, int h) override { window_ = {w, h}; }
  void set_window_position(int x, int y) override { wx_ = x, wy_ = y; }
  bool fullscreen() const override { return fullscreen_; }
  void set_fullscreen(bool on) override { fullscreen_ = on; }

  void present(engine::SurfaceId world, engine::SurfaceId gui) override;
  void wait_frame(double) override {}
  engine::SurfaceId presented_world() const { return world_; }
  engine::SurfaceId presented_gui() const { return gui_; }

  void message_box(const std::string& text) override { boxes_.push_back(text); }
  void debug_line(const std::string& text) override { debug_.push_back(text); }
  bool open_url(const std::string& url) override;
  std::string data_dir() const override { return data_dir_; }

  const std::vector<std::string>& message_boxes() const { return boxes_; }
  const std::vector<std::string>& debug_lines() const { return debug_; }
  const std::vector<std::string>& opened_urls() const { return urls_; }

 private:
  engine::Size display_;
  engine::Size window_{384 * 3, 216 * 3};
  int wx_ = 0, wy_ = 0;
  bool fullscreen_ = false;
  bool close_ = false;
  std::string data_dir_;
  std::unique_ptr<engine::Renderer> renderer_;
  FakeMixer mixer_;
  std::deque<engine::InputFrame> frames_;
  engine::InputFrame held_{};
  engine::InputFrame last_{};
  engine::SurfaceId world_ = engine::kNoSurface, gui_ = engine::kNoSurface;
  std::vector<std::string> boxes_, debug_, urls_;
};

}  // namespace platform
