// The line being typed at an entry prompt, apart from the screen.
//
// Pure: it takes keys and says what changed, and the terminal backend draws
// that. The line holds at most kMaxBytes bytes. What is shown differs from
// what is stored for control characters and stray bytes, which are stored
// as typed and shown as '?', so no byte taken from input is ever written to
// the terminal as a control.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_decoder.h"

namespace quadratic::console {

class LineEditor {
 public:
  static constexpr std::size_t kMaxBytes = 254;

  enum class Change {
    kNone,       // the key changes nothing
    kAppended,   // a new character at the end: draw last_shown()
    kExtended,   // a zero-width mark joined the last character: draw last_shown()
    kRemovedLast,  // the last character went
    kCleared,    // the whole line went
    kEnded,      // Enter: text() is the answer
  };

  Change Apply(const Key& key);

  const std::string& text() const { return text_; }
  bool empty() const { return shown_.empty(); }

  // What the last change drew: the bytes to write and the cells they take.
  std::string_view last_shown() const { return last_shown_; }
  int last_cells() const { return last_cells_; }

 private:
  Change Append(std::string_view bytes);
  Change RemoveLast();
  Change Clear();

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
