/*
 * Checks how one Windows console key event becomes a key of the program, or none. Each row of a
 * table pairs an event, built by Down and sometimes turned into a release by Up, with the expected
 * result, and a single test walks the table. The expected result is a character, Escape, a key
 * without a character that carries its scan code, or nothing.
 */
#include "console/windows/key_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quadratic::console::windows {
namespace {

// Virtual-key codes and scan codes as a PC keyboard reports them.
struct Case {
  const char* name;
  KeyEvent event;
  // Empty when the event must yield no key at all: a release, or a modifier or lock key pressed
  // alone.
  std::optional<Key> key;
};

// These bits have the values of the Win32 control key state and are combined with | in an event.
constexpr std::uint32_t kShiftPressed = 0x0010;
constexpr std::uint32_t kLeftCtrlPressed = 0x0008;
constexpr std::uint32_t kRightAltPressed = 0x0001;
constexpr std::uint32_t kNumLockOn = 0x0020;
constexpr std::uint32_t kEnhancedKey = 0x0100;

KeyEvent Down(std::uint16_t virtualKey, std::uint16_t scanCode, std::uint8_t character,
              std::uint32_t controlKeys = 0) {
  return KeyEvent{true, virtualKey, scanCode, character, controlKeys};
}

KeyEvent Up(KeyEvent event) {
  event.keyDown = false;
  return event;
}

Key Char(char c) { return Key::Character(std::string(1, c)); }

// Left Alt outranks the character: with it, 'a' gives scan code 0x1e = 30 and even Escape gives 1.
// AltGr arrives as right Alt with left Ctrl and must still give its character '@'. Escape is known
// by its key code or by character 27, so either alone is enough. A scan code of 0x013b is cut to
// its low byte, 0x3b = 59.
const std::vector<Case> kCases = {
    {"letter", Down(0x41, 0x1e, 'a'), Char('a')},
    {"shifted letter", Down(0x41, 0x1e, 'A', kShiftPressed), Char('A')},
    {"digit with Num Lock on", Down(0x31, 0x02, '1', kNumLockOn), Char('1')},
    {"Enter", Down(0x0d, 0x1c, '\r'), Char('\r')},
    {"Backspace", Down(0x08, 0x0e, 0x08), Char('\x08')},
    {"Ctrl-C is the character 3", Down(0x43, 0x2e, 0x03, kLeftCtrlPressed), Char('\x03')},
    {"Ctrl-Z is the character 26", Down(0x5a, 0x2c, 0x1a, kLeftCtrlPressed), Char('\x1a')},
    {"Escape", Down(0x1b, 0x01, 0x1b), Key::Escape()},
    {"Escape without its character", Down(0x1b, 0x01, 0), Key::Escape()},
    {"Ctrl-[ types the Escape character", Down(0xdb, 0x1a, 0x1b, kLeftCtrlPressed), Key::Escape()},
    {"8-bit character", Down(0xde, 0x28, 0xe9), Char('\xe9')},
    {"AltGr character", Down(0x51, 0x10, '@', kRightAltPressed | kLeftCtrlPressed), Char('@')},
    {"F1", Down(0x70, 0x3b, 0), Key::NoCharacter(59)},
    {"F12", Down(0x7b, 0x58, 0), Key::NoCharacter(88)},
    {"up arrow", Down(0x26, 0x48, 0, kEnhancedKey), Key::NoCharacter(72)},
    {"Delete", Down(0x2e, 0x53, 0, kEnhancedKey), Key::NoCharacter(83)},
    {"left Alt with a letter", Down(0x41, 0x1e, 'a', kLeftAltPressed), Key::NoCharacter(30)},
    {"left Alt with Escape", Down(0x1b, 0x01, 0x1b, kLeftAltPressed), Key::NoCharacter(1)},
    {"left Alt with F4", Down(0x73, 0x3e, 0, kLeftAltPressed), Key::NoCharacter(62)},
    {"only the scan code's low byte", Down(0x70, 0x013b, 0), Key::NoCharacter(59)},
    {"release of a letter", Up(Down(0x41, 0x1e, 'a')), std::nullopt},
    {"release of Escape", Up(Down(0x1b, 0x01, 0x1b)), std::nullopt},
    {"release of F1", Up(Down(0x70, 0x3b, 0)), std::nullopt},
    {"Shift alone", Down(0x10, 0x2a, 0, kShiftPressed), std::nullopt},
    {"Ctrl alone", Down(0x11, 0x1d, 0, kLeftCtrlPressed), std::nullopt},
    {"left Alt alone", Down(0x12, 0x38, 0, kLeftAltPressed), std::nullopt},
    {"right Alt alone", Down(0x12, 0x38, 0, kRightAltPressed | kEnhancedKey), std::nullopt},
    {"left Shift by its own code", Down(0xa0, 0x2a, 0), std::nullopt},
    {"right Ctrl by its own code", Down(0xa3, 0x1d, 0), std::nullopt},
    {"Caps Lock", Down(0x14, 0x3a, 0), std::nullopt},
    {"Num Lock", Down(0x90, 0x45, 0, kEnhancedKey), std::nullopt},
    {"Scroll Lock", Down(0x91, 0x46, 0), std::nullopt},
};

TEST(KeyFromEvent, Table) {
  for (const Case& c : kCases) {
    // The row's name is printed on failure, and the loop goes on to the remaining rows.
    EXPECT_EQ(KeyFromEvent(c.event), c.key) << c.name;
  }
}

}  // namespace
}  // namespace quadratic::console::windows
