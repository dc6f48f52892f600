// The synthesizer that renders the game's sounds: its formats' faults, the
// seamless loop and the lengths it reports.
#include <gtest/gtest.h>

#include <cmath>

#include "loudness.hpp"
#include "mastering.hpp"
#include "synth.hpp"

namespace {

// One faulty score and a piece of the error it must give; what labels the case in failure
// messages.
struct BadScore {
  const char* what;
  const char* text;
  const char* message;  // part of the error
};

TEST(Synth, ScoreFaultsNameTheLine) {
  const std::string head = "tempo 120\ninstrument lead square\ndrums kit arcade\n";
  const BadScore cases[] = {
      {"too long", "pattern A\nlead C4*17\nsong A\n", ":5: lead runs 17 steps"},
      {"too short", "pattern A\nlead C4*15\nsong A\n", "lead fills 15 of 16"},
      {"not a note", "pattern A\nlead H4*16\nsong A\n", ":5: not a note"},
      {"hold first", "pattern A\nlead - C4*15\nsong A\n", "a hold (-) must follow a note"},
      {"bad chord", "pattern A\nlead C4:blue*16\nsong A\n", "unknown chord blue"},
      {"bad drum", "pattern A\nkit k.z.k.h.k.h.k.h.\nsong A\n", "unknown drum z"},
      {"no pattern", "pattern A\nlead C4*16\nsong B\n", ":6: no pattern named B"},
      {"no song", "pattern A\nlead C4*16\n", "no song line"},
      {"open group", "pattern A\nlead [C4*4 *4\nsong A\n", "unclosed group"},
      {"unknown word", "pattern A\nbass C4*16\nsong A\n", ":5: unknown word bass"},
      {"bad setting", "instrument x saw wobble=2\n", "unknown instrument setting wobble"},
      {"no kit", "drums box vol=0.5\n", ":4: drums box need a kit: arcade beach"},
      {"unknown kit", "drums box jungle\n", ":4: drums box need a kit"},
      {"unknown category", "category loud\n", ":4: unknown category loud"},
  };
  for (const auto& c : cases) {
    synth::Track t;
    // A new error for each case, so a message left by an earlier one cannot satisfy the search.
    synth::Error err;
    EXPECT_FALSE(synth::render_score(head + c.text, "t.score", t, err)) << c.what;
    EXPECT_NE(err.text.find(c.message), std::string::npos) << c.what << ": " << err.text;
    // The error must begin with the name passed to render_score, not just contain it.
    EXPECT_EQ(err.text.rfind("t.score:", 0), 0u) << c.what;
  }
}

// Played twice in a row, a looped track must sound exactly like its own
// repetition: the tail of its last notes and echoes is folded onto its start.
TEST(Synth, ALoopedTrackRepeatsWithoutASeam) {
  // The notes fill 4 + 4 + 4 steps and the group of two steps played twice the last 4, which makes
  // the bar of 16. The last note starts at step 14, so its long release rings past the bar's end.
  const std::string score =
      "tempo 120\necho 3 0.5\n"
      "instrument lead square release=1.5 echo=0.6\n"
      "pattern A\nlead C5*4 E5*4 G5*4 [C6 -]*2\n";
  synth::Track once, twice;
  synth::Error err;
  ASSERT_TRUE(synth::render_score(score + "song A\n", "t", once, err)) << err.text;
  ASSERT_TRUE(synth::render_score(score + "song A A\n", "t", twice, err)) << err.text;
  ASSERT_EQ(twice.left.size(), 2 * once.left.size());
  EXPECT_DOUBLE_EQ(once.seconds, 2.0);  // one bar at 120 bpm
  double worst = 0, level = 0;
  for (std::size_t i = 0; i < once.left.size(); ++i) {
    // The second half of twice follows a real first pass, so it holds the ringing notes where they
    // naturally fall. The single pass has them folded onto its start, and the two must agree
    // sample by sample.
    worst = std::max(
        worst, static_cast<double>(std::fabs(once.left[i] - twice.left[i + once.left.size()])));
    level = std::max(level, static_cast<double>(std::fabs(once.left[i])));
  }
  // Two silent tracks would also match, so the loop must be audible for the comparison to count.
  EXPECT_GT(level, 0.1);
  EXPECT_LT(worst, 1e-3);
  // And the start already carries the last note's ringing tail.
  EXPECT_GT(std::fabs(once.left[10]) + std::fabs(once.right[10]), 0.01);
}

TEST(Synth, AJingleKeepsItsTailAndEndsInSilence) {
  synth::Track t;
  synth::Error err;
  ASSERT_TRUE(
      synth::render_score("tempo 120\nloop no\ninstrument lead square release=0.5\n"
                          "pattern A\nlead C5*16\nsong A\n",
                          "t", t, err))
      << err.text;
  // The note fills one bar, 2.0 seconds at 120 bpm. With "loop no" the release is added after the
  // bar instead of being folded back.
  EXPECT_GT(t.seconds, 2.0);
  EXPECT_LT(t.seconds, 2.0 + 4.0);
  EXPECT_FLOAT_EQ(t.left.back(), 0.0f);
}

TEST(Synth, AnEffectLastsItsLongestLayer) {
  synth::Effect fx;
  synth::Error err;
  ASSERT_TRUE(
      synth::render_sfx("wave square\nsustain 0.1\ndecay 0.1\n[layer]\ndelay 0.2\nwave noise\n"
                        "sustain 0.05\ndecay 0.05\n",
                        "x.sfx", fx, err))
      << err.text;
  // The first layer ends at 0.1 + 0.1 = 0.2 seconds, the second at 0.2 + 0.05 + 0.05 = 0.3. The
  // effect lasts until the later end, not the sum of both.
  EXPECT_EQ(fx.mono.size(), static_cast<std::size_t>(0.3 * synth::kRate));
  float peak = 0;
  for (float s : fx.mono) peak = std::max(peak, std::fabs(s));
  EXPECT_GT(peak, 0.1f);
  EXPECT_LE(peak, 0.89f);
}

TEST(Synth, EffectFaultsNameTheLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"wave square\nwobble 3\n", "x.sfx:2: unknown parameter wobble"},
      {"wave organ\n", "x.sfx:1: unknown wave organ"},
      {"decay -1\n", "x.sfx:1: decay cannot be negative"},
      {"vibrato 1\n", "x.sfx:1: vibrato takes a depth and a speed"},
      {"pitch high\n", "x.sfx:1: a number was expected after pitch"},
      {"sustain 0\ndecay 0\n", "has no length"},
      {"category music\n", "x.sfx:1: unknown category music"},
  };
  // Most messages carry the line, counted from 1; the effect without a length is matched by its
  // text alone.
  for (const auto& [text, message] : cases) {
    synth::Effect out;
    synth::Error err;
    EXPECT_FALSE(synth::render_sfx(text, "x.sfx", out, err)) << text;
    EXPECT_NE(err.text.find(message), std::string::npos) << err.text;
  }
}

