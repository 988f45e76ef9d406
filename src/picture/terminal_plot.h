// The picture as text for a terminal, written after the result rows.
#pragma once

#include "numtext/text_output.h"
#include "picture/model.h"

namespace quadratic::picture {

// Braille cells (U+2800 and a bit for each of 2 x 4 dots) where the
// character set is UTF-8; ASCII ('*', '-', '|', '+') elsewhere, or where
// the font draws braille badly.
enum class Charset { kBraille, kAscii };

// kYellowCurve: the curve in the program's yellow (SGR 93), each run of it
// ended with SGR 0; kPlain: no escape sequences at all.
enum class Colour { kPlain, kYellowCurve };

// The width for output that is not a terminal; terminals give their own.
inline constexpr int kUnknownWidth = 72;
// Wider terminals get this width; narrower ones still get the narrowest
// picture (and wrap it).
inline constexpr int kWidestPlot = 100;
inline constexpr int kNarrowestPlot = 40;
// Text rows of the plot area: with the x labels and the legend (one or two
// lines) about 20 lines in all.
inline constexpr int kPlotRows = 17;

// The plot in `width` columns: the y labels (the ends, and 0 where the x
// axis is) in a column of their own at the left, the plot area with the
// axes where they fall, the roots marked 'o' and the vertex 'v', a row
// with the x labels (the ends, and 0 under the y axis), and a legend that
// gives the marks' values: "o x1 = 1, x2 = 2   v vertex (1.5, -0.25)".
// Each line ends with WriteLineEnd; no line has trailing blanks.
void WriteTerminalPlot(numtext::TextOutput& output, const Model& model, Charset charset,
                       Colour colour, int width);

}  // namespace quadratic::picture
