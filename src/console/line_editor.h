// The line being typed at an entry prompt, apart from the screen.
//
// Pure: it takes keys and says what changed, and the backend draws that.
// The line holds at most kMaxAnswerBytes bytes. What is shown differs from
// what is stored for control characters and for bytes the screen cannot
// show, which are stored as typed and shown as '?', so no byte taken from
// input is ever written to the screen as a control.
#pragma once

#include <bitset>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.h"

namespace quadratic::console {

// How the screen shows stored bytes.
class ByteDisplay {
 public:
  // A terminal: whole UTF-8 characters as they are, in the cells they take;
  // a byte from 0x80 up that starts no valid character as '?'.
  static ByteDisplay Utf8();
  // A console with a single-byte code page: every byte as itself in one
  // cell where `showable` says the code page shows it, '?' elsewhere.
  static ByteDisplay SingleByte(const std::bitset<256>& showable);

  bool utf8() const { return utf8_; }
  // Whether a byte that is a whole character is shown as itself.
  bool ShowsAlone(unsigned char byte) const;

 private:
  bool utf8_ = true;
  std::bitset<256> showable_;
};

class LineEditor {
 public:
  explicit LineEditor(const ByteDisplay& display) : display_(display) {}

  enum class Change {
    kNone,         // the key changes nothing
    kAppended,     // a new character at the end: draw last_shown()
    kExtended,     // a zero-width mark joined the last character: draw last_shown()
    kRemovedLast,  // the last character went
    kCleared,      // the whole line went
    kEnded,        // Enter: text() is the answer
  };

  Change Apply(const Key& key);

  const std::string& text() const { return text_; }

  // What the last change drew: the bytes to write and the cells they take.
  std::string_view last_shown() const { return last_shown_; }
  int last_cells() const { return last_cells_; }

 private:
  Change Append(std::string_view bytes);
  Change RemoveLast();
  Change Clear();

  ByteDisplay display_;
  std::string text_;
  // Stored bytes of each character as the screen shows it: one character
  // with any zero-width marks that followed it.
  std::vector<std::size_t> shown_;
  std::string last_shown_;
  int last_cells_ = 0;
};

// Cells a character takes on a terminal: 0 for combining marks and other
// zero-width code points, 2 for East Asian wide and emoji, 1 otherwise.
int CellWidth(char32_t code_point);

// The code point of one whole, valid UTF-8 character.
char32_t DecodeUtf8(std::string_view character);

}  // namespace quadratic::console
