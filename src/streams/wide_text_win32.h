// The program's text is UTF-8; the Windows API takes and gives names and
// messages as UTF-16. The conversions between the two, for the Windows
// files of every layer (built on Windows only).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quadratic::streams {

// `text` as UTF-16; std::nullopt, with the system's error set, when it is
// not valid UTF-8 (a name that no file can have).
std::optional<std::wstring> WideFromUtf8(std::string_view text);

// `text` as UTF-8, a surrogate without its pair as U+FFFD; std::nullopt,
// with the system's error set, when the system cannot convert it.
std::optional<std::string> Utf8FromWide(std::wstring_view text);

}  // namespace quadratic::streams
