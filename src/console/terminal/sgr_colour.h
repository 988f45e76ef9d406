// The program's colour numbers as ECMA-48 foreground codes.
#pragma once

namespace quadratic::console::terminal {

// The SGR parameter that selects `colour` as the foreground. Colour numbers
// follow the 16-colour text palette with bit 0 blue, bit 1 green, bit 2 red
// and bit 3 bright; SGR orders red, green, blue, so bits 0 and 2 trade
// places. Only bits 0 to 3 count: 0..7 give 30..37, 8..15 give 90..97.
int ForegroundSgr(int colour);

}  // namespace quadratic::console::terminal
