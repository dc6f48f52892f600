// Music from text scores: instruments, patterns of notes per channel, and the
// song's order of patterns. A looped track's tail (releases, echoes) is
// folded back onto its start, so the loop point has no seam.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>

#include "mastering.hpp"
#include "synth.hpp"

namespace synth {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTailSeconds = 4.0;  // longest release plus echoes
constexpr double kCutFade = 0.004;    // a note cut by the next one fades this fast
constexpr double kAccent = 1.35;      // an accented note is this much louder...
constexpr double kAccentPunch = 0.5;  // ...and louder still at its start
constexpr double kAccentTime = 0.04;  // seconds the punch takes to fade

// The defaults stand until parse_instrument overwrites them. At 0, pwm, echo, vib, arp, detune,
// glide and lowpass are switched off. Pan runs from -1 (left) to 1 (right). For drums, volume, pan
// and echo are the settings that count, as render_drum gets just the kit, the kind of hit and its
// velocity.
struct Instrument {
  Wave wave = Wave::square;
  Adsr env;
  double duty = 0.5, pwm = 0, pwm_rate = 0.5;
  double volume = 0.3, pan = 0, echo = 0;
  double vib = 0, vib_rate = 5.5, vib_delay = 0.25;  // semitones, Hz, seconds
  double arp = 0.0;    // seconds per chord note (chords as fast arpeggios)
  double detune = 0;   // cents of a second voice, for width
  double glide = 0;    // seconds from the previous note's pitch
  double lowpass = 0;  // Hz
  bool drums = false;
  std::string kit;  // drums only
};

// Dynamics, written in a line before the notes they apply to; each
// instrument's part of a pattern starts at mf.
const std::map<std::string, double>& dynamics() {
  static const std::map<std::string, double> k = {{"pp", 0.35}, {"p", 0.5},  {"mp", 0.7},
                                                  {"mf", 1.0},  {"f", 1.25}, {"ff", 1.5}};
  return k;
}

// Chord names after a colon: intervals from the root.
const std::map<std::string, std::vector<int>>& chords() {
  static const std::map<std::string, std::vector<int>> k = {
      {"maj", {0, 4, 7}},    {"min", {0, 3, 7}},  {"7", {0, 4, 7, 10}}, {"maj7", {0, 4, 7, 11}},
      {"m7", {0, 3, 7, 10}}, {"sus4", {0, 5, 7}}, {"sus2", {0, 2, 7}},  {"dim", {0, 3, 6}},
      {"aug", {0, 4, 8}},    {"5", {0, 7, 12}},   {"oct", {0, 12}},     {"add9", {0, 4, 7, 14}},
      {"m9", {0, 3, 7, 14}}, {"6", {0, 4, 7, 9}}, {"m6", {0, 3, 7, 9}}};
  return k;
}

// The step counts from the start of the pattern; render_score adds the pattern's place in the
// song. The default chord of a single 0 is the plain note.
struct Note {
  int step = 0, length = 1;  // in steps
  int midi = 60;
  std::vector<int> chord{0};
  double velocity = 1;
  bool accent = false;
};

struct Hit {
  int step = 0;
  char kind = 'k';
  double velocity = 1;
};

// One instrument's part of one pattern. Several source lines for the same instrument are joined
// into one of these, in the order written.
struct Line {
  std::string instrument;
  std::vector<Note> notes;  // pitched
  std::vector<Hit> hits;    // drums
};

struct Pattern {
  int bars = 1;
  std::vector<Line> lines;
};

// Time is counted in steps: beat is steps per beat and bar is steps per bar. The instrument map
// sorts by name, so instrument_order keeps the order of the file, in which render_score works and
// hands out its seeds.
struct Song {
  double tempo = 120;
  int beat = 4, bar = 16;
  double swing = 0;
  std::string category;  // of the mastering targets
  bool loop = true;
  int echo_steps = 3;
  double echo_feedback = 0.35;
  std::map<std::string, Instrument> instruments;
  std::vector<std::string> instrument_order;
  std::map<std::string, Pattern> patterns;
  std::vector<std::pair<std::string, int>> order;  // pattern, transposition
};

// Returns false so that a caller can report and leave in one statement.
bool fail(Error& err, const std::string& file, int line, const std::string& what) {
  err.text = file + ":" + std::to_string(line) + ": " + what;
  return false;
}

bool to_number(const std::string& s, double& out) {
  std::istringstream in(s);
  // Reaching the end of the string is part of the test: "4" passes, "4x" does not.
  return (in >> out) && in.eof();
}

bool parse_instrument(std::istringstream& in, Instrument& ins, std::string& why) {
  std::string kv;
  while (in >> kv) {
    const auto eq = kv.find('=');
    double v = 0;
    if (eq == std::string::npos || !to_number(kv.substr(eq + 1), v)) {
      why = "expected key=number, got " + kv;
      return false;
    }
    const std::string k = kv.substr(0, eq);
    // A table of member pointers sends each key to its field. The envelope's fields belong to
    // another type, so they are matched by hand below. A key given twice keeps its last value.
    static const std::map<std::string, double Instrument::*> kKeys = {
        {"duty", &Instrument::duty},
        {"pwm", &Instrument::pwm},
        {"pwmrate", &Instrument::pwm_rate},
        {"vol", &Instrument::volume},
        {"pan", &Instrument::pan},
        {"echo", &Instrument::echo},
        {"vib", &Instrument::vib},
        {"vibrate", &Instrument::vib_rate},
        {"vibdelay", &Instrument::vib_delay},
        {"arp", &Instrument::arp},
        {"detune", &Instrument::detune},
        {"glide", &Instrument::glide},
        {"lowpass", &Instrument::lowpass}};
    if (auto it = kKeys.find(k); it != kKeys.end())
      ins.*(it->second) = v;
    else if (k == "attack")
      ins.env.attack = v;
    else if (k == "decay")
      ins.env.decay = v;
    else if (k == "sustain")
      ins.env.sustain = v;
    else if (k == "release")
      ins.env.release = v;
    else {
      why = "unknown instrument setting " + k;
      return false;
    }
  }
  return true;
}

// One token of a pitched line: C4, C4*3, A3:min*8, . (rest), - (hold); a
// note ending in > is accented.
bool parse_pitched(std::string tok, Line& line, int& step, double velocity, std::string& why) {
  bool accent = false;
  // The mark is taken off first because it stands at the very end, after any length: C4*3> is an
  // accented note of three steps.
  if (tok.size() > 1 && tok.back() == '>') accent = true, tok.pop_back();
  std::string body = tok;
  int count = 1;
  if (const auto star = tok.find('*'); star != std::string::npos) {
    body = tok.substr(0, star);
    double c = 0;
    if (!to_number(tok.substr(star + 1), c) || c < 1 || c != std::floor(c)) {
      why = "bad length in " + tok;
      return false;
    }
    count = static_cast<int>(c);
  }
  if (body == ".") {
    step += count;
    return true;
  }
  if (body == "-") {
    // A hold lengthens the last note, which must end exactly at the current step; after a rest it
    // does not, and the hold is refused. C4*2 followed by - gives one note of three steps. Notes
    // and step carry over between source lines, so a hold may open a later line of the same
    // pattern, but not the pattern itself.
    if (line.notes.empty() || line.notes.back().step + line.notes.back().length != step) {
      why = "a hold (-) must follow a note";
      return false;
    }
    line.notes.back().length += count;
    step += count;
    return true;
  }
  Note n;
  std::string pitch = body;
  if (const auto colon = body.find(':'); colon != std::string::npos) {
    pitch = body.substr(0, colon);
    auto it = chords().find(body.substr(colon + 1));
    if (it == chords().end()) {
      why = "unknown chord " + body.substr(colon + 1);
      return false;
    }
    n.chord = it->second;
  }
  if (!parse_note(pitch, n.midi)) {
    why = "not a note: " + tok;
    return false;
  }
  n.step = step, n.length = count;
  n.velocity = velocity, n.accent = accent;
  line.notes.push_back(n);
  step += count;
  return true;
}

// "[a b]*3" -> "a b a b a b" ("[a b]" alone is once), innermost groups first.
bool expand_groups(std::string& s, std::string& why) {
  for (;;) {
    // The first ] and the nearest [ before it enclose a group with no other inside. Each pass
    // replaces one such group, so nested ones unfold from the inside out: "[a [b]*2]" becomes a
    // group of a b b, then plain notes.
    const auto close = s.find(']');
    if (close == std::string::npos) break;
    const auto open = s.rfind('[', close);
    if (open == std::string::npos) {
      why = "a ] without its [";
      return false;
    }
    std::size_t end = close + 1;
    int times = 1;
    if (end < s.size() && s[end] == '*') {
      // A star without a number gives 0 here and is refused below.
      times = std::atoi(s.c_str() + end + 1);
      ++end;
      while (end < s.size() && std::isdigit(static_cast<unsigned char>(s[end]))) ++end;
    }
    if (times < 1) {
      why = "a group is written [notes]*count";
      return false;
    }
    // The spaces keep the last note of one repeat from running into the first note of the next.
    const std::string inner = " " + s.substr(open + 1, close - open - 1) + " ";
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += inner;
    s.replace(open, end - open, repeated);
  }
  if (s.find('[') != std::string::npos) {
    why = "an unclosed group";
    return false;
  }
  return true;
}

bool parse_song(const std::string& text, const std::string& file, Song& song, Error& err) {
  std::istringstream in(text);
  std::string raw;
  int line_no = 0;
  // Points into song.patterns. Inserting into a std::map does not move its elements, so the
  // pointer survives later patterns.
  Pattern* current = nullptr;
  std::string current_name;
  std::map<std::string, int> filled;  // pattern line -> steps written so far
  std::map<std::string, double> dyn;  // pattern line -> its dynamic so far
  // Every line fills its pattern exactly: a short line is a slip of the pen.
  auto check_filled = [&](int at) {
    // Checks the instruments that wrote something in the current pattern; one that is absent from
    // it is simply silent. It has to run before filled is cleared for the next pattern, and once
    // more at the end of the text for the last one.
    if (!current) return true;
    for (const auto& [ins, steps] : filled)
      if (steps != current->bars * song.bar)
        return fail(err, file, at,
                    "pattern " + current_name + ": " + ins + " fills " + std::to_string(steps) +
                        " of " + std::to_string(current->bars * song.bar) + " steps");
    return true;
  };
  while (std::getline(in, raw)) {
    ++line_no;
    // A comment starts with '#' at a word's start (C#4 is a note).
    for (std::size_t i = 0; i < raw.size(); ++i)
      if (raw[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(raw[i - 1])))) {
        raw.erase(i);
        break;
      }
    std::istringstream line(raw);
    std::string key;
    if (!(line >> key)) continue;
    std::string why;
    if (key == "tempo" || key == "beat" || key == "bar" || key == "swing") {
      double v = 0;
      // Zero is accepted for swing alone, as the others divide or size the song.
      if (!(line >> v) || v < 0 || (v == 0 && key != "swing"))
        return fail(err, file, line_no, key + " needs a positive number");
      if (key == "tempo")
        song.tempo = v;
      else if (key == "beat")
        song.beat = static_cast<int>(v);
      else if (key == "bar")
        song.bar = static_cast<int>(v);
      else
        song.swing = v;
    } else if (key == "category") {
      line >> song.category;
      if (!find_target(song.category, true))
        return fail(err, file, line_no, "unknown category " + song.category);
    } else if (key == "loop") {
      std::string v;
      line >> v;
      if (v != "yes" && v != "no") return fail(err, file, line_no, "loop is yes or no");
      song.loop = v == "yes";
    } else if (key == "echo") {
      if (!(line >> song.echo_steps >> song.echo_feedback) || song.echo_feedback >= 0.95)
        return fail(err, file, line_no, "echo takes a delay in steps and a feedback below 0.95");
    } else if (key == "instrument" || key == "drums") {
      std::string name;
      Instrument ins;
      line >> name;
      if (name.empty()) return fail(err, file, line_no, "the instrument has no name");
      if (key == "drums") {
        ins.drums = true;
        // Drums start louder than the 0.3 of pitched instruments. This is set before
        // parse_instrument, so a vol setting still wins.
        ins.volume = 0.6;
        line >> ins.kit;
        if (!has_kit(ins.kit)) {
          std::string all;
          for (const auto& k : kit_names()) all += " " + k;
          return fail(err, file, line_no, "drums " + name + " need a kit:" + all);
        }
      } else {
        std::string wave;
        line >> wave;
        if (!parse_wave(wave, ins.wave)) return fail(err, file, line_no, "unknown wave " + wave);
      }
      if (!parse_instrument(line, ins, why)) return fail(err, file, line_no, why);
      if (song.instruments.count(name))
        return fail(err, file, line_no, "instrument " + name + " twice");
      song.instruments[name] = ins;
      song.instrument_order.push_back(name);
    } else if (key == "pattern") {
      std::string name;
      int bars = 1;
      line >> name;
      if (name.empty()) return fail(err, file, line_no, "the pattern has no name");
      // A failed read leaves 0 in bars, so the default has to be set again.
      if (!(line >> bars)) bars = 1;
      if (song.patterns.count(name)) return fail(err, file, line_no, "pattern " + name + " twice");
      if (!check_filled(line_no)) return false;
      current = &song.patterns[name];
      current_name = name;
      current->bars = std::max(1, bars);
      filled.clear();
      dyn.clear();
    } else if (key == "song") {
      std::string tok;
      // Patterns must be defined above the song line that names them. Several song lines add up,
      // each continuing the order.
      while (line >> tok) {
        int times = 1, shift = 0;
        // The count is split off before the transposition, so the shift is written first:
        // verse+5*2 plays verse twice, five semitones up.
        if (const auto star = tok.find('*'); star != std::string::npos) {
          times = std::atoi(tok.c_str() + star + 1);
          tok.erase(star);
        }
        if (const auto sign = tok.find_first_of("+-"); sign != std::string::npos) {
          shift = std::atoi(tok.c_str() + sign);
          tok.erase(sign);
        }
        if (!song.patterns.count(tok)) return fail(err, file, line_no, "no pattern named " + tok);
        if (times < 1) return fail(err, file, line_no, "bad repeat count");
        for (int i = 0; i < times; ++i) song.order.emplace_back(tok, shift);
      }
    } else if (song.instruments.count(key)) {
      if (!current) return fail(err, file, line_no, "notes outside a pattern");
      const Instrument& ins = song.instruments[key];
      Line* target = nullptr;
      // Looks the part up afresh for each source line, because adding a part to the vector can
      // move the others.
      for (Line& l : current->lines)
        if (l.instrument == key) target = &l;
      if (!target) {
        current->lines.push_back(Line{key, {}, {}});
        target = &current->lines.back();
      }
      // A reference into filled, so the count carries on when the instrument has another line in
      // this pattern.
      int& step = filled[key];
      std::string rest;
      std::getline(line, rest);
      if (!expand_groups(rest, why)) return fail(err, file, line_no, why);
      std::istringstream notes(rest);
      std::string tok;
      // Also a reference: a change of dynamic lasts into the instrument's next line and ends when
      // the next pattern clears dyn. try_emplace sets mf the first time and leaves a later value
      // alone.
      double& velocity = dyn.try_emplace(key, dynamics().at("mf")).first->second;
      while (notes >> tok) {
        if (auto dyn = dynamics().find(tok); dyn != dynamics().end()) {
          velocity = dyn->second;
        } else if (ins.drums) {
          // "k.h." one step a letter; "x*4" one letter for several steps.
          if (const auto star = tok.find('*'); star != std::string::npos) {
            // Spelled out as letters, so x*4 goes through the loop below as xxxx and takes four
            // steps.
            const int times = std::atoi(tok.c_str() + star + 1);
            if (star != 1 || times < 1) return fail(err, file, line_no, "bad drum repeat " + tok);
            tok = std::string(static_cast<std::size_t>(times), tok[0]);
          }
          // A capital letter is an accent, g a ghost note of the snare.
          for (char c : tok) {
            // Bar lines are for the eye and take no step. A dot or a dash takes a step without a
            // hit, since drums have no holds.
            if (c == '|') continue;
            if (c != '.' && c != '-') {
              static const std::string kKinds = "kshoctmyxr";
              const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
              Hit h{step, lower, velocity};
              if (c == 'g')
                h.kind = 's', h.velocity *= 0.4;
              else if (kKinds.find(lower) == std::string::npos)
                return fail(err, file, line_no, std::string("unknown drum ") + c);
              else if (c != lower)
                h.velocity *= kAccent;
              target->hits.push_back(h);
            }
            ++step;
          }
        } else if (tok != "|" && !parse_pitched(tok, *target, step, velocity, why)) {
          return fail(err, file, line_no, why);
        }
      }
      // Too many steps are reported at the line that overruns. Too few can be known only when the
      // pattern ends, which is left to check_filled.
      if (step > current->bars * song.bar)
        return fail(err, file, line_no,
                    key + " runs " + std::to_string(step) + " steps in a pattern of " +
                        std::to_string(current->bars * song.bar));
    } else {
      return fail(err, file, line_no, "unknown word " + key);
    }
  }
  if (!check_filled(line_no)) return false;
  if (song.order.empty()) return fail(err, file, line_no, "the score has no song line");
  return true;
}

