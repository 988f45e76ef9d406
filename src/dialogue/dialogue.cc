#include "dialogue/dialogue.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "dialogue/screen_texts.h"
#include "numtext/parse.h"
#include "numtext/writers.h"

namespace quadratic {
namespace {

constexpr std::uint8_t kEscapeKey = 27;
// A key without a character comes as this code followed by a second one.
constexpr std::uint8_t kNoCharacterKey = 0;
constexpr std::int32_t kDefaultFractionDigits = 2;
constexpr std::int32_t kMaxFractionDigits = 7;

std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  }
  return lower;
}

class EquationLoop {
 public:
  EquationLoop(Console& console, DialogueState& state)
      : console_(console), state_(state) {}

  DialogueEnd Run() {
    state_.firstEquation = true;
    state_.complexRoots = false;
    for (;;) {
      linesReadThisEquation_ = false;
      WriteHeading();
      if (!EnterEquation()) {
        return linesReadThisEquation_ ? DialogueEnd::kInputEndedMidEquation
                                      : DialogueEnd::kInputEndedBetween;
      }
      Solve();
      WriteResult();
      if (!ReadContinueKey()) return DialogueEnd::kInputEndedBetween;
      state_.firstEquation = false;
      if (state_.lastKey == kEscapeKey) return DialogueEnd::kEscape;
    }
  }

 private:
  void WriteLine(std::string_view text) {
    console_.WriteText(text);
    console_.WriteLineEnd();
  }

  void WriteHeading() {
    console_.ClearScreen();
    console_.SetForeground(screen::kHighlightColour);
    WriteLine(screen::kTitle);
    WriteLine(screen::kTitleRule);
    console_.WriteLineEnd();
    console_.SetForeground(screen::kTextColour);
    console_.WriteText(screen::kFormIntro);
    console_.SetForeground(screen::kHighlightColour);
    WriteLine(screen::kForm);
    console_.WriteLineEnd();
    console_.SetForeground(screen::kTextColour);
    console_.WriteText(screen::kMethodIntro);
    console_.SetForeground(screen::kHighlightColour);
    WriteLine(screen::kMethod);
    console_.SetForeground(screen::kTextColour);
    WriteLine(screen::kCaseTwoReal);
    WriteLine(screen::kCaseOneReal);
    WriteLine(screen::kCaseComplex);
    console_.WriteLineEnd();
  }

  // Writes the prompt and reads the answer into entryText.
  // False: the input has ended.
  bool Ask(std::string_view prompt) {
    console_.WriteText(prompt);
    std::optional<std::string> line = console_.ReadEntryLine();
    if (!line) return false;
    state_.entryText = std::move(*line);
    linesReadThisEquation_ = true;
    return true;
  }

  // Each of these asks until the answer is accepted; false: the input ended.
  bool AskComplexRoots() {
    do {
      if (!Ask(screen::kComplexQuestion)) return false;
      state_.entryText =
          state_.entryText.empty() ? std::string(screen::kNo) : AsciiLower(state_.entryText);
    } while (state_.entryText != screen::kYes && state_.entryText != screen::kNo);
    if (state_.entryText == screen::kYes) state_.complexRoots = true;
    return true;
  }

  bool AskFractionDigits() {
    do {
      state_.entryStatus = 0;
      if (!Ask(screen::kDigitsQuestion)) return false;
      if (state_.entryText.empty()) {
        state_.fractionDigits = kDefaultFractionDigits;
      } else {
        const IntegerParse parsed = ParseInteger(state_.entryText);
        state_.fractionDigits = parsed.value;
        state_.entryStatus = parsed.status;
      }
    } while (state_.entryStatus != 0 || state_.fractionDigits < 0 ||
             state_.fractionDigits > kMaxFractionDigits);
    return true;
  }

  enum class ZeroAllowed { kNo, kYes };

  bool AskCoefficient(std::string_view prompt, double& coefficient, ZeroAllowed zero) {
    for (;;) {
      if (!Ask(prompt)) return false;
      const RealParse parsed = ParseReal(state_.entryText);
      coefficient = parsed.value;
      state_.entryStatus = parsed.status;
      // != is a quiet comparison: a NaN coefficient passes without raising
      // the invalid flag.
      if (state_.entryStatus == 0 && (zero == ZeroAllowed::kYes || coefficient != 0.0)) {
        return true;
      }
    }
  }

