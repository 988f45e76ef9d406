#include "screen_scenarios.h"

#include <sys/wait.h>

#include <optional>
#include <string>
#include <vector>

namespace quadratic::testing {
namespace {

// Built in place: "1" + std::string(n, '0') draws a GCC 12 -Wrestrict false
// positive.
std::string DigitAndZeros(char digit, std::size_t zeros) {
  std::string text(zeros + 1, '0');
  text[0] = digit;
  return text;
}

TEST_P(DialogueOnScreen, FirstScreenCellByCell) {
  session_.Start();
  session_.AnswerFirstScreen();
  ExpectScreen(session_.screen(), session_.screens().FirstScreen());
}

// On 25 rows the continue prompt lands below the window: the whole text
// area moves up one row.
TEST_P(DialogueOnScreen, FirstScreenScrollsOneRowOnTwentyFiveRows) {
  session_.Start(25);
  session_.AnswerFirstScreen(24);
  const std::vector<Row> rows = session_.screens().FirstScreen();
  ExpectScreen(session_.screen(), std::vector<Row>(rows.begin() + 1, rows.end()));
}

TEST_P(DialogueOnScreen, SecondEquationWithoutTheQuestions) {
  session_.Start();
  session_.AnswerFirstScreen();
  session_.screen().Type("x");
  session_.Answer(11, "a ? ", "1" + kEnter);
  session_.Answer(12, "b ? ", "-3" + kEnter);
  session_.Answer(13, "c ? ", "2" + kEnter);
  session_.WaitForContinue(22);
  const Screens& s = session_.screens();
  ExpectScreen(session_.screen(),
               Concat(s.Heading(), {
                                       s.Grey("Enter the equation coefficients:"),
                                       s.Grey("a ? 1"),
                                       s.Grey("b ? -3"),
                                       s.Grey("c ? 2"),
                                       kBlank,
                                       s.Grey("Solution:"),
                                       s.Grey("---------"),
                                       kBlank,
                                       s.Grey("Delta = 1: Two real solutions:"),
                                       s.Grey("x1 = 1 and x2 = 2"),
                                       kBlank,
                                       kBlank,
                                       s.Grey(kContinue),
                                   }));
}

TEST_P(DialogueOnScreen, RefusedAnswersAreAskedAgainOnTheNextRow) {
  session_.Start();
  session_.Answer(10, kComplexQuestion, "yes" + kEnter);
  session_.Answer(11, kComplexQuestion, "n" + kEnter);
  session_.Answer(12, kDigitsQuestion, "8" + kEnter);
  session_.Answer(13, kDigitsQuestion, kEnter);
  session_.Answer(16, "a ? ", "0" + kEnter);
  session_.Answer(17, "a ? ", kEnter);
  session_.Answer(18, "a ? ", "15" + kEnter);
  ASSERT_TRUE(session_.ShowsRow(19, "b ?") && session_.CursorReaches(19, 4))
      << session_.screen().Dump();
  const Screens& s = session_.screens();
  ExpectScreen(session_.screen(),
               Concat(s.Heading(), {
                                       s.Grey(kComplexQuestion + "yes"),
                                       s.Grey(kComplexQuestion + "n"),
                                       s.Grey(kDigitsQuestion + "8"),
                                       s.Grey(kDigitsQuestion),
                                       kBlank,
                                       s.Grey("Enter the equation coefficients:"),
                                       s.Grey("a ? 0"),
                                       s.Grey("a ? "),
                                       s.Grey("a ? 15"),
                                       s.Grey("b ? "),
                                   }));
}

TEST_P(DialogueOnScreen, BackspaceAcrossAWrappedRow) {
  session_.Start();
  session_.ReachCoefficients();
  PtyScreen& screen = session_.screen();
  // 76 characters fill the row after "a ? "; the cursor moves to the next
  // row at once, and the 77th lands there.
  const std::string digits = DigitAndZeros('1', 75);
  screen.Type(digits);
  ASSERT_TRUE(session_.CursorReaches(15, 0)) << screen.Dump();
  EXPECT_EQ(screen.Row(14), "a ? " + digits);
  screen.Type("9");
  ASSERT_TRUE(session_.ShowsRow(15, "9"));
  screen.Type(kBackspace + kBackspace);
  ASSERT_TRUE(session_.CursorReaches(14, 79)) << screen.Dump();
  EXPECT_EQ(screen.Row(14), "a ? " + digits.substr(0, 75));
  EXPECT_EQ(screen.Row(15), "");
  screen.Type(kEnter);
  ASSERT_TRUE(session_.ShowsRow(15, "b ?"));
  EXPECT_EQ(screen.Row(14), "a ? " + digits.substr(0, 75));
}

TEST_P(DialogueOnScreen, EscapeEmptiesTheLineAcrossRows) {
  session_.Start();
  session_.ReachCoefficients();
  PtyScreen& screen = session_.screen();
  screen.Type(std::string(100, '7'));
  ASSERT_TRUE(session_.ShowsRow(15, std::string(24, '7'))) << screen.Dump();
  screen.Type(kEscape);
  ASSERT_TRUE(session_.CursorReaches(14, 4)) << screen.Dump();
  EXPECT_EQ(screen.Row(14), "a ?");
  EXPECT_EQ(screen.Row(15), "");
  screen.Type("3" + kEnter);
  ASSERT_TRUE(session_.ShowsRow(15, "b ?"));
  EXPECT_EQ(screen.Row(14), "a ? 3");
}

TEST_P(DialogueOnScreen, LineHolds254CharactersAndTakesNothingBeyond) {
  session_.Start();
  session_.ReachCoefficients();
  PtyScreen& screen = session_.screen();
  const std::string digits = DigitAndZeros('1', 253);
  screen.Type(digits + "555");
  // 4 prompt cells and 254 characters: three full rows and 18 cells.
  ASSERT_TRUE(session_.ShowsRow(17, std::string(18, '0'))) << screen.Dump();
  screen.Type(kEnter);
  ASSERT_TRUE(session_.ShowsRow(18, "b ?")) << screen.Dump();
  EXPECT_EQ(screen.Row(14) + screen.Row(15) + screen.Row(16) + screen.Row(17), "a ? " + digits);
}

TEST_P(DialogueOnScreen, KeysWithoutACharacterLeaveNothingBehind) {
  session_.Start();
  session_.ReachCoefficients();
  PtyScreen& screen = session_.screen();
  screen.Type(kUp + kLeft + kF1 + kDelete + kAltB + "1" + kDown + kEnter);
  session_.Answer(15, "b ? ", "2" + kEnter);
  session_.Answer(16, "c ? ", "5" + kEnter);
  session_.WaitForContinue(24);
  EXPECT_EQ(screen.Row(14), "a ? 1");
  // At the continue prompt an arrow key starts the next equation, and its
  // second code is not taken for the first key of that equation.
  screen.Type(kDown);
  session_.Answer(11, "a ? ", "4" + kEnter);
  ASSERT_TRUE(session_.ShowsRow(12, "b ?")) << screen.Dump();
  EXPECT_EQ(screen.Row(11), "a ? 4");
}

TEST_P(DialogueOnScreen, AltWithALetterAtTheContinuePromptStartsTheNextEquation) {
  session_.Start();
  session_.AnswerFirstScreen();
  session_.screen().Type(kAltB);
  session_.Answer(11, "a ? ", "2" + kEnter);
  ASSERT_TRUE(session_.ShowsRow(12, "b ?")) << session_.screen().Dump();
  EXPECT_EQ(session_.screen().Row(11), "a ? 2");
}

TEST_P(DialogueOnScreen, EscapeEndsWithStatusZeroAndTheScreenKept) {
  session_.Start();
  session_.AnswerFirstScreen();
  PtyScreen& screen = session_.screen();
  screen.Type(kEscape);
  const std::optional<int> status = screen.WaitForExit(session_.target().drawLimit);
  ASSERT_TRUE(status.has_value()) << screen.Dump();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
  ExpectScreen(screen, session_.screens().FirstScreen());
  EXPECT_EQ(screen.Cursor(), (PtyScreen::Position{25, 50}));
}

}  // namespace
}  // namespace quadratic::testing
