#include "console/windows/cells.h"

#include <gtest/gtest.h>

#include <vector>

namespace quadratic::console::windows {
namespace {

struct AttributeCase {
  int colour;
  std::uint16_t attribute;
  std::uint16_t expected;
};

// Background colour 1 (blue) is bits 4 to 6 = 0x10; background intensity is
// bit 7; bits above 7 are the console's line and reverse flags.
const std::vector<AttributeCase> kAttributeCases = {
    {14, 0x07, 0x0e},                                        // light grey on black, then yellow
    {7, 0x0e, 0x07},  {14, 0x17, 0x1e},                      // the blue background stays
    {7, 0x7f, 0x77},                                         // a light grey background stays
    {0, 0x1f, 0x10},                                         // black on blue
    {15, 0x00, 0x0f}, {14, 0x97, 0x1e},                      // background intensity clears
    {7, 0xf0, 0x77},  {8, 0x8f, 0x08},  {14, 0x4007, 0x0e},  // flags above the byte clear
    {14, 0x70, 0x7e},
};

TEST(ForegroundAttribute, NewForegroundKeepsTheBackgroundColourOnly) {
  for (const AttributeCase& c : kAttributeCases) {
    EXPECT_EQ(ForegroundAttribute(c.colour, c.attribute), c.expected)
        << "colour " << c.colour << " on attribute " << c.attribute;
  }
}

using Position = TextArea::Position;

struct SpanCase {
  const char* name;
  Position from;
  Position to;
  std::vector<RowSpan> spans;
};

const std::vector<SpanCase> kSpanCases = {
    {"within one row", {3, 4}, {3, 9}, {{{3, 4}, 5}}},
    {"one cell", {0, 79}, {1, 0}, {{{0, 79}, 1}}},
    {"to the start of the next row", {5, 4}, {6, 0}, {{{5, 4}, 76}}},
    {"across three rows", {14, 4}, {16, 18}, {{{14, 4}, 76}, {{15, 0}, 80}, {{16, 0}, 18}}},
    {"whole rows", {0, 0}, {2, 0}, {{{0, 0}, 80}, {{1, 0}, 80}}},
    {"nothing at the same cell", {7, 10}, {7, 10}, {}},
    {"nothing backwards", {7, 10}, {7, 3}, {}},
    {"nothing from a later row", {8, 0}, {7, 79}, {}},
};

TEST(SpansBetween, OneSpanPerRowInReadingOrder) {
  for (const SpanCase& c : kSpanCases) {
    EXPECT_EQ(SpansBetween(c.from, c.to, 80), c.spans) << c.name;
  }
}

}  // namespace
}  // namespace quadratic::console::windows
