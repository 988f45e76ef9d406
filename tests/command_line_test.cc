#include "command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace quadratic {
namespace {

struct ArgumentsCase {
  std::vector<std::string_view> arguments;
  CommandAction action;
  std::string refused;
};

class ParseCommandLineTable : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(ParseCommandLineTable, ChoosesTheAction) {
  const ArgumentsCase& c = GetParam();
  const CommandLine command = ParseCommandLine(c.arguments);
  EXPECT_EQ(command.action, c.action);
  EXPECT_EQ(command.refused, c.refused);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParseCommandLineTable, ::testing::Values(
    ArgumentsCase{{}, CommandAction::kDialogue, ""},
    ArgumentsCase{{"--help"}, CommandAction::kHelp, ""},
    ArgumentsCase{{"-h"}, CommandAction::kHelp, ""},
    ArgumentsCase{{"--version"}, CommandAction::kVersion, ""},
    ArgumentsCase{{"--helpme"}, CommandAction::kUsageError, "--helpme"},
    ArgumentsCase{{"-v"}, CommandAction::kUsageError, "-v"},
    ArgumentsCase{{""}, CommandAction::kUsageError, ""},
    ArgumentsCase{{"--help", "x"}, CommandAction::kUsageError, "x"},
    ArgumentsCase{{"1", "2", "3"}, CommandAction::kUsageError, "1"}));

TEST(UsageErrorText, NamesTheArgumentWithoutItsControlBytes) {
  EXPECT_EQ(UsageErrorText("-x"), "quadratic: unrecognised argument '-x'; see 'quadratic --help'\n");
  EXPECT_EQ(UsageErrorText("\x1b[2J\x7f\xc3\xa9"),
            "quadratic: unrecognised argument '?[2J?\xc3\xa9'; see 'quadratic --help'\n");
}

TEST(VersionText, IsNameAndVersionOnOneLine) {
  const std::string text = VersionText();
  ASSERT_EQ(text.rfind("quadratic ", 0), 0u);
  EXPECT_EQ(text.find('\n'), text.size() - 1);
  EXPECT_GT(text.size(), std::string("quadratic \n").size());
}

}  // namespace
}  // namespace quadratic
