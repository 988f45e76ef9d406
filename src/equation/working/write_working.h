// The working as text, in the character set of the output.
#pragma once

#include "equation/working/expression.h"
#include "equation/working/working.h"
#include "numtext/text_output.h"

namespace quadratic::equation::working {

// Lines longer than this are broken where a chain allows.
inline constexpr int kLineWidth = 80;

// Each chain on one line, each line ended with WriteLineEnd; a chain that
// would pass kLineWidth columns goes on before a step on a new line, its
// relation under the first one. No blank line before or after.
void WriteWorking(numtext::TextOutput& output, const Working& working, Charset charset);

}  // namespace quadratic::equation::working
