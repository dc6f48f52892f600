/*
 * Reads sound files and delivers them as float samples at kRate. decode_file loads a whole file
 * into memory, which PcmSource then plays from a position of its own; OggSource decodes a track
 * piece by piece as it is read. Stereo Ogg data already at kRate skips SDL's converter. Both
 * sources write interleaved stereo and return the frames written, where fewer than asked means
 * that no more came.
 */
#include "platform/mixing/sources.hpp"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace platform::mixing {

namespace {

constexpr int kDecodeFrames = 1024;  // vorbisfile reads this much at a time

// SDL picks its sample converters when its audio starts, or at the first
// conversion it builds; decoding needs them without a device.
SDL_AudioStream* new_stream(SDL_AudioFormat from, int from_channels, int from_rate, int channels) {
  // A throwaway conversion, built once per run, makes SDL choose its converters. SDL returns 0 or
  // 1 on success and a negative number on failure; after a failure each later call returns null as
  // well.
  static const bool ready = [] {
    SDL_AudioCVT cvt;
    return SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, kRate, AUDIO_F32SYS, 2, kRate) >= 0;
  }();
  if (!ready) return nullptr;
  return SDL_NewAudioStream(from, static_cast<Uint8>(from_channels), from_rate, AUDIO_F32SYS,
                            static_cast<Uint8>(channels), kRate);
}

// Rate and channel conversion through SDL (no audio device needed): float
// frames of the file's layout in, float frames of `channels` at kRate out.
bool convert(const float* in, std::size_t frames, int in_channels, int in_rate, int channels,
             std::vector<float>& out, std::string& why) {
  SDL_AudioStream* s = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(in_channels), in_rate,
                                          AUDIO_F32SYS, static_cast<Uint8>(channels), kRate);
  if (!s) {
    why = SDL_GetError();
    return false;
  }
  // The flush pushes out the tail that the resampler holds back; without it the end of the sound
  // would be missing.
  const bool ok =
      SDL_AudioStreamPut(s, in, static_cast<int>(frames * in_channels * sizeof(float))) == 0 &&
      SDL_AudioStreamFlush(s) == 0;
  if (ok) {
    out.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(s)) / sizeof(float));
    out.resize(static_cast<std::size_t>(SDL_AudioStreamGet(
                   s, out.data(), static_cast<int>(out.size() * sizeof(float)))) /
               sizeof(float));
  } else {
    why = SDL_GetError();
  }
  SDL_FreeAudioStream(s);
  return ok;
}

// A file shorter than four bytes fails the read and counts as not Ogg, so it goes to the WAV
// loader.
bool is_ogg(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char magic[4] = {};
  in.read(magic, 4);
  return in && std::memcmp(magic, "OggS", 4) == 0;
}

// Decodes the whole file into interleaved floats, then converts them if needed. A mono file at
// 22050 Hz stays mono and is only resampled; one with six channels is brought down to two.
bool decode_ogg(const std::string& path, Pcm& out, std::string& why) {
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) {
    why = path + ": not an Ogg Vorbis file";
    return false;
  }
  const vorbis_info* vi = ov_info(&vf, -1);
  const int channels = vi->channels, rate = static_cast<int>(vi->rate);
  std::vector<float> raw;
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    const long n = ov_read_float(&vf, &pcm, kDecodeFrames, &section);
    // A hole is a gap in the data that the decoder can get past, so reading goes on; other
    // negative results give up on the file.
    if (n == OV_HOLE) continue;
    if (n < 0) {
      ov_clear(&vf);
      why = path + ": damaged Ogg Vorbis data";
      return false;
    }
    if (n == 0) break;
    for (long i = 0; i < n; ++i)
      for (int c = 0; c < channels; ++c) raw.push_back(pcm[c][i]);
  }
  ov_clear(&vf);
  out.channels = std::min(channels, 2);
  if (rate == kRate && channels == out.channels) {
    out.samples = std::move(raw);
    return true;
  }
  return convert(raw.data(), raw.size() / channels, channels, rate, out.channels, out.samples, why);
}

bool decode_wav(const std::string& path, Pcm& out, std::string& why) {
  SDL_AudioSpec spec;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &buf, &len)) {
    why = path + ": " + SDL_GetError();
    return false;
  }
  out.channels = std::min<int>(spec.channels, 2);
  SDL_AudioStream* s = new_stream(spec.format, spec.channels, spec.freq, out.channels);
  // The flush marks the end of the input, so the converter hands over all it still holds. A null
  // stream makes ok false without touching SDL further.
  bool ok =
      s && SDL_AudioStreamPut(s, buf, static_cast<int>(len)) == 0 && SDL_AudioStreamFlush(s) == 0;
  if (ok) {
    // SDL counts bytes here, four to a float: 4096 bytes available make room for 1024 samples.
    out.samples.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(s)) / sizeof(float));
    const int got = SDL_AudioStreamGet(s, out.samples.data(),
                                       static_cast<int>(out.samples.size() * sizeof(float)));
    out.samples.resize(static_cast<std::size_t>(std::max(got, 0)) / sizeof(float));
  } else {
    why = path + ": " + SDL_GetError();
  }
  if (s) SDL_FreeAudioStream(s);
  // SDL allocated this buffer, so it is freed on success and on failed conversion alike.
  SDL_FreeWAV(buf);
  return ok;
}

}  // namespace

bool decode_file(const std::string& path, Pcm& out, std::string& why) {
  out = Pcm{};
  return is_ogg(path) ? decode_ogg(path, out, why) : decode_wav(path, out, why);
}

