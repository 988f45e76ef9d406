// Turns the Windows console's key events into keys.
//
// Pure: the event's fields are copied into a KeyEvent by the backend, so the
// rules are the same, and tested, on every platform.
#pragma once

#include <cstdint>
#include <optional>

#include "console/key.h"

namespace quadratic::console::windows {

// The fields of a console key event that decide the key.
struct KeyEvent {
  bool keyDown = false;
  std::uint16_t virtualKey = 0;
  std::uint16_t scanCode = 0;
  std::uint8_t character = 0;  // in the console's code page; 0 when none
  std::uint32_t controlKeys = 0;
};

// The console's codes for the keys and key states these rules look at.
inline constexpr std::uint32_t kLeftAltPressed = 0x0002;

// The key an event stands for, or nothing: releases, and Shift, Ctrl, Alt
// or a lock key pressed alone, are no keys. A key pressed
// with the left Alt key gives no character (the right Alt key is AltGr,
// which types characters); Escape, and Ctrl-[ which types its character, are
// the Escape key; any other key gives
// its character, or, without one, its scan code as the second code.
std::optional<Key> KeyFromEvent(const KeyEvent& event);

}  // namespace quadratic::console::windows
