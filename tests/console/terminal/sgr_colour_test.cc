#include "console/terminal/sgr_colour.h"

#include <gtest/gtest.h>

namespace quadratic::console::terminal {
namespace {

// The 16-colour palette by number (bit 0 blue, 1 green, 2 red, 3 bright) and
// the SGR foreground that shows the same colour on a terminal.
struct Row {
  int colour;
  int sgr;
  const char* name;
};

constexpr Row kPalette[] = {
    {0, 30, "black"},        {1, 34, "blue"},
    {2, 32, "green"},        {3, 36, "cyan"},
    {4, 31, "red"},          {5, 35, "magenta"},
    {6, 33, "brown"},        {7, 37, "light grey"},
    {8, 90, "dark grey"},    {9, 94, "light blue"},
    {10, 92, "light green"}, {11, 96, "light cyan"},
    {12, 91, "light red"},   {13, 95, "light magenta"},
    {14, 93, "yellow"},      {15, 97, "white"},
};

TEST(ForegroundSgr, MapsEveryPaletteColour) {
  for (const Row& row : kPalette) {
    EXPECT_EQ(ForegroundSgr(row.colour), row.sgr) << row.name;
  }
}

TEST(ForegroundSgr, IgnoresBackgroundBits) {
  EXPECT_EQ(ForegroundSgr(0x70 | 14), 93);
  EXPECT_EQ(ForegroundSgr(0x80 | 7), 37);
}

}  // namespace
}  // namespace quadratic::console::terminal