// ---- pitched voices ----

struct Placed {
  // The gate is how long the note is held before its release begins. Both gate and cut are
  // measured from start, not from the beginning of the song.
  std::size_t start, gate, cut;  // samples: start, gate length, hard end (next note)
  double freq, from_freq;        // from_freq: the glide's start
  std::vector<int> chord;
  double velocity = 1;
  bool accent = false;
};

// Adds one note to mono, which points at the note's first sample; room is the number of samples
// from there to the end of the buffer and must not be exceeded. The seed sets the oscillators'
// start, so the same seed repeats the same sound.
void render_voice(const Instrument& ins, const Placed& p, float* mono, std::size_t room,
                  std::uint32_t seed) {
  // Without an arpeggio speed a chord sounds whole: one oscillator pair per note.
  const bool whole_chord = p.chord.size() > 1 && ins.arp <= 0;
  const std::size_t voices = whole_chord ? p.chord.size() : 1;
  std::vector<Oscillator> a, b;
  // The offsets 0, 3, 5, 8, 10 and so on give each oscillator of the chord a seed of its own.
  for (std::size_t k = 0; k < voices; ++k)
    a.emplace_back(seed + 5 * k), b.emplace_back(seed + 5 * k + 3);
  // Dividing by the square root keeps a chord about as loud as one note: three voices get 0.577
  // each.
  const double chord_gain = 1.0 / std::sqrt(static_cast<double>(voices));
  // Softer notes are darker too, as on a real instrument.
  OnePole lp;
  // At velocity 0.5 the cutoff falls to 0.75 of its setting, at 1.5 it rises to 1.25. An accent
  // does not brighten the note, as it is not part of p.velocity.
  if (ins.lowpass > 0) lp.set_lowpass(ins.lowpass * std::clamp(0.5 + 0.5 * p.velocity, 0.4, 1.3));
  const double level = p.velocity * (p.accent ? kAccent : 1.0);
  const double gate = static_cast<double>(p.gate) / kRate;
  const std::size_t natural = static_cast<std::size_t>(ins.env.length(gate) * kRate);
  const std::size_t fade = static_cast<std::size_t>(kCutFade * kRate);
  // The note ends at the first of three limits: the end of the buffer, the end of its release, or
  // the next note plus the short fade.
  const std::size_t end = std::min({room, natural, p.cut + fade});
  for (std::size_t i = 0; i < end; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double semis = 0;
    // Steps through the chord and starts over: at 0.05 s per note, a three-note chord sounds its
    // third note at 0.12 s and its root again at 0.16 s.
    if (p.chord.size() > 1 && ins.arp > 0)
      semis += p.chord[static_cast<std::size_t>(t / ins.arp) % p.chord.size()];
    // The depth grows over 0.2 s after the delay, so the vibrato does not set in with a jump.
    if (ins.vib > 0 && t > ins.vib_delay)
      semis +=
          ins.vib * std::min(1.0, (t - ins.vib_delay) / 0.2) * std::sin(2 * kPi * ins.vib_rate * t);
    double f = p.freq;
    // Moves by equal ratios in equal times, so the pitch rises evenly to the ear: from 220 to 440
    // Hz it passes 311 Hz halfway.
    if (ins.glide > 0 && t < ins.glide)
      f = p.from_freq * std::pow(p.freq / p.from_freq, t / ins.glide);
    f *= std::pow(2.0, semis / 12.0);
    // The pulse-width sweep follows the time in the song, not in the note, so it runs on across
    // notes instead of starting over with each.
    const double duty = ins.duty + ins.pwm * std::sin(2 * kPi * ins.pwm_rate *
                                                      (static_cast<double>(p.start) / kRate + t));
    double v = 0;
    for (std::size_t k = 0; k < voices; ++k) {
      const double fk = whole_chord ? f * std::pow(2.0, p.chord[k] / 12.0) : f;
      double w = a[k].next(ins.wave, fk, duty);
      // The weights sum to 1, so the second voice adds width without raising the possible peak.
      if (ins.detune != 0)
        w = 0.6 * w + 0.4 * b[k].next(ins.wave, fk * std::pow(2.0, ins.detune / 1200), duty);
      v += w * chord_gain;
    }
    if (ins.lowpass > 0) v = lp.process(static_cast<float>(v));
    double env = ins.env.level(t, gate) * level;
    // An accented note starts at 1.35 * 1.5 = 2.025 times its plain level, is at about 1.6 times
    // after 0.04 s and settles at 1.35.
    if (p.accent) env *= 1.0 + kAccentPunch * std::exp(-t / kAccentTime);
    // Falls linearly to almost nothing where the loop ends, which avoids a click when the next
    // note takes over.
    if (i > p.cut) env *= 1.0 - static_cast<double>(i - p.cut) / fade;
    mono[i] += static_cast<float>(v * env);
  }
}

}  // namespace

