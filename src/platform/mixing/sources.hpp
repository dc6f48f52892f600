#pragma once
// What a voice plays: an effect decoded whole into memory, or a track decoded
// as it plays. Both give 44.1 kHz stereo floats, whatever the file holds, so
// an artist's drop-in WAV or Ogg file of another rate or channel count plays
// the same way.
#include <memory>
#include <string>
#include <vector>

namespace platform::mixing {

inline constexpr int kRate = 44100;

// Samples of one sound, interleaved when there are two channels.
struct Pcm {
  int channels = 1;
  std::vector<float> samples;
  std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
};

// Decodes a WAV or Ogg Vorbis file whole, at kRate, keeping mono as mono.
bool decode_file(const std::string& path, Pcm& out, std::string& why);

class Source {
 public:
  virtual ~Source() = default;
  // Writes up to `frames` stereo frames and returns how many; fewer means the
  // sound has ended. A looped source never ends.
  virtual std::size_t read(float* stereo, std::size_t frames) = 0;
};

// An effect held in memory, shared by every copy that plays.
class PcmSource : public Source {
 public:
  PcmSource(std::shared_ptr<const Pcm> pcm, bool loop) : pcm_(std::move(pcm)), loop_(loop) {}
  std::size_t read(float* stereo, std::size_t frames) override;

 private:
  std::shared_ptr<const Pcm> pcm_;
  bool loop_;
  std::size_t pos_ = 0;
};

// A track streamed from its Ogg Vorbis file. A looped track goes on from its
// first sample without a gap.
class OggSource : public Source {
 public:
  // Null with `why` when the file does not open.
  static std::unique_ptr<OggSource> open(const std::string& path, bool loop, std::string& why);
  ~OggSource() override;
  std::size_t read(float* stereo, std::size_t frames) override;

 private:
  OggSource() = default;
  struct Decoder;
  std::unique_ptr<Decoder> d_;
};

}  // namespace platform::mixing
