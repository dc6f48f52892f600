// gemlash_synth: renders the game's sounds and music from their text sources.
//   gemlash_synth sfx   IN.sfx   OUT.wav  META.json
//   gemlash_synth score IN.score OUT.ogg  META.json
//   gemlash_synth index OUT.index.json META.json...
// META records the asset's name (the source's file name), its file relative to
// the asset folder, its type, its real length, its mastering category,
// whether it loops and how hard the mastering limiter worked; index gathers
// them.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "synth.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Exit code 2 marks a wrong command line, while render and index return 1 when the work itself
// fails.
int usage() {
  std::cerr
      << "usage: gemlash_synth sfx IN OUT.wav META | score IN OUT.ogg META | index OUT META...\n";
  return 2;
}

bool read(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// Writes one line of JSON. With source sounds/jump.sfx and output build/sfx/jump.wav, the name is
// "jump" and the file is "sfx/jump.wav": just the last folder of the output path is kept.
bool write_meta(const std::string& meta, const fs::path& source, const fs::path& output,
                const char* type, double seconds, const std::string& category, bool loop,
                double limited_db = 0) {
  json m = {{"name", source.stem().string()},
            {"file", (output.parent_path().filename() / output.filename()).generic_string()},
            {"type", type},
            {"seconds", std::round(seconds * 10000) / 10000},
            {"category", category},
            {"loop", loop},
            {"limited_db", std::round(limited_db * 10) / 10}};
  std::ofstream out(meta);
  out << m.dump() << "\n";
  return static_cast<bool>(out);
}

int render(const std::string& mode, const std::string& in, const std::string& out,
           const std::string& meta) {
  std::string text, why;
  if (!read(in, text)) {
    std::cerr << in << ": cannot read\n";
    return 1;
  }
  synth::Error err;
  // The output folders are made before rendering, since opening a file for writing does not create
  // them.
  fs::create_directories(fs::path(out).parent_path());
  fs::create_directories(fs::path(meta).parent_path());
  if (mode == "sfx") {
    synth::Effect effect;
    if (!synth::render_sfx(text, in, effect, err)) {
      std::cerr << err.text << "\n";
      return 1;
    }
    // The description is written after the audio has succeeded, so a failed write_wav leaves no
    // new one behind. write_wav fills why when it fails, so an empty why means that write_meta was
    // the one to fail.
    if (!synth::write_wav(out, effect.mono, why) ||
        !write_meta(meta, in, out, "sound", static_cast<double>(effect.mono.size()) / synth::kRate,
                    effect.category, false)) {
      std::cerr << (why.empty() ? meta + ": cannot write" : why) << "\n";
      return 1;
    }
    return 0;
  }
  synth::Track track;
  if (!synth::render_score(text, in, track, err)) {
    std::cerr << err.text << "\n";
    return 1;
  }
  // Same order and same use of why as for effects. The length here comes from the track, and the
  // limiter's work is recorded too.
  if (!synth::write_ogg(out, track, why) ||
      !write_meta(meta, in, out, "music", track.seconds, track.category, track.loop,
                  track.limited_db)) {
    std::cerr << (why.empty() ? meta + ": cannot write" : why) << "\n";
    return 1;
  }
  return 0;
}

int index(const std::string& out, int count, char** metas) {
  json sounds = json::array();
  for (int i = 0; i < count; ++i) {
    std::ifstream in(metas[i]);
    // With exceptions turned off, bad JSON or a file that cannot be opened comes back as a
    // discarded value, so the message can name the file. OUT is opened after all inputs have
    // parsed, so such an error leaves an existing index untouched.
    json m = json::parse(in, nullptr, false);
    if (m.is_discarded()) {
      std::cerr << metas[i] << ": not a sound description\n";
      return 1;
    }
    sounds.push_back(m);
  }
  // Sorting by name makes the index independent of the order of the arguments.
  std::sort(sounds.begin(), sounds.end(),
            [](const json& a, const json& b) { return a["name"] < b["name"]; });
  std::ofstream o(out);
  o << json{{"sounds", sounds}}.dump(1) << "\n";
  return o ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string mode = argv[1];
  // The files start at argv[3]. With none given, count is 0 and the index holds an empty list.
  if (mode == "index") return index(argv[2], argc - 3, argv + 3);
  if ((mode == "sfx" || mode == "score") && argc == 5)
    return render(mode, argv[2], argv[3], argv[4]);
  return usage();
}
