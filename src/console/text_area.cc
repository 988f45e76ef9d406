/*
 * Moves a cursor by arithmetic alone; line ends on the bottom row raise a scroll count, which
 * later turns marks back into rows.
 */
#include "console/text_area.h"

#include <algorithm>

namespace quadratic::console {

TextArea::TextArea(int columns, int rows)
    : columns_(std::max(columns, 1)), rows_(std::max(rows, 1)) {}

TextArea::Placement TextArea::Place(int cells) {
  Placement placement;
  // At column 0 a character wider than the row stays, since the next row is no wider.
  if (cursor_.column > 0 && cursor_.column + cells > columns_) {
    LineEnd();
    placement.rowChangeBefore = true;
  }
  cursor_.column = std::min(cursor_.column + cells, columns_);
  if (cursor_.column == columns_) {
    LineEnd();
    placement.rowChangeAfter = true;
  }
  return placement;
}

void TextArea::LineEnd() {
  cursor_.column = 0;
  if (cursor_.row + 1 < rows_) {
    ++cursor_.row;
  } else {
    // The cursor's row stays; a mark made on row 23 is now located at 22.
    ++scrolled_;
  }
}

TextArea::Position TextArea::Locate(const Mark& mark) const {
  const std::int64_t row = mark.line - scrolled_;
  if (row < 0) return Position{};
  return Position{static_cast<int>(row), mark.column};
}

}  // namespace quadratic::console
