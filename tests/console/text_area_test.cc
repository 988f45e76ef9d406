/*
 * Checks the cursor arithmetic of a text area: placing cells, ending lines, scrolling, clearing,
 * and marks that are located again later. Each test builds its own small area, moves the cursor
 * with Place and LineEnd, and compares the result with a zero-based row and column. The two flags
 * of a Placement tell whether the cursor changed rows before the character was placed and whether
 * it did so after.
 */
#include "console/text_area.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace quadratic::console {
namespace {

using Position = TextArea::Position;
using Placement = TextArea::Placement;

void PlaceCells(TextArea& area, int count) {
  for (int i = 0; i < count; ++i) area.Place(1);
}

TEST(TextArea, MovesToTheNextRowAtOnceInTheRightmostColumn) {
  TextArea area(80, 24);
  PlaceCells(area, 78);
  EXPECT_EQ(area.Place(1), Placement{});
  EXPECT_EQ(area.cursor(), (Position{0, 79}));
  // This 80th cell fills row 0, so the cursor is on row 1 before any line end; the LineEnd below
  // therefore leaves row 1 empty.
  EXPECT_EQ(area.Place(1), (Placement{false, true}));
  EXPECT_EQ(area.cursor(), (Position{1, 0}));
  area.LineEnd();
  EXPECT_EQ(area.cursor(), (Position{2, 0}));
}

TEST(TextArea, WideCharacterThatDoesNotFitGoesToTheNextRow) {
  TextArea area(10, 5);
  PlaceCells(area, 9);
  // One column is left and the character needs two, so it takes columns 0 and 1 of row 1. Six more
  // cells bring the cursor to column 8, where the next wide character fits exactly.
  EXPECT_EQ(area.Place(2), (Placement{true, false}));
  EXPECT_EQ(area.cursor(), (Position{1, 2}));
  PlaceCells(area, 6);
  EXPECT_EQ(area.Place(2), (Placement{false, true}));
  EXPECT_EQ(area.cursor(), (Position{2, 0}));
}

TEST(TextArea, ZeroWidthLeavesTheCursor) {
  TextArea area(10, 5);
  PlaceCells(area, 3);
  EXPECT_EQ(area.Place(0), Placement{});
  EXPECT_EQ(area.cursor(), (Position{0, 3}));
}

TEST(TextArea, ScrollsAtTheBottomRow) {
  TextArea area(10, 3);
  area.LineEnd();
  const TextArea::Mark secondRow = area.MarkCursor();
  area.LineEnd();
  const TextArea::Mark thirdRow = area.MarkCursor();
  PlaceCells(area, 4);
  area.LineEnd();
  EXPECT_EQ(area.cursor(), (Position{2, 0}));
  EXPECT_EQ(area.Locate(thirdRow), (Position{1, 0}));
  EXPECT_EQ(area.Locate(secondRow), (Position{0, 0}));
  area.LineEnd();
  EXPECT_EQ(area.Locate(thirdRow), (Position{0, 0}));
}

TEST(TextArea, FillingTheBottomRowScrolls) {
  TextArea area(4, 2);
  area.LineEnd();
  area.Place(1);
  const TextArea::Mark mark = area.MarkCursor();
  PlaceCells(area, 3);
  EXPECT_EQ(area.cursor(), (Position{1, 0}));
  EXPECT_EQ(area.Locate(mark), (Position{0, 1}));
}

TEST(TextArea, ScrolledOutMarkLandsTopLeft) {
  TextArea area(10, 2);
  PlaceCells(area, 5);
  const TextArea::Mark mark = area.MarkCursor();
  area.LineEnd();
  area.LineEnd();
  // The second line end scrolls row 0 out, and the mark loses its column 5 along with its row.
  EXPECT_EQ(area.Locate(mark), (Position{0, 0}));
}

// A cleared area fills from its top row again: rows scroll only once the
// bottom row is passed, and marks taken after the clear locate as placed.
TEST(TextArea, ClearedAreaFillsFromTheTopBeforeItScrolls) {
  TextArea area(10, 3);
  for (int i = 0; i < 5; ++i) area.LineEnd();
  PlaceCells(area, 4);
  area.Clear();
  EXPECT_EQ(area.cursor(), (Position{0, 0}));
  // Read after the clear, so the checks below count only the scrolling that follows it.
  const std::int64_t scrolled = area.scrolled();
  PlaceCells(area, 3);
  const TextArea::Mark mark = area.MarkCursor();
  area.LineEnd();
  area.LineEnd();
  EXPECT_EQ(area.scrolled(), scrolled);
  EXPECT_EQ(area.Locate(mark), (Position{0, 3}));
  area.LineEnd();
  EXPECT_EQ(area.scrolled(), scrolled + 1);
  EXPECT_EQ(area.Locate(mark), (Position{0, 0}));
}

TEST(TextArea, MarksSurviveMovingBack) {
  TextArea area(10, 3);
  PlaceCells(area, 9);
  const TextArea::Mark lastColumn = area.MarkCursor();
  area.Place(1);
  EXPECT_EQ(area.cursor(), (Position{1, 0}));
  area.MoveTo(area.Locate(lastColumn));
  EXPECT_EQ(area.cursor(), (Position{0, 9}));
}

TEST(TextArea, SizesBelowOneCountAsOne) {
  TextArea area(0, -3);
  EXPECT_EQ(area.columns(), 1);
  EXPECT_EQ(area.rows(), 1);
  EXPECT_EQ(area.Place(1), (Placement{false, true}));
  EXPECT_EQ(area.cursor(), (Position{0, 0}));
}

}  // namespace
}  // namespace quadratic::console
