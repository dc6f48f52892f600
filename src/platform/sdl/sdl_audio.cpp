// Audio on SDL_mixer. Effects are WAV chunks on mixing channels, loaded at
// their first play. Music is decoded while it plays: SDL_mixer streams only
// one Mix_Music at a time, and the train layer plays together with the snow
// track, so each track streams through a mixing channel of its own instead: a
// silent looping carrier chunk whose channel effect is filled by vorbisfile.
#include "platform/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/assets.hpp"
#include "platform/headless/fake_mixer.hpp"

namespace platform {

namespace {

constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;  // about 23 ms of latency
constexpr int kMusicChannels = 2;    // the room's track and the train layer
constexpr int kEffectChannels = 32;
constexpr int kChannels = kMusicChannels + kEffectChannels;
constexpr int kCarrierFrames = 4096;  // the silent chunk a track rides on
constexpr int kDecodeBytes = 8192;    // vorbisfile reads this much at a time

double now_ms() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// A gain moving linearly to a target over real milliseconds.
struct Fade {
  double from = 1, to = 1, start = 0, ms = 0;
  double value(double now) const {
    if (ms <= 0 || now >= start + ms) return to;
    return from + (to - from) * ((now - start) / ms);
  }
};

// One track decoded as it plays. The mixing thread reads it through the
// channel effect; the game thread creates it before the channel starts and
// frees it after the channel has been halted.
struct Stream {
  OggVorbis_File vf{};
  SDL_AudioStream* convert = nullptr;
  bool loop = true;
  bool flushed = false;
  std::atomic<bool> ended{false};
  char scratch[kDecodeBytes];

  ~Stream() {
    if (convert) SDL_FreeAudioStream(convert);
    ov_clear(&vf);
  }
};

void stream_effect(int, void* buffer, int len, void* data) {
  auto* s = static_cast<Stream*>(data);
  auto* out = static_cast<Uint8*>(buffer);
  int filled = 0;
  while (filled < len && !s->ended.load(std::memory_order_relaxed)) {
    if (SDL_AudioStreamAvailable(s->convert) > 0) {
      const int got = SDL_AudioStreamGet(s->convert, out + filled, len - filled);
      if (got <= 0) break;
      filled += got;
      continue;
    }
    if (s->flushed) {
      s->ended = true;  // a tune that does not loop has played out
      break;
    }
    int section = 0;
    const long n = ov_read(&s->vf, s->scratch, kDecodeBytes, 0, 2, 1, &section);
    if (n > 0) {
      SDL_AudioStreamPut(s->convert, s->scratch, static_cast<int>(n));
    } else if (n == 0) {
      // The end: a looped track goes on from its first sample, without a gap.
      if (s->loop && ov_pcm_seek(&s->vf, 0) == 0) continue;
      SDL_AudioStreamFlush(s->convert);
      s->flushed = true;
    } else if (n != OV_HOLE) {
      s->ended = true;  // a damaged file: the track stops
    }
  }
  if (filled < len) std::memset(out + filled, 0, static_cast<std::size_t>(len - filled));
}

class SdlAudio : public engine::Audio {
 public:
  SdlAudio() {
    int frequency = kRate, channels = 2;
    Mix_QuerySpec(&frequency, &format_, &channels);
    frequency_ = frequency, channels_ = channels;
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kMusicChannels);  // effects never land on a track's channel
    carrier_.assign(
        static_cast<std::size_t>(kCarrierFrames) * channels_ * (SDL_AUDIO_BITSIZE(format_) / 8), 0);
    carrier_chunk_ = Mix_QuickLoad_RAW(carrier_.data(), static_cast<Uint32>(carrier_.size()));
  }

