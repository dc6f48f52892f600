// Audio on SDL_mixer, mixed in floats. Every voice, effect or track, plays
// on a mixing channel of its own through our mixing voices
// (src/platform/mixing): the channel loops a silent carrier chunk and its
// channel effect writes the voice's samples (decoded effect or streamed
// track, with its gain, its fades and its bus headroom) into it. SDL_mixer
// adds the channels up, and a post effect on the output runs the limiter.
// Tracks stream this way because SDL_mixer streams only one Mix_Music at a
// time, and the train layer plays together with the snow track.
#include "platform/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/assets.hpp"
#include "platform/headless/fake_mixer.hpp"
#include "platform/mixing/limiter.hpp"
#include "platform/mixing/voice.hpp"

namespace platform {

namespace {

constexpr int kRate = mixing::kRate;
constexpr int kBufferFrames = 1024;  // about 23 ms of latency
// Logical channels: what plays at once. Each group has spare channels where
// stopped sounds fade out while new ones start.
constexpr int kMusicVoices = 2;  // the room's track and the train layer
constexpr int kEffectVoices = 32;
constexpr int kTrackChannels = kMusicVoices * 2;
constexpr int kEffectChannels = kEffectVoices + 8;
constexpr int kChannels = kTrackChannels + kEffectChannels;
constexpr int kCarrierFrames = 4096;  // the silent chunk every voice rides on

double now_ms() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// A gain moving linearly to a target over real milliseconds: what gain()
// reports. The voice itself ramps the same way in samples.
struct Fade {
  double from = 1, to = 1, start = 0, ms = 0;
  double value(double now) const {
    if (ms <= 0 || now >= start + ms) return to;
    return from + (to - from) * ((now - start) / ms);
  }
};

// What the mixing thread reads of a channel. The game thread changes it only
// while the channel is halted, after which no callback reads it.
struct Channel {
  std::unique_ptr<mixing::Voice> voice;
  bool fading_out = false;  // stopped, still fading; nobody owns it
};

void channel_effect(int, void* buffer, int len, void* data) {
  auto* ch = static_cast<Channel*>(data);
  ch->voice->render(static_cast<float*>(buffer),
                    static_cast<std::size_t>(len) / (2 * sizeof(float)));
}

void output_effect(int, void* buffer, int len, void* data) {
  static_cast<mixing::Limiter*>(data)->process(static_cast<float*>(buffer),
                                               static_cast<std::size_t>(len) / (2 * sizeof(float)));
}

class SdlAudio : public engine::Audio {
 public:
  SdlAudio() {
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kChannels);  // nothing but this class picks channels
    carrier_.assign(static_cast<std::size_t>(kCarrierFrames) * 2, 0.0f);
    carrier_chunk_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(carrier_.data()),
                                       static_cast<Uint32>(carrier_.size() * sizeof(float)));
    Mix_RegisterEffect(MIX_CHANNEL_POST, output_effect, nullptr, &limiter_);
  }

