// The fixed texts the dialogue puts on the screen around the result rows
// (equation/result_texts.h), and its two colours.
#pragma once

#include <string_view>

namespace quadratic::dialogue::screen {

inline constexpr int kHighlightColour = 14;  // yellow
inline constexpr int kTextColour = 7;        // light grey

inline constexpr std::string_view kTitle = "Quadratic equations in one variable";
inline constexpr std::string_view kTitleRule = "===================================";
inline constexpr std::string_view kFormIntro = "Solving equations of the form ";
inline constexpr std::string_view kForm = "ax^2 + bx + c = 0";
inline constexpr std::string_view kMethodIntro =
    "Calculation done by calculating the discriminant ";
inline constexpr std::string_view kMethod = "Delta = b^2 - 4ac";
inline constexpr std::string_view kCaseTwoReal = "  D > 0: two real solutions";
inline constexpr std::string_view kCaseOneReal = "  D = 0: one real solution";
inline constexpr std::string_view kCaseComplex = "  D < 0: two complex solutions";

// Both question prompts are 34 characters, so their question marks line up.
inline constexpr std::string_view kComplexQuestion = "Calculate complex roots [y/n]   ? ";
inline constexpr std::string_view kDigitsQuestion = "Fractional digits (default = 2) ? ";
inline constexpr std::string_view kYes = "y";
inline constexpr std::string_view kNo = "n";

inline constexpr std::string_view kCoefficientsHeading = "Enter the equation coefficients:";
inline constexpr std::string_view kPromptA = "a ? ";
inline constexpr std::string_view kPromptB = "b ? ";
inline constexpr std::string_view kPromptC = "c ? ";

inline constexpr std::string_view kSolutionHeading = "Solution:";
inline constexpr std::string_view kSolutionRule = "---------";
inline constexpr std::string_view kContinuePrompt =
    "ESC to terminate; any other key for next equation ";

}  // namespace quadratic::dialogue::screen
