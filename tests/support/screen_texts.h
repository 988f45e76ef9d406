// The program's fixed screen texts as a person reads them, and transcripts
// built from them, for every test that checks what the dialogue shows.
// They are written out here rather than taken from the program, so that a
// changed program text is caught.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace quadratic::testing {

inline const std::string kTitle = "Quadratic equations in one variable";
inline const std::string kTitleRule = "===================================";
inline const std::string kFormIntro = "Solving equations of the form ";
inline const std::string kForm = "ax^2 + bx + c = 0";
inline const std::string kMethodIntro = "Calculation done by calculating the discriminant ";
inline const std::string kMethod = "Delta = b^2 - 4ac";
inline const std::array<std::string, 3> kCaseLines = {
    "  D > 0: two real solutions",
    "  D = 0: one real solution",
    "  D < 0: two complex solutions",
};
inline const std::string kComplexQuestion = "Calculate complex roots [y/n]   ? ";
inline const std::string kDigitsQuestion = "Fractional digits (default = 2) ? ";
inline const std::string kCoefficientsHeading = "Enter the equation coefficients:";
inline const std::string kSolutionHeading = "Solution:";
inline const std::string kSolutionRule = "---------";
inline const std::string kContinue = "ESC to terminate; any other key for next equation ";

// The dialogue's text as one string, line ends as "\n". A recording console
// marks clears and colour changes ("{clear}", "{14}"); plain output has no
// marks, and ends the continue prompt's line when the program goes on or
// ends.
class Transcript {
 public:
  enum class Marks { kRecorded, kPlain };

  explicit Transcript(Marks marks) : marks_(marks) {}

  // The cleared screen's heading, up to the blank line after the cases.
  std::string Heading() const {
    return Mark("{clear}") + Mark("{14}") + kTitle + "\n" + kTitleRule + "\n\n" + Mark("{7}") +
           kFormIntro + Mark("{14}") + kForm + "\n\n" + Mark("{7}") + kMethodIntro + Mark("{14}") +
           kMethod + "\n" + Mark("{7}") + kCaseLines[0] + "\n" + kCaseLines[1] + "\n" +
           kCaseLines[2] + "\n\n";
  }

  // One row per answer: the prompt, the echoed answer, the line end.
  static std::string Rows(const std::string& prompt, const std::vector<std::string>& answers) {
    std::string rows;
    for (const std::string& answer : answers) rows += prompt + answer + "\n";
    return rows;
  }

  static std::string Questions(const std::vector<std::string>& complexAnswers,
                               const std::vector<std::string>& digitsAnswers) {
    return Rows(kComplexQuestion, complexAnswers) + Rows(kDigitsQuestion, digitsAnswers) + "\n";
  }

  static std::string Coefficients(const std::vector<std::string>& a,
                                  const std::vector<std::string>& b,
                                  const std::vector<std::string>& c) {
    return kCoefficientsHeading + "\n" + Rows("a ? ", a) + Rows("b ? ", b) + Rows("c ? ", c);
  }

  // From the blank line before "Solution:" to the continue prompt, with
  // the rows from Delta on between.
  std::string Result(const std::string& rows) const {
    return "\n" + kSolutionHeading + "\n" + kSolutionRule + "\n\n" + rows + "\n\n" + kContinue +
           (marks_ == Marks::kPlain ? "\n" : "");
  }

 private:
  std::string Mark(const char* mark) const { return marks_ == Marks::kRecorded ? mark : ""; }

  Marks marks_;
};

}  // namespace quadratic::testing