  ~SdlAudio() override {
    for (int c = 0; c < kChannels; ++c) halt(c);
    Mix_UnregisterAllEffects(MIX_CHANNEL_POST);
    if (carrier_chunk_) Mix_FreeChunk(carrier_chunk_);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  engine::Voice play(engine::Sound s, int priority, bool loop) override {
    if (!s) return engine::kNoVoice;
    const engine::SoundData& data = engine::Assets::get().sound_data(s);
    std::unique_ptr<mixing::Source> source;
    if (data.music) {
      std::string why;
      source = mixing::OggSource::open(data.file, loop, why);
    } else if (auto pcm = effect_pcm(s, data)) {
      source = std::make_unique<mixing::PcmSource>(std::move(pcm), loop);
    }
    if (!source) return engine::kNoVoice;
    const int ch = data.music ? track_channel(priority) : effect_channel(priority);
    if (ch < 0) return engine::kNoVoice;
    if (owner_[ch] != engine::kNoVoice) voices_.erase(owner_[ch]);  // it has just ended
    halt(ch);
    channels_[ch].voice = std::make_unique<mixing::Voice>(
        std::move(source), data.music ? mixing::kMusicBus : mixing::kEffectBus, 1.0);
    Mix_RegisterEffect(ch, channel_effect, nullptr, &channels_[ch]);
    if (Mix_PlayChannel(ch, carrier_chunk_, -1) < 0) {
      halt(ch);
      return engine::kNoVoice;
    }
    const engine::Voice id = next_++;
    Rec r;
    r.sound = s, r.channel = ch, r.priority = priority, r.music = data.music;
    r.serial = static_cast<std::uint64_t>(id);
    voices_.emplace(id, r);
    owner_[ch] = id;
    return id;
  }

  void stop(engine::Voice v) override {
    auto it = voices_.find(v);
    if (it == voices_.end()) return;
    fade_out(it->second.channel);
    voices_.erase(it);
  }

  void stop_all() override {
    for (const auto& [id, r] : voices_) fade_out(r.channel);
    voices_.clear();
  }

  void pause(engine::Voice v) override {
    if (const Rec* r = find(v)) voice(*r).gain().pause();
  }

  void resume(engine::Voice v) override {
    if (const Rec* r = find(v)) voice(*r).gain().resume();
  }

  bool is_playing(engine::Voice v) const override {
    const Rec* r = find(v);
    return r && !channels_[r->channel].voice->ended();  // paused voices count as playing
  }

  bool is_playing(engine::Sound s) const override {
    for (const auto& [id, r] : voices_)
      if (r.sound == s && is_playing(id)) return true;
    return false;
  }

  void set_gain(engine::Voice v, double gain, int ms) override {
    auto it = voices_.find(v);
    if (it == voices_.end()) return;
    Rec& r = it->second;
    const double now = now_ms();
    gain = std::clamp(gain, 0.0, 1.0);
    r.fade = Fade{r.fade.value(now), gain, now, static_cast<double>(std::max(ms, 0))};
    voice(r).gain().set(gain, std::max(ms, 0));
  }

  double gain(engine::Voice v) const override {
    const Rec* r = find(v);
    return r ? r->fade.value(now_ms()) : 0;
  }

  // Each step forgets ended voices and frees the channels that faded out.
  void advance(double) override {
    for (auto it = voices_.begin(); it != voices_.end();) {
      if (channels_[it->second.channel].voice->ended()) {
        halt(it->second.channel);
        it = voices_.erase(it);
      } else {
        ++it;
      }
    }
    for (int c = 0; c < kChannels; ++c)
      if (channels_[c].fading_out && channels_[c].voice->gain().silent()) halt(c);
  }

 private:
  struct Rec {
    engine::Sound sound;
    int channel = 0;
    int priority = 0;
    bool music = false;
    std::uint64_t serial = 0;  // older voices lose ties
    Fade fade;
  };

  const Rec* find(engine::Voice v) const {
    auto it = voices_.find(v);
    return it == voices_.end() ? nullptr : &it->second;
  }
  mixing::Voice& voice(const Rec& r) { return *channels_[r.channel].voice; }

  // After this no mixing callback reads the channel (SDL_mixer removes a
  // channel's effects when it halts, under the audio lock).
  void halt(int ch) {
    Mix_HaltChannel(ch);
    Mix_UnregisterAllEffects(ch);
    channels_[ch].voice.reset();
    channels_[ch].fading_out = false;
    owner_[ch] = engine::kNoVoice;
  }

  void fade_out(int ch) {
    channels_[ch].voice->gain().stop();
    channels_[ch].fading_out = true;
    owner_[ch] = engine::kNoVoice;
  }

  // A channel of [first, last) for a new voice: an idle one, else one whose
  // stopped sound is still fading (cut short: only when many stop at once).
  int free_channel(int first, int last) const {
    for (int c = first; c < last; ++c)
      if (!channels_[c].voice) return c;
    for (int c = first; c < last; ++c)
      if (channels_[c].fading_out) return c;
    for (int c = first; c < last; ++c)
      if (owner_[c] == engine::kNoVoice || channels_[c].voice->ended()) return c;
    return -1;
  }

  // The live voices of one kind, least important (then oldest) first.
  const Rec* weakest(bool music) const {
    const Rec* w = nullptr;
    for (const auto& [id, r] : voices_) {
      if (r.music != music || channels_[r.channel].voice->ended()) continue;
      if (!w || r.priority < w->priority || (r.priority == w->priority && r.serial < w->serial))
        w = &r;
    }
    return w;
  }
  int live(bool music) const {
    int n = 0;
    for (const auto& [id, r] : voices_)
      n += r.music == music && !channels_[r.channel].voice->ended();
    return n;
  }

  // Every effect voice busy: the least important effect below this one gives
  // way; if there is none, the new effect is not played.
  int effect_channel(int priority) {
    if (live(false) >= kEffectVoices) {
      const Rec* victim = weakest(false);
      if (!victim || victim->priority >= priority) return -1;
      stop(owner_[victim->channel]);
    }
    return free_channel(kTrackChannels, kChannels);
  }

  // Music is never dropped: with both track voices busy, the least important
  // (then the oldest) track makes room.
  int track_channel(int) {
    if (live(true) >= kMusicVoices) stop(owner_[weakest(true)->channel]);
    return free_channel(0, kTrackChannels);
  }

  // Effects are decoded whole at their first play and kept; a file that does
  // not decode stays silent, without retries.
  std::shared_ptr<const mixing::Pcm> effect_pcm(engine::Sound s, const engine::SoundData& data) {
    const auto i = static_cast<std::size_t>(s.index);
    if (i >= pcm_.size()) pcm_.resize(i + 1), tried_.resize(i + 1, false);
    if (!tried_[i]) {
      tried_[i] = true;
      auto pcm = std::make_shared<mixing::Pcm>();
      std::string why;
      if (mixing::decode_file(data.file, *pcm, why)) pcm_[i] = std::move(pcm);
    }
    return pcm_[i];
  }

  std::vector<float> carrier_;
  Mix_Chunk* carrier_chunk_ = nullptr;
  mixing::Limiter limiter_;
  std::array<Channel, kChannels> channels_;
  std::array<engine::Voice, kChannels> owner_{};
  std::vector<std::shared_ptr<const mixing::Pcm>> pcm_;
  std::vector<bool> tried_;
  std::unordered_map<engine::Voice, Rec> voices_;
  engine::Voice next_ = 1;
};

// Opens the mixer on the given driver (none: SDL's choice), mixing in floats
// so that the sum of the channels never clips before the limiter.
bool open_mixer(const char* driver, std::string& why) {
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (ok && Mix_OpenAudioDevice(kRate, AUDIO_F32SYS, 2, kBufferFrames, nullptr, 0) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ok = false;
  }
  if (!ok) why = SDL_GetError();
  if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  return ok;
}

}  // namespace

std::unique_ptr<engine::Audio> make_sdl_audio(bool enabled, std::string& note) {
  // The silent stand-in keeps each sound's length, so the game behaves the same.
  if (!enabled) {
    note = "audio off: the game runs silent";
    return std::make_unique<FakeMixer>();
  }
  std::string why, why_dummy;
  if (open_mixer(nullptr, why)) {
    note = std::string("audio: SDL_mixer on ") + SDL_GetCurrentAudioDriver();
    return std::make_unique<SdlAudio>();
  }
  if (open_mixer("dummy", why_dummy)) {
    note = "no sound device (" + why + "): SDL_mixer on the dummy driver";
    return std::make_unique<SdlAudio>();
  }
  note = "no sound device (" + why + "; dummy: " + why_dummy + "): the game runs silent";
  return std::make_unique<FakeMixer>();
}

}  // namespace platform