  ~SdlAudio() override {
    halt(-1);
    voices_.clear();
    if (carrier_chunk_) Mix_FreeChunk(carrier_chunk_);
    for (Mix_Chunk* c : chunks_)
      if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  engine::Voice play(engine::Sound s, int priority, bool loop) override {
    if (!s) return engine::kNoVoice;
    const engine::SoundData& data = engine::Assets::get().sound_data(s);
    return data.music ? play_track(s, data, priority, loop) : play_effect(s, data, priority, loop);
  }

  void stop(engine::Voice v) override {
    auto it = voices_.find(v);
    if (it == voices_.end()) return;
    if (owner_[it->second.channel] == v) {
      halt(it->second.channel);
      owner_[it->second.channel] = engine::kNoVoice;
    }
    voices_.erase(it);
  }

  void stop_all() override {
    halt(-1);
    owner_.fill(engine::kNoVoice);
    voices_.clear();
  }

  void pause(engine::Voice v) override {
    if (const Rec* r = owned(v)) Mix_Pause(r->channel);
  }

  void resume(engine::Voice v) override {
    if (const Rec* r = owned(v)) Mix_Resume(r->channel);
  }

  bool is_playing(engine::Voice v) const override {
    const Rec* r = owned(v);
    if (!r) return false;
    if (r->stream) return !r->stream->ended.load();
    return Mix_Playing(r->channel) != 0;  // paused channels count as playing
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
    r.fade = Fade{r.fade.value(now), std::clamp(gain, 0.0, 1.0), now,
                  static_cast<double>(std::max(ms, 0))};
    apply_volume(r, now);
  }

  double gain(engine::Voice v) const override {
    auto it = voices_.find(v);
    return it == voices_.end() ? 0 : it->second.fade.value(now_ms());
  }

  // The clock is real time; each step moves the fades and forgets ended voices.
  void advance(double) override {
    const double now = now_ms();
    for (auto it = voices_.begin(); it != voices_.end();) {
      Rec& r = it->second;
      if (!is_playing(it->first)) {
        if (owner_[r.channel] == it->first) {
          halt(r.channel);  // a finished track's carrier loops on
          owner_[r.channel] = engine::kNoVoice;
        }
        it = voices_.erase(it);
        continue;
      }
      if (r.fade.ms > 0) apply_volume(r, now);
      ++it;
    }
  }

 private:
  struct Rec {
    engine::Sound sound;
    int channel = 0;
    int priority = 0;
    std::uint64_t serial = 0;  // older voices lose ties
    Fade fade;
    std::unique_ptr<Stream> stream;  // tracks only
  };

  const Rec* owned(engine::Voice v) const {
    auto it = voices_.find(v);
    if (it == voices_.end() || owner_[it->second.channel] != v) return nullptr;
    return &it->second;
  }

  // After this no mixing callback reads the channel's stream any more.
  static void halt(int ch) {
    Mix_HaltChannel(ch);
    if (ch >= 0)
      Mix_UnregisterAllEffects(ch);
    else
      for (int c = 0; c < kMusicChannels; ++c) Mix_UnregisterAllEffects(c);
  }

  void apply_volume(const Rec& r, double now) {
    if (owner_[r.channel] != engine::kNoVoice)
      Mix_Volume(r.channel, static_cast<int>(std::lround(r.fade.value(now) * MIX_MAX_VOLUME)));
  }

  // The channel's current voice when it still plays, else none.
  engine::Voice live_owner(int ch) const {
    const engine::Voice v = owner_[ch];
    return v != engine::kNoVoice && is_playing(v) ? v : engine::kNoVoice;
  }

  engine::Voice start(engine::Sound s, int ch, int priority, std::unique_ptr<Stream> stream) {
    if (owner_[ch] != engine::kNoVoice) {
      halt(ch);
      voices_.erase(owner_[ch]);
    }
    const engine::Voice id = next_++;
    Rec r;
    r.sound = s, r.channel = ch, r.priority = priority, r.serial = static_cast<std::uint64_t>(id);
    r.stream = std::move(stream);
    owner_[ch] = id;
    Mix_Volume(ch, MIX_MAX_VOLUME);
    voices_.emplace(id, std::move(r));
    return id;
  }

  engine::Voice play_effect(engine::Sound s, const engine::SoundData& data, int priority,
                            bool loop) {
    Mix_Chunk* chunk = effect_chunk(s, data);
    if (!chunk) return engine::kNoVoice;
    int ch = -1;
    for (int c = kMusicChannels; c < kChannels && ch < 0; ++c)
      if (live_owner(c) == engine::kNoVoice) ch = c;
    if (ch < 0) {
      // Every channel busy: the least important effect below this one gives way.
      const Rec* victim = nullptr;
      for (int c = kMusicChannels; c < kChannels; ++c) {
        const Rec& r = voices_.at(owner_[c]);
        if (r.priority < priority &&
            (!victim || r.priority < victim->priority ||
             (r.priority == victim->priority && r.serial < victim->serial)))
          victim = &r;
      }
      if (!victim) return engine::kNoVoice;
      ch = victim->channel;
    }
    const engine::Voice id = start(s, ch, priority, nullptr);
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
      owner_[ch] = engine::kNoVoice;
      voices_.erase(id);
      return engine::kNoVoice;
    }
    return id;
  }

