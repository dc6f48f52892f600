/*
 * Keeps a table of voices by id and moves them along by the milliseconds given to advance().
 * play() makes room if it must and enters a voice; pause, gain and stop act on that entry and,
 * when rendering, on the sample voice it owns. advance() first mixes the step's samples, then
 * moves fades and positions and drops voices that have run out. A stopped voice leaves the table
 * at once, while its samples sound on in fading_ until silent.
 */
#include "platform/headless/fake_mixer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/assets.hpp"

namespace platform {

using engine::Voice;

namespace {

bool is_music(engine::Sound s) { return engine::Assets::get().sound_data(s).music; }

}  // namespace

Voice FakeMixer::play(engine::Sound s, int priority, bool loop) {
  if (!s) return engine::kNoVoice;
  const auto& data = engine::Assets::get().sound_data(s);
  // Music streams have their own channels and never compete with effects;
  // like the real mixer's two, a third track takes the place of the least
  // important (then the oldest) one, so music is never refused.
  if (data.music && static_cast<int>(voices_.size()) - playing_count() >= kMusicChannels) {
    auto victim = voices_.end();
    // Ids only grow and the map runs in id order, so the strict comparison keeps the oldest of
    // equal priorities.
    for (auto it = voices_.begin(); it != voices_.end(); ++it)
      if (is_music(it->second.sound) &&
          (victim == voices_.end() || it->second.priority < victim->second.priority))
        victim = it;
    remove(victim);
  }
  // An effect must outrank the one it replaces. With the channels full of priorities 5, 3 and 3, a
  // new 4 takes the place of the older 3, but a new 3 is refused and never reaches started_.
  if (!data.music && playing_count() >= channels_) {
    auto victim = voices_.end();
    for (auto it = voices_.begin(); it != voices_.end(); ++it) {
      if (is_music(it->second.sound)) continue;
      if (it->second.priority < priority &&
          (victim == voices_.end() || it->second.priority < victim->second.priority))
        victim = it;
    }
    if (victim == voices_.end()) return engine::kNoVoice;
    remove(victim);
  }
  VoiceState v;
  v.sound = s;
  v.priority = priority;
  v.loop = loop;
  v.length_ms = data.seconds * 1000.0;
  if (rendering_) v.voice = make_voice(v, data.music);
  const Voice id = next_++;
  voices_[id] = std::move(v);
  started_.push_back(data.name);
  return id;
}

std::unique_ptr<mixing::Voice> FakeMixer::make_voice(const VoiceState& v, bool music) {
  const auto& data = engine::Assets::get().sound_data(v.sound);
  std::unique_ptr<mixing::Source> source;
  std::string why;
  if (music) {
    source = mixing::OggSource::open(data.file, v.loop, why);
  } else {
    // Effects are decoded once and shared by their voices. A failed decode leaves the entry null,
    // so the next play of that sound tries again.
    auto& pcm = pcm_[v.sound.index];
    if (!pcm) {
      auto decoded = std::make_shared<mixing::Pcm>();
      if (mixing::decode_file(data.file, *decoded, why)) pcm = std::move(decoded);
    }
    if (pcm) source = std::make_unique<mixing::PcmSource>(pcm, v.loop);
  }
  if (!source) return nullptr;  // silent, but it keeps its length
  return std::make_unique<mixing::Voice>(std::move(source),
                                         music ? mixing::kMusicBus : mixing::kEffectBus, 1.0);
}

// The id stops playing at once, rendered or not. The sample voice has to be moved out before the
// erase, which would destroy it along with its entry.
void FakeMixer::remove(std::map<Voice, VoiceState>::iterator it) {
  if (it->second.voice) {
    it->second.voice->gain().stop();
    fading_.push_back(std::move(it->second.voice));
  }
  voices_.erase(it);
}

void FakeMixer::stop(Voice v) {
  if (auto it = voices_.find(v); it != voices_.end()) remove(it);
}

void FakeMixer::stop_all() {
  while (!voices_.empty()) remove(voices_.begin());
}

void FakeMixer::pause(Voice v) {
  auto it = voices_.find(v);
  if (it == voices_.end()) return;
  it->second.paused = true;
  if (it->second.voice) it->second.voice->gain().pause();
}

void FakeMixer::resume(Voice v) {
  auto it = voices_.find(v);
  if (it == voices_.end()) return;
  it->second.paused = false;
  if (it->second.voice) it->second.voice->gain().resume();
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
  if (it->second.voice) it->second.voice->gain().set(gain, std::max(ms, 0));
  if (ms <= 0) {
    it->second.gain = it->second.gain_to = gain;
    it->second.fade_ms = 0;
  } else {
    // A new fade starts from the gain reached so far, so interrupting one makes no jump. From 1 to
    // 0 over 500 ms, the gain after 100 ms is 1 + (0 - 1) * 0.2 = 0.8.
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

// The step's audio: every voice and every fading tail, added up, limited.
void FakeMixer::mix(std::size_t frames) {
  const std::size_t at = output_.size();
  output_.resize(at + 2 * frames, 0.0f);
  scratch_.resize(2 * frames);
  // Taken after the resize, which may move the buffer.
  float* out = output_.data() + at;
  auto add = [&](mixing::Voice& v) {
    v.render(scratch_.data(), frames);
    for (std::size_t i = 0; i < 2 * frames; ++i) out[i] += scratch_[i];
  };
  for (auto& [id, v] : voices_)
    if (v.voice) add(*v.voice);
  for (auto& v : fading_) add(*v);
  // Tails are dropped only after they were added, so the last piece of each is still heard.
  std::erase_if(fading_, [](const auto& v) { return v->gain().silent(); });
  // The limiter works in place, so the unlimited samples have to be copied first.
  raw_.insert(raw_.end(), out, out + 2 * frames);
  limiter_.process(out, frames);
}

void FakeMixer::advance(double ms) {
  if (rendering_) {
    // The fraction of a frame is carried over: 1 ms is 44.1 frames, so 44 are mixed now and 0.1
    // counts towards the next step. Without the carry the audio would fall behind the clock.
    frames_due_ += ms * mixing::kRate / 1000.0;
    const auto frames = static_cast<std::size_t>(frames_due_);
    frames_due_ -= static_cast<double>(frames);
    mix(frames);
  }
  for (auto it = voices_.begin(); it != voices_.end();) {
    VoiceState& v = it->second;
    if (v.fade_ms > 0) {  // fades run in real time, paused or not
      v.fade_done_ms = std::min(v.fade_ms, v.fade_done_ms + ms);
      v.gain = v.gain_from + (v.gain_to - v.gain_from) * (v.fade_done_ms / v.fade_ms);
      if (v.fade_done_ms >= v.fade_ms) v.fade_ms = 0, v.gain = v.gain_to;
    }
    if (!v.paused) v.position_ms += ms;
    // A looping voice never runs out, and a paused one keeps its position and so its place in the
    // table.
    if (!v.loop && v.position_ms >= v.length_ms) {
      it = voices_.erase(it);  // it has played out: nothing is left to fade
      continue;
    }
    ++it;
  }
}

// Counts effects only, paused ones included; play() subtracts it from the table's size to get the
// number of music voices.
int FakeMixer::playing_count() const {
  int n = 0;
  for (const auto& [id, v] : voices_) n += is_music(v.sound) ? 0 : 1;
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
