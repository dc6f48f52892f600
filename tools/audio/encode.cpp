// The writers: 16-bit mono WAV for effects, Ogg Vorbis for music.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "synth.hpp"

namespace synth {

namespace {

// Passed to the encoder as a quality target, so the bitrate varies with the music instead of being
// held constant.
constexpr float kOggQuality = 0.3f;  // about 100 kbit/s stereo: clean chiptune, small files

// A unique_ptr does not call its deleter on a null pointer, so a failed fopen is not closed, while
// every other return path closes the file.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Writes the low byte first whatever the host's byte order, as WAV requires: 0x1234 goes out as 34
// 12.
void put16(std::FILE* f, std::uint16_t v) {
  const unsigned char b[2] = {static_cast<unsigned char>(v & 0xFF),
                              static_cast<unsigned char>(v >> 8)};
  std::fwrite(b, 1, 2, f);
}
// The low half goes first, which with put16 makes all four bytes little-endian.
void put32(std::FILE* f, std::uint32_t v) {
  put16(f, static_cast<std::uint16_t>(v & 0xFFFF));
  put16(f, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

bool write_wav(const std::string& path, const std::vector<float>& mono, std::string& why) {
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) {
    why = "cannot write " + path;
    return false;
  }
  const std::uint32_t bytes = static_cast<std::uint32_t>(mono.size() * 2);
  std::fwrite("RIFF", 1, 4, f.get());
  // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of
  // data header make 36, plus the samples.
  put32(f.get(), 36 + bytes);
  std::fwrite("WAVEfmt ", 1, 8, f.get());
  put32(f.get(), 16);
  put16(f.get(), 1);  // PCM
  put16(f.get(), 1);  // mono
  put32(f.get(), kRate);
  // Bytes per second, then bytes per sample frame. Both follow from one channel of two bytes, so a
  // change of format must change them together.
  put32(f.get(), kRate * 2);
  put16(f.get(), 2);
  put16(f.get(), 16);
  std::fwrite("data", 1, 4, f.get());
  put32(f.get(), bytes);
  // Clamping comes before the conversion because a value past full scale would not fit 16 bits.
  // 1.0 becomes 32767 and -1.0 becomes -32767, so the scale is symmetric.
  for (float s : mono)
    put16(f.get(), static_cast<std::uint16_t>(
                       static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
  if (std::ferror(f.get())) {
    why = "write error on " + path;
    return false;
  }
  return true;
}

// The length is taken from the left side, so the right side must hold at least as many samples.
bool write_ogg(const std::string& path, const Track& track, std::string& why) {
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) {
    why = "cannot write " + path;
    return false;
  }
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 2, kRate, kOggQuality) != 0) {
    vorbis_info_clear(&vi);
    why = "the Vorbis encoder refused its settings";
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "gemlash_synth");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x67656d);  // a fixed serial: the same bytes on every build
  ogg_packet header, comment, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
  // The three header packets must enter the stream before any audio. Flushing them afterwards
  // forces their pages out, so audio starts on a page of its own.
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comment);
  ogg_stream_packetin(&os, &code);
  ogg_page page;
  auto write_page = [&] {
    std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), f.get());
    std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), f.get());
  };
  while (ogg_stream_flush(&os, &page)) write_page();

  constexpr std::size_t kBlock = 4096;
  std::size_t pos = 0;
  bool eos = false;
  const std::size_t total = track.left.size();
  while (!eos) {
    // Once all samples are handed over n is 0, and writing 0 samples tells the encoder that the
    // input has ended. It then marks its last packet, and the page carrying that mark ends the
    // outer loop. An empty track takes this path at once.
    const std::size_t n = std::min(kBlock, total - pos);
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      std::copy_n(track.left.data() + pos, n, buf[0]);
      std::copy_n(track.right.data() + pos, n, buf[1]);
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      pos += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (!eos && ogg_stream_pageout(&os, &page)) {
          write_page();
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  if (std::ferror(f.get())) {
    why = "write error on " + path;
    return false;
  }
  return true;
}

}  // namespace synth