std::size_t PcmSource::read(float* stereo, std::size_t frames) {
  const std::size_t total = pcm_->frames();
  const int ch = pcm_->channels;
  std::size_t done = 0;
  // The test on total keeps an empty looping sound from going round here forever.
  while (done < frames && total > 0) {
    if (pos_ == total) {
      if (!loop_) break;
      pos_ = 0;
    }
    // Copies up to the end of the request or of the sound, whichever is nearer. At frame 90 of a
    // looping 100, a request for 30 takes 10, wraps, takes 20 from the start and leaves pos_ at
    // 20.
    const std::size_t n = std::min(frames - done, total - pos_);
    const float* in = pcm_->samples.data() + pos_ * ch;
    for (std::size_t i = 0; i < n; ++i) {
      stereo[2 * (done + i)] = in[i * ch];
      // With one channel this is the same sample as the left one, so mono plays on both sides.
      stereo[2 * (done + i) + 1] = in[i * ch + ch - 1];
    }
    done += n, pos_ += n;
  }
  return done;
}

// The state of one open track. With a converter, flushed means that the file has no more to give,
// and ended that the converter has been emptied too.
struct OggSource::Decoder {
  OggVorbis_File vf{};
  bool open = false;
  int channels = 2;
  SDL_AudioStream* convert = nullptr;  // only when the file is not stereo at kRate
  bool loop = true;
  bool flushed = false, ended = false;
  std::vector<float> scratch;

  ~Decoder() {
    if (convert) SDL_FreeAudioStream(convert);
    // Only a file that opened may be cleared, which is why open is set after ov_fopen has
    // succeeded.
    if (open) ov_clear(&vf);
  }

  // Decodes the next piece into `scratch` (the file's layout); 0 at the end.
  long decode() {
    for (;;) {
      float** pcm = nullptr;
      int section = 0;
      const long n = ov_read_float(&vf, &pcm, kDecodeFrames, &section);
      if (n == OV_HOLE) continue;
      if (n < 0) return 0;  // damaged data: the track stops
      if (n == 0 && loop && ov_pcm_seek(&vf, 0) == 0) {
        // A file without any samples would rewind and hit its end again without stopping, so it
        // counts as finished even when looping.
        if (ov_pcm_total(&vf, -1) <= 0) return 0;
        continue;
      }
      scratch.resize(static_cast<std::size_t>(n) * channels);
      for (long i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c)
          scratch[static_cast<std::size_t>(i) * channels + c] = pcm[c][i];
      return n;
    }
  }
};

// Returns null with the reason in why when the file or its converter cannot be set up; whatever
// was opened by then is released with the half-built source.
std::unique_ptr<OggSource> OggSource::open(const std::string& path, bool loop, std::string& why) {
  std::unique_ptr<OggSource> s(new OggSource);
  s->d_ = std::make_unique<Decoder>();
  Decoder& d = *s->d_;
  if (ov_fopen(path.c_str(), &d.vf) != 0) {
    why = path + ": not an Ogg Vorbis file";
    return nullptr;
  }
  d.open = true;
  d.loop = loop;
  const vorbis_info* vi = ov_info(&d.vf, -1);
  d.channels = vi->channels;
  if (vi->rate != kRate || vi->channels != 2) {
    d.convert = new_stream(AUDIO_F32SYS, vi->channels, static_cast<int>(vi->rate), 2);
    if (!d.convert) {
      why = SDL_GetError();
      return nullptr;
    }
  }
  return s;
}

// Defined here because the unique_ptr needs the complete Decoder type to delete it.
OggSource::~OggSource() = default;

std::size_t OggSource::read(float* stereo, std::size_t frames) {
  Decoder& d = *d_;
  std::size_t done = 0;
  while (done < frames && !d.ended) {
    if (!d.convert) {
      // Straight from the decoder, which gives at most what was asked.
      float** pcm = nullptr;
      int section = 0;
      // Asking for no more than the frames still missing means that nothing decoded has to be kept
      // for the next call.
      const long n = ov_read_float(&d.vf, &pcm, static_cast<int>(frames - done), &section);
      if (n == OV_HOLE) continue;
      if (n == 0 && d.loop && ov_pcm_seek(&d.vf, 0) == 0 && ov_pcm_total(&d.vf, -1) > 0) continue;
      if (n <= 0) {
        d.ended = true;
        break;
      }
      for (long i = 0; i < n; ++i) {
        stereo[2 * (done + i)] = pcm[0][i];
        stereo[2 * (done + i) + 1] = pcm[1][i];
      }
      done += static_cast<std::size_t>(n);
      continue;
    }
    // Converted audio is used up before more is decoded. Then the flushed test must come ahead of
    // decoding: once the last tail is drained the track ends, instead of being read past its end.
    // A stereo float frame is 8 bytes, so 800 bytes got are 100 frames done.
    if (SDL_AudioStreamAvailable(d.convert) > 0) {
      const int want = static_cast<int>((frames - done) * 2 * sizeof(float));
      const int got = SDL_AudioStreamGet(d.convert, stereo + 2 * done, want);
      if (got <= 0) break;
      done += static_cast<std::size_t>(got) / (2 * sizeof(float));
      continue;
    }
    if (d.flushed) {
      d.ended = true;
      break;
    }
    const long n = d.decode();
    if (n > 0)
      SDL_AudioStreamPut(d.convert, d.scratch.data(),
                         static_cast<int>(d.scratch.size() * sizeof(float)));
    else
      SDL_AudioStreamFlush(d.convert), d.flushed = true;
  }
  return done;
}

}  // namespace platform::mixing
