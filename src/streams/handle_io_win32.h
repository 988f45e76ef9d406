// Whole writes to a Windows handle, for the Windows files of this layer
// (built on Windows only).
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstddef>
#include <limits>
#include <string_view>

namespace quadratic::streams {

// The most that one ReadFile or WriteFile call takes: its count is a DWORD.
inline constexpr std::size_t kMostPerCall = std::numeric_limits<DWORD>::max();

// Writes all of `bytes`, resuming after short writes. False, with the
// system's error set, when the handle fails or takes nothing.
bool WriteAllToHandle(HANDLE handle, std::string_view bytes);

}  // namespace quadratic::streams
