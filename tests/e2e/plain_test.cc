// The real program through pipes: its whole output byte for byte, and its
// exit status, for scripted input.
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "piped_run.h"

namespace quadratic::testing {
namespace {

const std::string kHeading =
    "Quadratic equations in one variable\n"
    "===================================\n"
    "\n"
    "Solving equations of the form ax^2 + bx + c = 0\n"
    "\n"
    "Calculation done by calculating the discriminant Delta = b^2 - 4ac\n"
    "  D > 0: two real solutions\n"
    "  D = 0: one real solution\n"
    "  D < 0: two complex solutions\n"
    "\n";

const std::string kComplexQuestion = "Calculate complex roots [y/n]   ? ";
const std::string kDigitsQuestion = "Fractional digits (default = 2) ? ";
const std::string kContinue = "ESC to terminate; any other key for next equation ";

// The heading, the two questions answered y and Enter, then a = 1, b = 2,
// c = 5 and their complex roots, up to the continue prompt.
const std::string kFirstScreen = kHeading + kComplexQuestion + "y\n" + kDigitsQuestion +
                                 "\n"
                                 "\n"
                                 "Enter the equation coefficients:\n"
                                 "a ? 1\n"
                                 "b ? 2\n"
                                 "c ? 5\n"
                                 "\n"
                                 "Solution:\n"
                                 "---------\n"
                                 "\n"
                                 "Delta = -16: Two complex solutions:\n"
                                 "x1 = -1 + 2i and x2 = -1 - 2i\n"
                                 "\n"
                                 "\n" +
                                 kContinue;

int ExitStatus(const PipedRun& run) {
  return WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1000 - run.status;
}

// The program, behind the words of QUADRATIC_E2E_WRAPPER when that is set
// (a checker such as valgrind, with its options, separated by blanks).
std::vector<std::string> ProgramCommand() {
  std::vector<std::string> command;
  if (const char* wrapper = std::getenv("QUADRATIC_E2E_WRAPPER")) {
    std::istringstream words(wrapper);
    for (std::string word; words >> word;) command.push_back(word);
  }
  command.emplace_back(QUADRATIC_PROGRAM);
  return command;
}

PipedRun RunProgram(const std::string& input) { return RunPiped(ProgramCommand(), input); }

TEST(Plain, EscapeEndsAfterTheFirstScreen) {
  const PipedRun run = RunProgram("y\n\n1\n2\n5\n\x1b\n");
  EXPECT_EQ(run.output, kFirstScreen + "\n");
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(ExitStatus(run), 0);
}

TEST(Plain, CrLfInputReadsTheSame) {
  const PipedRun run = RunProgram("Y\r\n\r\n1\r\n2\r\n5\r\n\x1b\r\n");
  EXPECT_EQ(run.output, kHeading + kComplexQuestion + "Y\n" +
                            kFirstScreen.substr(kHeading.size() + kComplexQuestion.size() + 2) +
                            "\n");
  EXPECT_EQ(ExitStatus(run), 0);
}

TEST(Plain, SecondEquationWithoutTheQuestions) {
  const PipedRun run = RunProgram("n\n3\n1\n-3\n2\n\n1\n2\n1\n\x1b");
  EXPECT_EQ(run.output, kHeading + kComplexQuestion + "n\n" + kDigitsQuestion +
                            "3\n"
                            "\n"
                            "Enter the equation coefficients:\n"
                            "a ? 1\n"
                            "b ? -3\n"
                            "c ? 2\n"
                            "\n"
                            "Solution:\n"
                            "---------\n"
                            "\n"
                            "Delta = 1: Two real solutions:\n"
                            "x1 = 1 and x2 = 2\n"
                            "\n"
                            "\n" +
                            kContinue + "\n" + kHeading +
                            "Enter the equation coefficients:\n"
                            "a ? 1\n"
                            "b ? 2\n"
                            "c ? 1\n"
                            "\n"
                            "Solution:\n"
                            "---------\n"
                            "\n"
                            "Delta = 0: One real solution:\n"
                            "x = -1\n"
                            "\n"
                            "\n" +
                            kContinue + "\n");
  EXPECT_EQ(ExitStatus(run), 0);
}

TEST(Plain, RefusedAnswersAreAskedAgainAndEchoedSafely) {
  const PipedRun run = RunProgram("y\t\nn\n9\n\n\x01\n0\n1\n2\n5\n\x1b\n");
  EXPECT_EQ(run.output, kHeading + kComplexQuestion + "y?\n" + kComplexQuestion + "n\n" +
                            kDigitsQuestion + "9\n" + kDigitsQuestion +
                            "\n"
                            "\n"
                            "Enter the equation coefficients:\n"
                            "a ? ?\n"
                            "a ? 0\n"
                            "a ? 1\n"
                            "b ? 2\n"
                            "c ? 5\n"
                            "\n"
                            "Solution:\n"
                            "---------\n"
                            "\n"
                            "Delta = -16: There is no real solution for this equation!\n"
                            "\n"
                            "\n" +
                            kContinue + "\n");
  EXPECT_EQ(ExitStatus(run), 0);
}

TEST(Plain, EndOfInputAtTheContinuePromptIsStatusZero) {
  const PipedRun run = RunProgram("y\n\n1\n2\n5\n");
  EXPECT_EQ(run.output, kFirstScreen + "\n");
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(ExitStatus(run), 0);
}

TEST(Plain, EndOfInputMidEquationIsStatusOne) {
  const PipedRun run = RunProgram("y\n\n1\n");
  EXPECT_EQ(run.output, kHeading + kComplexQuestion + "y\n" + kDigitsQuestion +
                            "\n"
                            "\n"
                            "Enter the equation coefficients:\n"
                            "a ? 1\n"
                            "b ? \n");
  EXPECT_EQ(ExitStatus(run), 1);
  ASSERT_FALSE(run.errors.empty());
  EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << run.errors;
}

TEST(Plain, EndOfInputBeforeAnyAnswerIsStatusZero) {
  const PipedRun run = RunProgram("");
  EXPECT_EQ(run.output, kHeading + kComplexQuestion + "\n");
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(ExitStatus(run), 0);
}

TEST(Plain, LastLineWithoutLineEndCounts) {
  const PipedRun run = RunProgram("y\n\n1\n2\n5");
  EXPECT_EQ(run.output, kFirstScreen + "\n");
  EXPECT_EQ(ExitStatus(run), 0);
}

TEST(Plain, LongAnswerIsCutAt254Bytes) {
  const std::string digits = "1" + std::string(299, '0');
  const PipedRun run = RunProgram("n\n\n" + digits + "\n");
  const std::string kept = digits.substr(0, 254);
  EXPECT_NE(run.output.find("a ? " + kept + "\nb ? \n"), std::string::npos) << run.output;
  EXPECT_EQ(ExitStatus(run), 1);
}

}  // namespace
}  // namespace quadratic::testing
