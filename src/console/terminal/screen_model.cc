#include "console/terminal/screen_model.h"

#include <algorithm>

namespace quadratic::console::terminal {

ScreenModel::ScreenModel(int columns, int rows)
    : area_(columns, rows),
      cells_(static_cast<std::size_t>(area_.columns()) * static_cast<std::size_t>(area_.rows())) {}

const ScreenModel::Cell& ScreenModel::At(int row, int column) const {
  return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(area_.columns()) +
                static_cast<std::size_t>(column)];
}

ScreenModel::Cell& ScreenModel::CellAt(int row, int column) {
  return const_cast<Cell&>(static_cast<const ScreenModel&>(*this).At(row, column));
}

void ScreenModel::Clear() {
  std::fill(cells_.begin(), cells_.end(), Cell{});
  area_.Clear();
  hasLastPlaced_ = false;
}

TextArea::Placement ScreenModel::Place(std::string_view shown, int cells, int colour) {
  if (cells == 0) {
    const std::int64_t row = lastPlaced_.line - area_.scrolled();
    if (hasLastPlaced_ && row >= 0)
      CellAt(static_cast<int>(row), lastPlaced_.column).shown += shown;
    return area_.Place(0);
  }
  const TextArea::Mark before = area_.MarkCursor();
  const std::int64_t scrolled = area_.scrolled();
  const TextArea::Placement placement = area_.Place(cells);
  ScrollCells(area_.scrolled() - scrolled);
  lastPlaced_ = placement.rowChangeBefore ? TextArea::Mark{before.line + 1, 0} : before;
  hasLastPlaced_ = true;
  const std::int64_t row = lastPlaced_.line - area_.scrolled();
  if (row < 0) return placement;  // a one-row area has scrolled it out already
  const int atRow = static_cast<int>(row);
  const int lastColumn = std::min(lastPlaced_.column + cells, area_.columns()) - 1;
  Cell& cell = CellAt(atRow, lastPlaced_.column);
  cell = Cell{std::string(shown), colour, false};
  for (int column = lastPlaced_.column + 1; column <= lastColumn; ++column) {
    CellAt(atRow, column) = Cell{std::string(), colour, true};
  }
  return placement;
}

void ScreenModel::LineEnd() {
  const std::int64_t scrolled = area_.scrolled();
  area_.LineEnd();
  ScrollCells(area_.scrolled() - scrolled);
}

TextArea::Position ScreenModel::EraseFrom(const TextArea::Mark& mark) {
  const TextArea::Position position = area_.Locate(mark);
  BlankFrom(position);
  area_.MoveTo(position);
  return position;
}

// The top rows leave, and as many blank rows come in at the bottom.
void ScreenModel::ScrollCells(std::int64_t rows) {
  if (rows <= 0) return;
  const auto columns = static_cast<std::size_t>(area_.columns());
  const std::size_t moved = std::min(static_cast<std::size_t>(rows) * columns, cells_.size());
  std::rotate(cells_.begin(), cells_.begin() + static_cast<std::ptrdiff_t>(moved), cells_.end());
  std::fill(cells_.end() - static_cast<std::ptrdiff_t>(moved), cells_.end(), Cell{});
}

void ScreenModel::BlankFrom(TextArea::Position position) {
  const std::size_t first =
      static_cast<std::size_t>(position.row) * static_cast<std::size_t>(area_.columns()) +
      static_cast<std::size_t>(position.column);
  std::fill(cells_.begin() + static_cast<std::ptrdiff_t>(std::min(first, cells_.size())),
            cells_.end(), Cell{});
}

}  // namespace quadratic::console::terminal
