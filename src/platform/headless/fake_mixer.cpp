#include "platform/headless/fake_mixer.hpp"

#include <algorithm>

#include "engine/assets.hpp"

namespace platform {

using engine::Voice;

engine::Voice FakeMixer::play(engine::Sound s, int priority, bool loop) {
  if (!s) return engine::kNoVoice;
  const auto& data = engine::Assets::get().sound_data(s);
  // Music streams have their own channels and never compete with effects;
  // like the real mixer's two, a third track takes the place of the least
  // important (then the oldest) one, so music is never refused.
  if (data.music && static_cast<int>(voices_.size()) - playing_count() >= kMusicChannels) {
    auto victim = voices_.end();
    for (auto it = voices_.begin(); it != voices_.end(); ++it)
      if (engine::Assets::get().sound_data(it->second.sound).music &&
          (victim == voices_.end() || it->second.priority < victim->second.priority))
        victim = it;
    voices_.erase(victim);
  }
  if (!data.music && playing_count() >= channels_) {
    auto victim = voices_.end();
    for (auto it = voices_.begin(); it != voices_.end(); ++it) {
      if (engine::Assets::get().sound_data(it->second.sound).music) continue;
      if (it->second.priority < priority &&
          (victim == voices_.end() || it->second.priority < victim->second.priority))
        victim = it;
    }
    if (victim == voices_.end()) return engine::kNoVoice;
    voices_.erase(victim);
  }
  VoiceState v;
  v.sound = s;
  v.priority = priority;
  v.loop = loop;
  v.length_ms = data.seconds * 1000.0;
  const Voice id = next_++;
  voices_[id] = v;
  started_.push_back(data.name);
  return id;
}

void FakeMixer::stop(Voice v) { voices_.erase(v); }
void FakeMixer::stop_all() { voices_.clear(); }

void FakeMixer::pause(Voice v) {
  auto it = voices_.find(v);
  if (it != voices_.end()) it->second.paused = true;
}

void FakeMixer::resume(Voice v) {
  auto it = voices_.find(v);
  if (it != voices_.end()) it->second.paused = false;
}

bool FakeMixer::is_playing(Voice v) const { return voices_.count(v) > 0; }

bool FakeMixer::is_playing(engine::Sound s) const {
  for (const auto& [id, v] : voices_)
    if (v.sound == s) return true;
  return false;
}

void FakeMixer::set_gain(Voice v, double gain, int ms) {
  auto it = voices_.find(v);
  if (it == voices_.end()) return;
  gain = std::clamp(gain, 0.0, 1.0);
  if (ms <= 0) {
    it->second.gain = it->second.gain_to = gain;
    it->second.fade_ms = 0;
  } else {
    it->second.gain_from = it->second.gain;
    it->second.gain_to = gain;
    it->second.fade_ms = ms;
    it->second.fade_done_ms = 0;
  }
}

double FakeMixer::gain(Voice v) const {
  auto it = voices_.find(v);
  return it == voices_.end() ? 0 : it->second.gain;
}

void FakeMixer::advance(double ms) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    VoiceState& v = it->second;
    if (v.fade_ms > 0) {  // fades run in real time, paused or not
      v.fade_done_ms = std::min(v.fade_ms, v.fade_done_ms + ms);
      v.gain = v.gain_from + (v.gain_to - v.gain_from) * (v.fade_done_ms / v.fade_ms);
      if (v.fade_done_ms >= v.fade_ms) v.fade_ms = 0, v.gain = v.gain_to;
    }
    if (!v.paused) v.position_ms += ms;
    if (!v.loop && v.position_ms >= v.length_ms) {
      it = voices_.erase(it);
      continue;
    }
    ++it;
  }
}

int FakeMixer::playing_count() const {
  int n = 0;
  for (const auto& [id, v] : voices_) n += engine::Assets::get().sound_data(v.sound).music ? 0 : 1;
  return n;
}

engine::Sound FakeMixer::sound_of(Voice v) const {
  auto it = voices_.find(v);
  return it == voices_.end() ? engine::Sound{} : it->second.sound;
}

bool FakeMixer::paused(Voice v) const {
  auto it = voices_.find(v);
  return it != voices_.end() && it->second.paused;
}

}  // namespace platform
