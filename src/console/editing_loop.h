// The loop that reads one edited line, shared by the backends that edit in
// place (the terminal and the Windows console).
//
// The loop takes keys, hands them to a LineEditor and has the screen show
// what changed; each backend supplies only how it gets a key and draws, and
// how a stored byte is shown (its ByteDisplay).
#pragma once

#include <optional>
#include <string_view>

#include "console/console.h"
#include "console/key.h"
#include "console/line_editor.h"
#include "console/text_area.h"

namespace quadratic::console {

// What the loop needs of a backend.
class EditingScreen {
 public:
  virtual ~EditingScreen() = default;

  // The next key; std::nullopt when the input has ended.
  virtual std::optional<Key> NextKey() = 0;
  // Where the cursor stands, as a mark that scrolling does not move.
  virtual TextArea::Mark MarkCursor() const = 0;
  // Draws `shown` at the cursor in `cells` cells; 0 cells: a mark that joins
  // the character drawn last.
  virtual void Draw(std::string_view shown, int cells) = 0;
  // Blanks everything from `mark` to the end of the line being typed, and
  // puts the cursor there.
  virtual void EraseFrom(const TextArea::Mark& mark) = 0;
  // Enter: the cursor to the start of the next row.
  virtual void EndLine() = 0;
  // Makes what was drawn for one key visible.
  virtual void Show() = 0;

 protected:
  EditingScreen() = default;
  EditingScreen(const EditingScreen&) = default;
  EditingScreen& operator=(const EditingScreen&) = default;
};

// Reads one line at the cursor: characters echoed, Backspace and Escape
// undone on the screen too, Enter ending it. std::nullopt: the input ended.
std::optional<EntryLine> ReadEditedLine(EditingScreen& screen, const ByteDisplay& display);

}  // namespace quadratic::console