bool render_score(const std::string& text, const std::string& file, Track& out, Error& err) {
  Song song;
  if (!parse_song(text, file, song, err)) return false;
  // At tempo 120 with 4 steps to a beat, a step lasts 60 / 120 / 4 = 0.125 s.
  const double step_samples = 60.0 / song.tempo / song.beat * kRate;
  // Each position is computed from the start of the song and rounded once, so rounding errors do
  // not add up. Swing delays every odd step by a part of a step: 0.3 puts step 1 at 1.3 steps and
  // leaves step 2 in place.
  auto sample_of = [&](long step) {
    double s = step * step_samples;
    if (song.swing > 0 && step % 2 == 1) s += song.swing * step_samples;
    return static_cast<std::size_t>(std::llround(s));
  };
  long total_steps = 0;
  for (const auto& [name, shift] : song.order) total_steps += song.patterns[name].bars * song.bar;
  const std::size_t length = sample_of(total_steps);
  const std::size_t tail = static_cast<std::size_t>(kTailSeconds * kRate);
  // The extra room lets releases and echoes ring past the last step; it is folded back or trimmed
  // further down.
  const std::size_t n = length + tail;
  std::vector<float> left(n, 0.0f), right(n, 0.0f), send(n, 0.0f), voice(n, 0.0f);

  // Each note and hit takes the next number, so the same score gives the same seeds on every run.
  // Reordering the instruments changes them.
  std::uint32_t seed = 7;
  for (const std::string& name : song.instrument_order) {
    const Instrument& ins = song.instruments[name];
    // The squares of the two gains sum to 1, so the power stays the same wherever the sound sits;
    // in the centre both are 0.707.
    const double lg = std::sqrt(0.5 * (1 - ins.pan)), rg = std::sqrt(0.5 * (1 + ins.pan));
    std::fill(voice.begin(), voice.end(), 0.0f);
    // Gather this instrument's notes over the whole song, in time order.
    std::vector<Placed> placed;
    std::vector<Hit> hits;
    long base = 0;
    for (const auto& [pname, shift] : song.order) {
      const Pattern& p = song.patterns[pname];
      for (const Line& l : p.lines) {
        if (l.instrument != name) continue;
        for (const Note& note : l.notes) {
          Placed pl;
          pl.start = sample_of(base + note.step);
          // The difference of two placed steps, so swing makes a one-step note on an even step
          // longer and on an odd one shorter.
          pl.gate = sample_of(base + note.step + note.length) - pl.start;
          pl.freq = midi_to_hz(note.midi + shift);
          // The previous note is looked up across patterns. The very first has none and starts at
          // its own pitch, so it does not glide unless the song loops.
          pl.from_freq = placed.empty() ? pl.freq : placed.back().freq;
          pl.chord = note.chord;
          pl.velocity = note.velocity, pl.accent = note.accent;
          pl.cut = n;
          placed.push_back(pl);
        }
        for (Hit h : l.hits) {
          h.step += static_cast<int>(base);
          hits.push_back(h);
        }
      }
      base += p.bars * song.bar;
    }
    // A pitched instrument plays one note or chord at a time: the next start cuts off what is left
    // of the release. The last note keeps n, which amounts to no cut.
    for (std::size_t i = 0; i + 1 < placed.size(); ++i)
      placed[i].cut = placed[i + 1].start - placed[i].start;
    // Looped, the last note is cut by the first one of the next time round,
    // and the first one glides from the last.
    if (song.loop && !placed.empty()) {
      placed.back().cut = placed.front().start + length - placed.back().start;
      placed.front().from_freq = placed.back().freq;
    }
    for (const Placed& p : placed)
      render_voice(ins, p, voice.data() + p.start, n - p.start, seed++);
    for (const Hit& h : hits) {
      const std::size_t at = sample_of(h.step);
      render_drum(ins.kit, h.kind, h.velocity, voice.data() + at, n - at, seed++);
    }
    for (std::size_t i = 0; i < n; ++i) {
      // The voice buffer is mono, so the echo send carries the instrument's volume but not its
      // pan.
      const float v = static_cast<float>(voice[i] * ins.volume);
      left[i] += static_cast<float>(v * lg);
      right[i] += static_cast<float>(v * rg);
      send[i] += static_cast<float>(v * ins.echo);
    }
  }

  // Ping-pong echo, a step-synced delay between the two sides.
  const std::size_t d = std::max<std::size_t>(
      1, static_cast<std::size_t>(std::llround(song.echo_steps * step_samples)));
  // The delay is at least one sample, as each side reads what the other wrote d samples before.
  std::vector<float> dl(n, 0.0f), dr(n, 0.0f);
  for (std::size_t i = 0; i < n; ++i) {
    // A sound enters on the left and changes sides at every repeat. With feedback 0.35, a send of
    // 1 comes back as 0.7 on the left after d, 0.245 on the right after 2d and 0.086 on the left
    // after 3d.
    const float from_r = i >= d ? dr[i - d] : 0.0f, from_l = i >= d ? dl[i - d] : 0.0f;
    dl[i] = send[i] + static_cast<float>(song.echo_feedback) * from_r;
    dr[i] = static_cast<float>(song.echo_feedback) * from_l;
    left[i] += from_l * 0.7f;
    right[i] += from_r * 0.7f;
  }
  // A gentle top-end roll-off and no DC, then the tail folded onto the start.
  OnePole tl, tr;
  tl.set_lowpass(13000), tr.set_lowpass(13000);
  for (std::size_t i = 0; i < n; ++i)
    left[i] = tl.process(left[i]), right[i] = tr.process(right[i]);
  // Filtering comes before the folding, so what the filters let ring on after the last note is
  // folded in with the tail.
  dc_block(left);
  dc_block(right);
  std::size_t keep = n;
  if (song.loop) {
    // The remainder wraps the tail round more than once when the song is shorter than the tail:
    // with a length of 3 s, the last of the 4 s lands on the first second again.
    for (std::size_t i = length; i < n; ++i) {
      left[(i - length) % length] += left[i];
      right[(i - length) % length] += right[i];
    }
    keep = length;
  } else {
    // The jingle ends when its last sound has died away.
    while (keep > length && std::fabs(left[keep - 1]) < 1e-4f && std::fabs(right[keep - 1]) < 1e-4f)
      --keep;
  }
  left.resize(keep), right.resize(keep);
  if (!song.loop) {
    // A jingle starts from silence and dies away into it.
    const std::size_t rise = std::min<std::size_t>(keep, kRate / 500);
    for (std::size_t i = 0; i < rise; ++i) {
      const float f = static_cast<float>(i) / rise;
      left[i] *= f, right[i] *= f;
    }
    // The last 50 ms fall in a straight line to exactly 0 on the final sample, just as the first
    // sample is 0 after the 2 ms rise. A shorter track uses its whole length.
    const std::size_t fade = std::min<std::size_t>(keep, kRate / 20);
    for (std::size_t i = 0; i < fade; ++i) {
      const float f = static_cast<float>(i) / fade;
      left[keep - 1 - i] *= f, right[keep - 1 - i] *= f;
    }
  }
  // Mastering comes last because it measures and limits the audio as it will be played, with the
  // tail already folded in. Without a category there is no loudness target, and the track is
  // scaled to the peak ceiling instead.
  master(left, &right, true, song.category, song.loop, &out.limited_db);
  out.left = std::move(left);
  out.right = std::move(right);
  out.loop = song.loop;
  out.category = song.category;
  out.seconds = static_cast<double>(song.loop ? length : keep) / kRate;
  return true;
}

}  // namespace synth