// The power of one side from `from` to `to` seconds.
double power(const std::vector<float>& x, double from, double to) {
  double sum = 0;
  // The range is half open, from a up to but not including b. It must lie inside x, as nothing
  // here checks the bounds.
  const auto a = static_cast<std::size_t>(from * synth::kRate);
  const auto b = static_cast<std::size_t>(to * synth::kRate);
  for (std::size_t i = a; i < b; ++i) sum += static_cast<double>(x[i]) * x[i];
  // The mean of the squares, so a steady 0.5 gives 0.25. An empty range would divide by zero.
  return sum / static_cast<double>(b - a);
}

// Four notes (or hits) a beat apart at 120 bpm, each marked differently:
// the marks must order their loudness.
TEST(Synth, DynamicsAndAccentsOrderTheLoudnessOfNotesAndHits) {
  struct Case {
    const char* line;
    const char* what;
  };
  const Case cases[] = {
      {"lead  p C5*4 mf C5*4 f C5*4 C5*4>", "p < mf < f < f accented"},
      {"kit   pp s... mf g... p s... mf S...", "pp < ghost < p < accent"},
  };
  for (const Case& c : cases) {
    synth::Track t;
    synth::Error err;
    ASSERT_TRUE(synth::render_score(std::string("tempo 120\nloop no\n"
                                                "instrument lead square release=0.01\n"
                                                "drums kit arcade\npattern A\n") +
                                        c.line + "\nsong A\n",
                                    "t", t, err))
        << err.text;
    // Starting from 0, the first beat just has to be audible; each later one needs more than 1.2
    // times the power of the one before it.
    double last = 0;
    for (int beat = 0; beat < 4; ++beat) {
      // A beat is 0.5 seconds at 120 bpm. Beat 2 is measured from 1.0 to 1.2, its opening part,
      // well before the next note begins.
      const double p = power(t.left, beat * 0.5, beat * 0.5 + 0.2);
      EXPECT_GT(p, last * 1.2) << c.what << ", beat " << beat;
      last = p;
    }
  }
}