  engine::Voice play_track(engine::Sound s, const engine::SoundData& data, int priority,
                           bool loop) {
    auto stream = std::make_unique<Stream>();
    if (ov_fopen(data.file.c_str(), &stream->vf) != 0) return engine::kNoVoice;
    const vorbis_info* vi = ov_info(&stream->vf, -1);
    stream->convert = SDL_NewAudioStream(AUDIO_S16LSB, static_cast<Uint8>(vi->channels),
                                         static_cast<int>(vi->rate), format_,
                                         static_cast<Uint8>(channels_), frequency_);
    if (!stream->convert) return engine::kNoVoice;
    stream->loop = loop;
    // Music is never dropped: with both track channels busy, the least
    // important (then the oldest) track makes room.
    int ch = -1;
    for (int c = 0; c < kMusicChannels && ch < 0; ++c)
      if (live_owner(c) == engine::kNoVoice) ch = c;
    if (ch < 0) {
      ch = 0;
      for (int c = 1; c < kMusicChannels; ++c) {
        const Rec& a = voices_.at(owner_[c]);
        const Rec& b = voices_.at(owner_[ch]);
        if (a.priority < b.priority || (a.priority == b.priority && a.serial < b.serial)) ch = c;
      }
    }
    Stream* raw = stream.get();
    const engine::Voice id = start(s, ch, priority, std::move(stream));
    Mix_RegisterEffect(ch, stream_effect, nullptr, raw);
    if (Mix_PlayChannel(ch, carrier_chunk_, -1) < 0) {
      owner_[ch] = engine::kNoVoice;
      voices_.erase(id);
      return engine::kNoVoice;
    }
    return id;
  }

  Mix_Chunk* effect_chunk(engine::Sound s, const engine::SoundData& data) {
    const auto i = static_cast<std::size_t>(s.index);
    if (i >= chunks_.size()) chunks_.resize(i + 1, nullptr), tried_.resize(i + 1, false);
    if (!tried_[i]) {
      tried_[i] = true;  // a file that does not load stays silent, without retries
      chunks_[i] = Mix_LoadWAV(data.file.c_str());
    }
    return chunks_[i];
  }

  Uint16 format_ = AUDIO_S16SYS;
  int frequency_ = kRate, channels_ = 2;
  std::vector<Uint8> carrier_;
  Mix_Chunk* carrier_chunk_ = nullptr;
  std::vector<Mix_Chunk*> chunks_;
  std::vector<bool> tried_;
  std::array<engine::Voice, kChannels> owner_{};
  std::unordered_map<engine::Voice, Rec> voices_;
  engine::Voice next_ = 1;
};

// Opens the mixer on the given driver (none: SDL's choice).
bool open_mixer(const char* driver, std::string& why) {
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (ok && Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) != 0) {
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