  bool EnterEquation() {
    if (state_.firstEquation) {
      if (!AskComplexRoots() || !AskFractionDigits()) return false;
      console_.WriteLineEnd();
    }
    WriteLine(screen::kCoefficientsHeading);
    return AskCoefficient(screen::kPromptA, state_.a, ZeroAllowed::kNo) &&
           AskCoefficient(screen::kPromptB, state_.b, ZeroAllowed::kYes) &&
           AskCoefficient(screen::kPromptC, state_.c, ZeroAllowed::kYes);
  }

  // Each operation is one binary64 operation in the order written; overflow
  // and invalid operations go on with IEEE infinities and NaN.
  void Solve() { state_.delta = state_.b * state_.b - ((4.0 * state_.a) * state_.c); }

  void WriteResult() {
    console_.WriteLineEnd();
    WriteLine(screen::kSolutionHeading);
    WriteLine(screen::kSolutionRule);
    console_.WriteLineEnd();
    WriteValues(console_, screen::kDeltaLabel, "", state_.delta, 0.0, state_.fractionDigits,
                false);
    console_.WriteText(screen::kDeltaSeparator);
    // isgreater and == are quiet: a NaN delta raises no invalid flag here.
    if (std::isgreater(state_.delta, 0.0)) {
      WriteTwoRealRoots();
    } else if (state_.delta == 0.0) {
      WriteDoubleRoot();
    } else if (state_.complexRoots) {
      WriteComplexRoots();
    } else {
      WriteLine(screen::kNoReal);
    }
    console_.WriteLineEnd();
    console_.WriteLineEnd();
  }

  // x1 carries -sqrt(delta): the smaller root for a > 0, the larger for a < 0.
  void WriteTwoRealRoots() {
    WriteLine(screen::kTwoReal);
    state_.x1 = (-state_.b - std::sqrt(state_.delta)) / (2.0 * state_.a);
    state_.x2 = (-state_.b + std::sqrt(state_.delta)) / (2.0 * state_.a);
    WriteValues(console_, screen::kFirstRootLabel, screen::kSecondRootLabel, state_.x1,
                state_.x2, state_.fractionDigits, true);
  }

  // (-b) / (2a) keeps the sign of zero: b = 0 with a > 0 gives -0.
  void WriteDoubleRoot() {
    WriteLine(screen::kOneReal);
    state_.x1 = (-state_.b) / (2.0 * state_.a);
    WriteValues(console_, screen::kDoubleRootLabel, "", state_.x1, 0.0,
                state_.fractionDigits, true);
  }

  // z1 carries +sqrt(-delta) / (2a), so its imaginary part is negative for a < 0.
  void WriteComplexRoots() {
    const double re = (-state_.b) / (2.0 * state_.a);
    const double im = std::sqrt(-state_.delta) / (2.0 * state_.a);
    state_.z1 = ComplexValue{re, im};
    state_.z2 = ComplexValue{re, -im};
    WriteLine(screen::kTwoComplex);
    console_.WriteText(screen::kFirstRootLabel);
    WriteComplex(console_, state_.z1, state_.fractionDigits, false);
    console_.WriteText(screen::kSecondRootLabel);
    WriteComplex(console_, state_.z2, state_.fractionDigits, true);
  }

  // A key without a character is followed by its second code, which is taken
  // and dropped so that it cannot answer a later read. False: the input ended.
  bool ReadContinueKey() {
    console_.WriteText(screen::kContinuePrompt);
    const std::optional<std::uint8_t> key = console_.WaitKey();
    if (!key) return false;
    state_.lastKey = *key;
    return state_.lastKey != kNoCharacterKey || console_.WaitKey().has_value();
  }

  Console& console_;
  DialogueState& state_;
  // Whether the input ending now leaves an equation partly entered.
  bool linesReadThisEquation_ = false;
};

}  // namespace

DialogueEnd RunDialogue(Console& console, DialogueState& state) {
  return EquationLoop(console, state).Run();
}

}  // namespace quadratic