// Every kit plays every drum it names, and no two kits sound alike.
TEST(Synth, EveryKitHasEveryDrum) {
  std::vector<std::vector<float>> hits;
  for (const std::string& kit : synth::kit_names()) {
    for (char kind : std::string("kshoctmyxr")) {
      // A fresh silent buffer for each drum, so the peak belongs to that drum and not to an
      // earlier hit.
      std::vector<float> out(synth::kRate, 0.0f);
      synth::render_drum(kit, kind, 1.0, out.data(), out.size(), 1);
      EXPECT_GT(synth::sample_peak(out), 0.05) << kit << " " << kind;
      // One kick for each kit, in the order of kit_names(), so the indexes in the comparison below
      // also name the kits.
      if (kind == 'k') hits.push_back(out);
    }
  }
  for (std::size_t a = 0; a < hits.size(); ++a)
    for (std::size_t b = a + 1; b < hits.size(); ++b)
      EXPECT_NE(hits[a], hits[b]) << synth::kit_names()[a] << " " << synth::kit_names()[b];
}

// The renderer masters: each asset reaches its category's loudness without
// its true peak passing the ceiling, with no DC and from silence.
TEST(Synth, RenderedSoundsMeetTheirCategoryWithoutDcOrClicks) {
  synth::Error err;
  synth::Track t;
  ASSERT_TRUE(
      synth::render_score("tempo 120\ncategory caves\ninstrument lead square duty=0.1\n"
                          "pattern A\nlead C4*8 G4*8\nsong A A A A A\n",
                          "t", t, err))
      << err.text;
  // Five bars of 2 seconds are measured, 10 seconds in all. The thin pulse spends unequal time
  // high and low, which gives the DC check an offset to catch.
  const synth::Measurement mt = synth::measure({t.left, t.right});
  EXPECT_NEAR(mt.integrated, -18.0, 0.1);
  EXPECT_LT(mt.dc, 1e-3);
  const std::pair<const char*, const char*> effects[] = {
      // A thin pulse blip: loudness wins.
      {"category ui\nwave square\nduty 0.1\npitch 880\nsustain 0.1\ndecay 0.1\n", "ui"},
      // A tick too short to be loud: the peak wins.
      {"category alert\nwave square\npitch 2000\nsustain 0.004\ndecay 0.004\n", "peak"},
  };
  for (const auto& [text, what] : effects) {
    synth::Effect fx;
    ASSERT_TRUE(synth::render_sfx(text, "x.sfx", fx, err)) << err.text;
    const synth::Measurement m = synth::measure(synth::Stereo::mono(fx.mono));
    // The two effects meet different limits: the blip must arrive at its loudness, while the 8 ms
    // tick reaches the peak ceiling first and stays quieter.
    if (std::string(what) == "ui") {
      EXPECT_NEAR(m.momentary_max, -20.0, 0.1);
      EXPECT_LT(m.dc, 1e-3);  // the pulse's offset is gone
    } else {
      EXPECT_NEAR(m.true_peak_db, synth::kRenderPeakDb, 0.05);
      EXPECT_LT(m.momentary_max, -16.0);
    }
    // Exactly zero at both ends, because a jump from or to silence is heard as a click.
    EXPECT_EQ(fx.mono.front(), 0.0f) << what;
    EXPECT_EQ(fx.mono.back(), 0.0f) << what;
  }
}

}  // namespace
