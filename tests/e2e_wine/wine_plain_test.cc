// quadratic.exe under wine through pipes: plain mode, whose every byte of
// output, its standard error and its exit status are those of this
// machine's own build of the program for the same input.
#include <sys/wait.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "piped_run.h"

namespace quadratic::testing {
namespace {

struct Case {
  const char* name;
  std::string input;
};

const std::vector<Case> kCases = {
    {"first screen, then Escape", "y\n\n1\n2\n5\n\x1b\n"},
    {"CR LF line ends", "Y\r\n\r\n1\r\n2\r\n5\r\n\x1b\r\n"},
    {"second equation without the questions", "n\n3\n1\n-3\n2\n\n1\n2\n1\n\x1b"},
    {"refused answers and control bytes", "y\t\nn\n9\n\n\x01\n0\n1\n2\n5\n\x1b\n"},
    {"a line beyond 254 characters", "n\n\n1" + std::string(300, '0') + "\n1\n1\n\x1b\n"},
    {"negative a and a large value", "y\n7\n-1\n2\n-5\n \n1e300\n1\n1\n\x1b\n"},
    {"input ending within an equation", "y\n\n1\n2\n"},
    {"no input at all", ""},
};

// Standard error is written by the C runtime, which ends lines there as
// Windows does.
std::string WithUnixLineEnds(std::string text) {
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
    text.erase(at, 1);
  }
  return text;
}

std::string Describe(const PipedRun& run) {
  return "status " + std::to_string(run.status) + ", standard error \"" + run.errors + "\"";
}

TEST(WinePlain, SameTranscriptAsThisMachinesBuild) {
  for (const Case& c : kCases) {
    const PipedRun native = RunPiped({QUADRATIC_PROGRAM}, c.input);
    const PipedRun wine = RunPiped({QUADRATIC_UNDER_WINE}, c.input);
    ASSERT_TRUE(WIFEXITED(native.status)) << c.name;
    EXPECT_EQ(wine.output, native.output) << c.name;
    EXPECT_EQ(WithUnixLineEnds(wine.errors), native.errors) << c.name;
    EXPECT_EQ(wine.status, native.status) << c.name << ": " << Describe(wine);
  }
}

TEST(WinePlain, FirstScreenEndsAtTheContinuePrompt) {
  const PipedRun wine = RunPiped({QUADRATIC_UNDER_WINE}, "y\n\n1\n2\n5\n\x1b\n");
  const std::string last_rows =
      "x1 = -1 + 2i and x2 = -1 - 2i\n\n\nESC to terminate; any other key for next equation \n";
  ASSERT_GE(wine.output.size(), last_rows.size()) << wine.output;
  EXPECT_EQ(wine.output.substr(wine.output.size() - last_rows.size()), last_rows);
  EXPECT_EQ(wine.output.find('\r'), std::string::npos);
  EXPECT_TRUE(WIFEXITED(wine.status) && WEXITSTATUS(wine.status) == 0) << Describe(wine);
}

}  // namespace
}  // namespace quadratic::testing
