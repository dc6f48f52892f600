#pragma once
// Numbers as text, alike on every build and in every locale: a decimal
// number that fills the whole text reads in, and a number writes out as the
// shortest text that reads back as exactly the same number. On the desktop
// these are std::from_chars and std::to_chars; the WebAssembly build's
// library lacks their floating-point forms and gets the same results another
// way.
#include <string>
#include <string_view>

namespace engine {

// False (and `out` untouched) unless the whole text is one number.
bool parse_number(std::string_view text, double& out);
std::string number_text(double value);

// The same through the C library, which every build has (the WebAssembly
// build's way; kept on every build so that tests hold it to the first).
bool parse_number_c(std::string_view text, double& out);
std::string number_text_c(double value);

}  // namespace engine
