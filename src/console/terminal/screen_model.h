// What the text area shows, cell by cell, and where the cursor stands.
//
// A terminal keeps no copy of its screen that a program could read back,
// and another program may draw over it while this one is stopped. This
// model keeps what the backend drew, so that the screen can be drawn again
// exactly as it stood. Pure: it is told what was placed, and draws nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/text_area.h"

namespace quadratic::console::terminal {

class ScreenModel {
 public:
  // The colour of a cell that takes the terminal's own foreground.
  static constexpr int kDefaultColour = -1;

  struct Cell {
    std::string shown;  // the bytes drawn there; empty for a blank cell
    int colour = kDefaultColour;
    bool continuation = false;  // the right half of a wide character
  };

  ScreenModel(int columns, int rows);

  const TextArea& area() const { return area_; }
  TextArea::Position cursor() const { return area_.cursor(); }
  const Cell& At(int row, int column) const;

  // Every cell blank, the cursor in the top-left cell.
  void Clear();

  // `shown` drawn at the cursor in `colour`, taking `cells` cells (0: a
  // mark that joins the character placed last). What the terminal is to do
  // about rows is the text area's placement.
  TextArea::Placement Place(std::string_view shown, int cells, int colour);

  // The cursor to the start of the next row, scrolling at the bottom.
  void LineEnd();

  // Every cell from `mark` to the end of the area blank, the cursor there.
  // The mark's position: the top-left cell once its row has scrolled out.
  TextArea::Position EraseFrom(const TextArea::Mark& mark);
  TextArea::Mark MarkCursor() const { return area_.MarkCursor(); }

 private:
  Cell& CellAt(int row, int column);
  void ScrollCells(std::int64_t rows);
  void BlankFrom(TextArea::Position position);

  TextArea area_;
  std::vector<Cell> cells_;  // row by row
  TextArea::Mark lastPlaced_;
  bool hasLastPlaced_ = false;
};

}  // namespace quadratic::console::terminal
