#include "streams/wide_text_win32.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <limits>

namespace quadratic::streams {
namespace {

// The conversions count in int; longer texts are refused, as the system
// would refuse a name or a line of that size anyway.
bool FitsInt(std::size_t size) {
  if (size <= static_cast<std::size_t>(std::numeric_limits<int>::max())) return true;
  SetLastError(ERROR_ARITHMETIC_OVERFLOW);
  return false;
}

}  // namespace

std::optional<std::wstring> WideFromUtf8(std::string_view text) {
  if (text.empty()) return std::wstring();
  if (!FitsInt(text.size())) return std::nullopt;
  const int size = static_cast<int>(text.size());
  const int length =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (length == 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  const int written =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length);
  if (written == 0) return std::nullopt;
  wide.resize(static_cast<std::size_t>(written));
  return wide;
}

std::optional<std::string> Utf8FromWide(std::wstring_view text) {
  if (text.empty()) return std::string();
  if (!FitsInt(text.size())) return std::nullopt;
  const int size = static_cast<int>(text.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  if (length == 0) return std::nullopt;
  std::string utf8(static_cast<std::size_t>(length), '\0');
  const int written =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), length, nullptr, nullptr);
  if (written == 0) return std::nullopt;
  utf8.resize(static_cast<std::size_t>(written));
  return utf8;
}

}  // namespace quadratic::streams
