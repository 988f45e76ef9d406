// Records as JSON Lines: one object per equation, on one line.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "equation/records.h"

namespace quadratic::equation {

// `text` as a JSON string, quotes included: quotes, backslashes and
// control bytes escaped; bytes from 0x80 up as the Latin-1 code points
// they are, so that every line is valid UTF-8.
std::string JsonString(std::string_view text);

std::unique_ptr<RecordWriter> MakeJsonWriter(numtext::TextOutput& output, int fractionDigits);

}  // namespace quadratic::equation
