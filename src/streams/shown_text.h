// How bytes taken from outside (typed answers, arguments, file names, input
// lines) are shown. A control byte is never written as itself, so that no
// input can send a sequence of its own to the terminal that shows it: it is
// shown as kShownForControl instead.
#pragma once

#include <string>
#include <string_view>

namespace quadratic::streams {

inline constexpr char kShownForControl = '?';

// The bytes below 0x20, and DEL.
constexpr bool IsControlByte(unsigned char byte) { return byte < 0x20 || byte == 0x7f; }

// `c`, or kShownForControl for a control byte.
constexpr char ShownByte(char c) {
  return IsControlByte(static_cast<unsigned char>(c)) ? kShownForControl : c;
}

// `text` with every control byte shown as kShownForControl.
std::string Shown(std::string_view text);

}  // namespace quadratic::streams
