// One key press as the line editor and WaitKey take it, whichever backend
// read it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace quadratic::console {

struct Key {
  enum class Kind : std::uint8_t {
    kCharacter,    // one byte (controls included) or one whole UTF-8 character
    kEscape,       // the Escape key alone
    kNoCharacter,  // arrows, function and editing keys, Alt with a key
  };

  static Key Character(std::string_view bytes);
  static Key Escape();
  // `code` is the key's second code: the PC keyboard scan code, 0 when the
  // key is not known.
  static Key NoCharacter(std::uint8_t code);

  std::string_view text() const { return {bytes.data(), size}; }

  Kind kind = Kind::kCharacter;
  std::uint8_t size = 0;
  std::array<char, 4> bytes{};
  std::uint8_t code = 0;

  friend bool operator==(const Key&, const Key&) = default;
};

}  // namespace quadratic::console
