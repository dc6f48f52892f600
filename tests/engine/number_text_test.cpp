// Numbers as text: the C library's way (the web build's) against the
// standard library's, for what the save files and scripts hold.
#include "engine/number_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Gives the same texts and values to two ways of reading and writing numbers and asks for the same
// outcome from both. Reading is compared by success, by value and by what is left behind on
// failure. Writing is compared by text, and each text is read back to the very number it came
// from.
TEST(NumberText, BothWaysReadTheSameTexts) {
  const char* texts[] = {"0",   "1",         "-1",    "0.3",      "3.",    ".5",  "1e3", "2.5E-2",
                         "-0",  "123456789", "1e400", "inf",      "nan",   "",    "-",   "+1",
                         " 1",  "1 ",        "1.2.3", "0x10",     "1e",    "1e+", "e5",  ".",
                         "1,5", "--1",       "1e5x",  "infinite", "1e-400"};
  // On some of these the usual library calls differ by themselves: strtod skips a leading space
  // and accepts "+1" and "0x10" whole, which std::from_chars does not.
  for (const char* t : texts) {
    double a = 42, b = 42;
    const bool std_ok = engine::parse_number(t, a), c_ok = engine::parse_number_c(t, b);
    EXPECT_EQ(c_ok, std_ok) << "'" << t << "'";
    // NaN is unequal even to itself, so for it only the agreement on success can be checked.
    if (std_ok && c_ok && !std::isnan(a)) {
      EXPECT_EQ(a, b) << "'" << t << "'";
    }
    if (!c_ok) {
      EXPECT_EQ(b, 42) << "a text that is no number leaves the value alone";
    }
  }
}

TEST(NumberText, BothWaysWriteTheShortestTextThatReadsBack) {
  // 0.1 + 0.2 is not the same double as 0.3 and needs all of 0.30000000000000004 to read back
  // exactly; a text cut shorter would give another number.
  const double values[] = {0,
                           1,
                           -1,
                           0.1,
                           0.3,
                           0.7,
                           5,
                           100,
                           1234567,
                           2.5,
                           1e-7,
                           1e21,
                           -0.0,
                           1.0 / 3,
                           123456.789,
                           0.1 + 0.2,
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::min()};
  for (double v : values) {
    const std::string c = engine::number_text_c(v), s = engine::number_text(v);
    double back = 0;
    ASSERT_TRUE(engine::parse_number(c, back)) << c;
    EXPECT_EQ(back, v) << c;
    // The comparison of numbers above takes -0 and 0 as equal, so it is this one that holds both
    // ways to the same sign.
    EXPECT_EQ(c, s);
  }
  // What the options and slots hold is written alike.
  for (double v : {0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 3.0, 99.0, 250.0})
    EXPECT_EQ(engine::number_text_c(v), engine::number_text(v));
}

}  // namespace
