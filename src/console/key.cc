/*
 * Builds keys whose fields outside their kind keep their defaults, so comparisons stay meaningful.
 */
#include "console/key.h"

#include <algorithm>

namespace quadratic::console {

Key Key::Character(std::string_view text) {
  Key key;
  key.kind = Kind::kCharacter;
  // Text beyond the array's four bytes is cut off.
  key.size = static_cast<std::uint8_t>(std::min(text.size(), key.bytes.size()));
  std::copy_n(text.begin(), key.size, key.bytes.begin());
  return key;
}

Key Key::Escape() {
  Key key;
  key.kind = Kind::kEscape;
  return key;
}

Key Key::NoCharacter(std::uint8_t code) {
  Key key;
  key.kind = Kind::kNoCharacter;
  key.code = code;
  return key;
}

}  // namespace quadratic::console
