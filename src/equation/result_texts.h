// The fixed texts of the result rows, which every form that shows rows
// writes: the dialogue, the arguments and --batch.
#pragma once

#include <string_view>

namespace quadratic::equation::text {

inline constexpr std::string_view kDeltaLabel = "Delta = ";
inline constexpr std::string_view kDeltaSeparator = ": ";
inline constexpr std::string_view kTwoReal = "Two real solutions:";
inline constexpr std::string_view kOneReal = "One real solution:";
inline constexpr std::string_view kTwoComplex = "Two complex solutions:";
inline constexpr std::string_view kNoReal = "There is no real solution for this equation!";
inline constexpr std::string_view kFirstRootLabel = "x1 = ";
inline constexpr std::string_view kSecondRootLabel = " and x2 = ";
inline constexpr std::string_view kDoubleRootLabel = "x = ";
// In place of the Delta row when the arithmetic leaves the binary64 range.
inline constexpr std::string_view kOutOfRange =
    "The coefficients are too large or too small to solve.";

}  // namespace quadratic::equation::text
