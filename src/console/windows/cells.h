// Cell arithmetic of the Windows console backend, apart from the console.
#pragma once

#include <cstdint>
#include <vector>

#include "console/text_area.h"

namespace quadratic::console::windows {

// The attribute after choosing `colour` as the foreground: the colour's bits
// 0 to 3 become the foreground, the background colour (bits 4 to 6) stays,
// and background intensity (bit 7) and everything above it clear.
std::uint16_t ForegroundAttribute(int colour, std::uint16_t attribute);

// Cells of one row: `length` cells from `start` to the right.
struct RowSpan {
  TextArea::Position start;
  int length = 0;
  friend bool operator==(const RowSpan&, const RowSpan&) = default;
};

// The cells from `from` up to, not including, `to`, in reading order, as one
// span per row, in an area `columns` wide. None when `to` does not come
// after `from`.
std::vector<RowSpan> SpansBetween(TextArea::Position from, TextArea::Position to, int columns);

}  // namespace quadratic::console::windows
