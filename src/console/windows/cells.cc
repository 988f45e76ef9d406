#include "console/windows/cells.h"

namespace quadratic::console::windows {

std::uint16_t ForegroundAttribute(int colour, std::uint16_t attribute) {
  return static_cast<std::uint16_t>((static_cast<unsigned>(colour) & 0x8fu) | (attribute & 0x70u));
}

std::vector<RowSpan> SpansBetween(TextArea::Position from, TextArea::Position to, int columns) {
  std::vector<RowSpan> spans;
  for (int row = from.row; row <= to.row; ++row) {
    const int first = row == from.row ? from.column : 0;
    const int end = row == to.row ? to.column : columns;
    if (end > first) spans.push_back(RowSpan{{row, first}, end - first});
  }
  return spans;
}

}  // namespace quadratic::console::windows
