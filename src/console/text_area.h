// Where the cursor stands in the text area, and when the row changes.
//
// The console this program is written for moves the cursor to the next row
// as soon as a character lands in the rightmost column; terminals instead
// defer that wrap until the next character. This model keeps the console's
// rule, and says when the backend must change rows itself, so the cursor
// it tracks and the terminal's cursor always agree.
#pragma once

#include <cstdint>

namespace quadratic::console {

class TextArea {
 public:
  struct Position {
    int row = 0;
    int column = 0;
    friend bool operator==(const Position&, const Position&) = default;
  };

  // A place in the text that stays put while the area scrolls under it.
  // The area's own marks count rows since the start and cells in the row;
  // a backend that lays its text out again at another size (the terminal's)
  // makes marks of its own, counting lines of that text and what was
  // placed on them, so that they stay right whatever the layout.
  struct Mark {
    std::int64_t line = 0;
    int column = 0;
  };

  // What placing a character asks of the terminal: a row change (CR LF)
  // before it, when it is too wide for what is left of the row, and after
  // it, when it filled the row.
  struct Placement {
    bool rowChangeBefore = false;
    bool rowChangeAfter = false;
    friend bool operator==(const Placement&, const Placement&) = default;
  };

  // Sizes below one cell count as one.
  TextArea(int columns, int rows);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  Position cursor() const { return cursor_; }
  // Rows that have left the top since the start.
  std::int64_t scrolled() const { return scrolled_; }

  void Clear() { cursor_ = Position{}; }
  Placement Place(int cells);
  void LineEnd();

  Mark MarkCursor() const { return Mark{scrolled_ + cursor_.row, cursor_.column}; }
  // Where a mark stands now: the top-left cell once its row has scrolled out.
  Position Locate(const Mark& mark) const;
  void MoveTo(Position position) { cursor_ = position; }

 private:
  int columns_;
  int rows_;
  Position cursor_;
  std::int64_t scrolled_ = 0;
};

}  // namespace quadratic::console
