// Records as JSON Lines: one object per equation, on one line.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "equation/records.h"

namespace quadratic::equation {

// `text` as a JSON string, quotes included: valid UTF-8 as it is, quotes
// and backslashes escaped, control characters (C0, DEL and C1) as \u
// escapes, and each byte that starts no valid UTF-8 character as U+FFFD,
// so that every line is valid UTF-8 and reads back as the name it shows.
std::string JsonString(std::string_view text);

std::unique_ptr<RecordWriter> MakeJsonWriter(numtext::TextOutput& output, int fractionDigits,
                                             const std::optional<Explanation>& explanation);

}  // namespace quadratic::equation
