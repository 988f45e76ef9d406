#include "console/windows/key_event.h"

#include <algorithm>
#include <array>

#include "console/console.h"

namespace quadratic::console::windows {
namespace {

constexpr std::uint8_t kEscapeCharacter = kEscapeCode;
constexpr std::uint16_t kEscapeKey = 0x1b;  // its virtual-key code

// Virtual-key codes of the keys that only change what other keys do:
// Shift, Ctrl and Alt (each also as left and right), Caps Lock, Num Lock
// and Scroll Lock.
constexpr std::array<std::uint16_t, 12> kModifierKeys{
    0x10, 0x11, 0x12, 0xa0, 0xa1, 0xa2, 0xa3, 0xa4, 0xa5, 0x14, 0x90, 0x91,
};

bool IsModifier(std::uint16_t virtualKey) {
  return std::find(kModifierKeys.begin(), kModifierKeys.end(), virtualKey) != kModifierKeys.end();
}

}  // namespace

std::optional<Key> KeyFromEvent(const KeyEvent& event) {
  if (!event.keyDown || IsModifier(event.virtualKey)) return std::nullopt;
  const auto secondCode = static_cast<std::uint8_t>(event.scanCode & 0xff);
  if ((event.controlKeys & kLeftAltPressed) != 0) return Key::NoCharacter(secondCode);
  // Some consoles (wine's) give the Escape key no character.
  if (event.virtualKey == kEscapeKey || event.character == kEscapeCharacter) return Key::Escape();
  if (event.character == 0) return Key::NoCharacter(secondCode);
  const char character = static_cast<char>(event.character);
  return Key::Character(std::string_view(&character, 1));
}

}  // namespace quadratic::console::windows
