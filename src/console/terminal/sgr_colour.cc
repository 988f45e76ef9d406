/*
 * Turns a palette number into an SGR code by pure bit arithmetic.
 */
#include "console/terminal/sgr_colour.h"

namespace quadratic::console::terminal {

int ForegroundSgr(int colour) {
  const int blue = colour & 1;
  const int green = (colour >> 1) & 1;
  const int red = (colour >> 2) & 1;
  const bool bright = (colour & 8) != 0;
  // Colour 9 (blue, bright) gives hue 4, so 94; kDefaultColour, -1, would give 97, so callers
  // handle it first.
  const int hue = red | (green << 1) | (blue << 2);
  return (bright ? 90 : 30) + hue;
}

}  // namespace quadratic::console::terminal
