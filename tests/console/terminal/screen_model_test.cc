#include "console/terminal/screen_model.h"

#include <gtest/gtest.h>

#include <string>

namespace quadratic::console::terminal {
namespace {

constexpr int kGrey = 7;
constexpr int kYellow = 14;

// A row as the model keeps it: each cell's bytes, '.' for a blank cell and
// '+' for the right half of a wide character.
std::string RowOf(const ScreenModel& screen, int row) {
  std::string text;
  for (int column = 0; column < screen.area().columns(); ++column) {
    const ScreenModel::Cell& cell = screen.At(row, column);
    text += cell.continuation ? "+" : cell.shown.empty() ? "." : cell.shown;
  }
  return text;
}

void PlaceText(ScreenModel& screen, const std::string& text, int colour) {
  for (const char c : text) screen.Place(std::string(1, c), 1, colour);
}

TEST(ScreenModel, KeepsEachCellWithItsColourAcrossWrapsAndScrolls) {
  ScreenModel screen(4, 2);
  PlaceText(screen, "ab", kYellow);
  PlaceText(screen, "cdef", kGrey);
  EXPECT_EQ(RowOf(screen, 0), "abcd");
  EXPECT_EQ(RowOf(screen, 1), "ef..");
  EXPECT_EQ(screen.At(0, 1).colour, kYellow);
  EXPECT_EQ(screen.At(0, 2).colour, kGrey);
  // The second row fills, the cursor moves on at once, and the area scrolls.
  PlaceText(screen, "gh", kGrey);
  EXPECT_EQ(RowOf(screen, 0), "efgh");
  EXPECT_EQ(RowOf(screen, 1), "....");
  EXPECT_EQ(screen.cursor(), (TextArea::Position{1, 0}));
  screen.LineEnd();
  EXPECT_EQ(RowOf(screen, 0), "....");
}

TEST(ScreenModel, WideCharacterTakesTwoCellsOrMovesToTheNextRow) {
  ScreenModel screen(5, 3);
  PlaceText(screen, "abc", kGrey);
  screen.Place("\xe4\xb8\xad", 2, kGrey);
  EXPECT_EQ(RowOf(screen, 0), "abc\xe4\xb8\xad+");
  screen.Place("x", 1, kGrey);
  screen.Place("\xe4\xb8\xad", 2, kGrey);
  screen.Place("y", 1, kGrey);
  screen.Place("\xe4\xb8\xad", 2, kGrey);
  EXPECT_EQ(RowOf(screen, 1), "x\xe4\xb8\xad+y.");
  EXPECT_EQ(RowOf(screen, 2), "\xe4\xb8\xad+...");
}

TEST(ScreenModel, ZeroWidthMarkJoinsTheCharacterBeforeItEvenAcrossTheRowEnd) {
  ScreenModel screen(3, 3);
  PlaceText(screen, "abe", kGrey);
  screen.Place("\xcc\x81", 0, kGrey);
  EXPECT_EQ(RowOf(screen, 0), "abe\xcc\x81");
  EXPECT_EQ(RowOf(screen, 1), "...");
}

TEST(ScreenModel, EraseFromAMarkBlanksToTheEndOfTheArea) {
  ScreenModel screen(4, 3);
  PlaceText(screen, "a ? ", kGrey);
  const TextArea::Mark start = screen.MarkCursor();
  PlaceText(screen, "12345", kGrey);
  EXPECT_EQ(screen.EraseFrom(start), (TextArea::Position{1, 0}));
  EXPECT_EQ(RowOf(screen, 0), "a ? ");
  EXPECT_EQ(RowOf(screen, 1), "....");
  EXPECT_EQ(RowOf(screen, 2), "....");
  EXPECT_EQ(screen.cursor(), (TextArea::Position{1, 0}));
}

TEST(ScreenModel, ClearBlanksEverything) {
  ScreenModel screen(2, 2);
  PlaceText(screen, "abc", kYellow);
  screen.Clear();
  EXPECT_EQ(RowOf(screen, 0), "..");
  EXPECT_EQ(RowOf(screen, 1), "..");
  EXPECT_EQ(screen.cursor(), (TextArea::Position{0, 0}));
  EXPECT_EQ(screen.At(0, 0).colour, ScreenModel::kDefaultColour);
}

}  // namespace
}  // namespace quadratic::console::terminal
