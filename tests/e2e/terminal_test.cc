// The real program on a pseudo-terminal: the screen read back cell by cell
// with its colours, keys typed as a person types them.
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>

#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "pty_screen.h"

namespace quadratic::testing {
namespace {

// What the terminal shows for the program's colours 14 and 7.
constexpr int kYellow = 11;  // SGR 93, bright yellow
constexpr int kGrey = 7;     // SGR 37

// Keys as a terminal sends them.
const std::string kEnter = "\r";
const std::string kBackspace = "\x7f";
const std::string kEscape = "\x1b";
const std::string kUp = "\x1b[A";
const std::string kDown = "\x1b[B";
const std::string kLeft = "\x1b[D";
const std::string kF1 = "\x1bOP";
const std::string kDelete = "\x1b[3~";
const std::string kCtrlC = "\x03";
const std::string kCtrlZ = "\x1a";
const std::string kCtrlBackslash = "\x1c";

struct Segment {
  std::string text;
  int colour;
};
using Row = std::vector<Segment>;

Row Grey(const std::string& text) { return {{text, kGrey}}; }
Row Yellow(const std::string& text) { return {{text, kYellow}}; }
const Row kBlank = {};

const std::vector<Row> kHeading = {
    Yellow("Quadratic equations in one variable"),
    Yellow("==================================="),
    kBlank,
    {{"Solving equations of the form ", kGrey}, {"ax^2 + bx + c = 0", kYellow}},
    kBlank,
    {{"Calculation done by calculating the discriminant ", kGrey},
     {"Delta = b^2 - 4ac", kYellow}},
    Grey("  D > 0: two real solutions"),
    Grey("  D = 0: one real solution"),
    Grey("  D < 0: two complex solutions"),
    kBlank,
};

const std::string kComplexQuestion = "Calculate complex roots [y/n]   ? ";
const std::string kDigitsQuestion = "Fractional digits (default = 2) ? ";
const std::string kContinue = "ESC to terminate; any other key for next equation ";

// Built in place: "1" + std::string(n, '0') draws a GCC 12 -Wrestrict false
// positive.
std::string DigitAndZeros(char digit, std::size_t zeros) {
  std::string text(zeros + 1, '0');
  text[0] = digit;
  return text;
}

std::vector<Row> Concat(std::vector<Row> rows, const std::vector<Row>& more) {
  rows.insert(rows.end(), more.begin(), more.end());
  return rows;
}

const std::vector<Row> kFirstScreen = Concat(kHeading, {
    Grey(kComplexQuestion + "y"),
    Grey(kDigitsQuestion),
    kBlank,
    Grey("Enter the equation coefficients:"),
    Grey("a ? 1"),
    Grey("b ? 2"),
    Grey("c ? 5"),
    kBlank,
    Grey("Solution:"),
    Grey("---------"),
    kBlank,
    Grey("Delta = -16: Two complex solutions:"),
    Grey("x1 = -1 + 2i and x2 = -1 - 2i"),
    kBlank,
    kBlank,
    Grey(kContinue),
});

std::string Text(const Row& row) {
  std::string text;
  for (const Segment& segment : row) text += segment.text;
  return text;
}

// Every row of the screen: the expected rows from `first_row` on, blank
// rows after them; every written cell in its colour.
void ExpectScreen(const PtyScreen& screen, const std::vector<Row>& rows) {
  ASSERT_LE(static_cast<int>(rows.size()), screen.rows());
  for (int r = 0; r < screen.rows(); ++r) {
    const Row expected = r < static_cast<int>(rows.size()) ? rows[r] : kBlank;
    const std::string text = Text(expected);
    EXPECT_EQ(screen.Row(r), text.substr(0, text.find_last_not_of(' ') + 1))
        << "row " << r << "\n" << screen.Dump();
    int column = 0;
    for (const Segment& segment : expected) {
      for (std::size_t i = 0; i < segment.text.size(); ++i, ++column) {
        EXPECT_EQ(screen.At(r, column).foreground, segment.colour)
            << "row " << r << " column " << column;
      }
    }
  }
}

// The same rows with every cell in the terminal's own colours.
std::vector<Row> WithoutColour(std::vector<Row> rows) {
  for (Row& row : rows) {
    for (Segment& segment : row) segment.colour = PtyScreen::kDefaultColour;
  }
  return rows;
}

// Each LF the terminal received came as CR LF, and no CR came twice.
bool LineEndsAreSingleCrLf(const std::string& output) {
  for (std::size_t i = output.find('\n'); i != std::string::npos; i = output.find('\n', i + 1)) {
    if (i == 0 || output[i - 1] != '\r') return false;
  }
  return output.find("\r\r") == std::string::npos;
}

bool HasSgr(const std::string& output) {
  static const std::regex kSgr("\x1b\\[[0-9;]*m");
  return std::regex_search(output, kSgr);
}

class Terminal : public ::testing::Test {
 protected:
  void Start(int rows = 30, const PtyScreen::Environment& changes = {},
             PtyScreen::Start start = PtyScreen::Start::kAlone) {
    screen_ = std::make_unique<PtyScreen>(QUADRATIC_PROGRAM, 80, rows, changes, start);
  }

  // Types `keys` once `row` reads `prompt`, so each key meets the prompt it
  // is meant for.
  void Answer(int row, const std::string& prompt, const std::string& keys) {
    ASSERT_TRUE(screen_->WaitForRow(row, prompt.substr(0, prompt.find_last_not_of(' ') + 1)))
        << "waiting for row " << row << ": " << prompt << "\n" << screen_->Dump();
    screen_->Type(keys);
  }

  void AnswerFirstScreen() {
    Answer(10, kComplexQuestion, "y" + kEnter);
    Answer(11, kDigitsQuestion, kEnter);
    Answer(14, "a ? ", "1" + kEnter);
    Answer(15, "b ? ", "2" + kEnter);
    Answer(16, "c ? ", "5" + kEnter);
    WaitForContinue(25);
  }

  void WaitForContinue(int row) {
    ASSERT_TRUE(screen_->WaitForRow(row, kContinue.substr(0, kContinue.size() - 1)))
        << screen_->Dump();
    ASSERT_TRUE(screen_->WaitUntil([&] { return screen_->Cursor() == PtyScreen::Position{row, 50}; }));
  }

  // The questions answered n and Enter, up to the prompt for a.
  void ReachCoefficients() {
    Answer(10, kComplexQuestion, "n" + kEnter);
    Answer(11, kDigitsQuestion, kEnter);
    ASSERT_TRUE(screen_->WaitForRow(14, "a ?"));
  }

  std::unique_ptr<PtyScreen> screen_;
};

TEST_F(Terminal, FirstScreenCellByCell) {
  Start();
  AnswerFirstScreen();
  ExpectScreen(*screen_, kFirstScreen);
  EXPECT_TRUE(LineEndsAreSingleCrLf(screen_->output()));
}

TEST_F(Terminal, FirstScreenScrollsOneRowOnTwentyFiveRows) {
  Start(25);
  Answer(10, kComplexQuestion, "y" + kEnter);
  Answer(11, kDigitsQuestion, kEnter);
  Answer(14, "a ? ", "1" + kEnter);
  Answer(15, "b ? ", "2" + kEnter);
  Answer(16, "c ? ", "5" + kEnter);
  WaitForContinue(24);
  ExpectScreen(*screen_, std::vector<Row>(kFirstScreen.begin() + 1, kFirstScreen.end()));
}

TEST_F(Terminal, SecondEquationWithoutTheQuestions) {
  Start();
  AnswerFirstScreen();
  screen_->Type("x");
  Answer(11, "a ? ", "1" + kEnter);
  Answer(12, "b ? ", "-3" + kEnter);
  Answer(13, "c ? ", "2" + kEnter);
  WaitForContinue(22);
  ExpectScreen(*screen_, Concat(kHeading, {
      Grey("Enter the equation coefficients:"),
      Grey("a ? 1"),
      Grey("b ? -3"),
      Grey("c ? 2"),
      kBlank,
      Grey("Solution:"),
      Grey("---------"),
      kBlank,
      Grey("Delta = 1: Two real solutions:"),
      Grey("x1 = 1 and x2 = 2"),
      kBlank,
      kBlank,
      Grey(kContinue),
  }));
}

TEST_F(Terminal, RefusedAnswerIsAskedAgainOnTheNextRow) {
  Start();
  Answer(10, kComplexQuestion, "yes" + kEnter);
  Answer(11, kComplexQuestion, "n" + kEnter);
  Answer(12, kDigitsQuestion, kEnter);
  Answer(15, "a ? ", "0" + kEnter);
  Answer(16, "a ? ", kCtrlC + kCtrlZ + kEnter);
  Answer(17, "a ? ", "1" + kEnter);
  ASSERT_TRUE(screen_->WaitForRow(18, "b ?"));
  ExpectScreen(*screen_, Concat(kHeading, {
      Grey(kComplexQuestion + "yes"),
      Grey(kComplexQuestion + "n"),
      Grey(kDigitsQuestion),
      kBlank,
      Grey("Enter the equation coefficients:"),
      Grey("a ? 0"),
      Grey("a ? ?"),
      Grey("a ? 1"),
      Grey("b ? "),
  }));
  EXPECT_EQ(screen_->Cursor(), (PtyScreen::Position{18, 4}));
}

TEST_F(Terminal, BackspaceAcrossAWrappedRow) {
  Start();
  ReachCoefficients();
  // 76 characters fill the row after "a ? "; the cursor moves to the next
  // row at once, and the 77th lands there.
  const std::string digits = DigitAndZeros('1', 75);
  screen_->Type(digits);
  ASSERT_TRUE(screen_->WaitUntil([&] { return screen_->Cursor() == PtyScreen::Position{15, 0}; }));
  EXPECT_EQ(screen_->Row(14), "a ? " + digits);
  screen_->Type("9");
  ASSERT_TRUE(screen_->WaitForRow(15, "9"));
  screen_->Type(kBackspace + kBackspace);
  ASSERT_TRUE(screen_->WaitUntil([&] { return screen_->Cursor() == PtyScreen::Position{14, 79}; }))
      << screen_->Dump();
  EXPECT_EQ(screen_->Row(14), "a ? " + digits.substr(0, 75));
  EXPECT_EQ(screen_->Row(15), "");
  screen_->Type(kEnter);
  ASSERT_TRUE(screen_->WaitForRow(15, "b ?"));
  EXPECT_EQ(screen_->Row(14), "a ? " + digits.substr(0, 75));
}

TEST_F(Terminal, EscapeEmptiesTheLineAcrossRows) {
  Start();
  ReachCoefficients();
  screen_->Type(std::string(100, '7'));
  ASSERT_TRUE(screen_->WaitForRow(15, std::string(24, '7')));
  screen_->Type(kEscape);
  ASSERT_TRUE(screen_->WaitUntil([&] { return screen_->Cursor() == PtyScreen::Position{14, 4}; }));
  EXPECT_EQ(screen_->Row(14), "a ?");
  EXPECT_EQ(screen_->Row(15), "");
  screen_->Type("3" + kEnter);
  ASSERT_TRUE(screen_->WaitForRow(15, "b ?"));
  EXPECT_EQ(screen_->Row(14), "a ? 3");
}

TEST_F(Terminal, LineHolds254BytesAndTakesNothingBeyond) {
  Start();
  ReachCoefficients();
  const std::string digits = DigitAndZeros('1', 253);
  screen_->Type(digits + "555");
  // 4 prompt cells and 254 characters: three full rows and 18 cells.
  ASSERT_TRUE(screen_->WaitForRow(17, std::string(18, '0'))) << screen_->Dump();
  screen_->Type(kEnter);
  ASSERT_TRUE(screen_->WaitForRow(18, "b ?")) << screen_->Dump();
  EXPECT_EQ(screen_->Row(14) + screen_->Row(15) + screen_->Row(16) + screen_->Row(17),
            "a ? " + digits);
}

TEST_F(Terminal, KeysWithoutACharacterLeaveNothingBehind) {
  Start();
  ReachCoefficients();
  screen_->Type(kUp + kLeft + kF1 + kDelete + "1" + kDown + kEnter);
  Answer(15, "b ? ", "2" + kEnter);
  Answer(16, "c ? ", "5" + kEnter);
  WaitForContinue(24);
  EXPECT_EQ(screen_->Row(14), "a ? 1");
  // At the continue prompt an arrow key starts the next equation, and its
  // second code is not taken for the first key of that equation.
  screen_->Type(kDown);
  ASSERT_TRUE(screen_->WaitForRow(11, "a ?")) << screen_->Dump();
  screen_->Type("4" + kEnter);
  ASSERT_TRUE(screen_->WaitForRow(12, "b ?"));
  EXPECT_EQ(screen_->Row(11), "a ? 4");
}

// However long an escape sequence runs, the program's memory stays as it
// was, and the sequence is dropped whole: nothing of it reaches the line.
TEST_F(Terminal, EndlessEscapeSequenceTakesNoMemory) {
  Start();
  ReachCoefficients();
  const long before = screen_->PeakResidentKib();
  screen_->Type("\x1b[");
  const std::string digits(1 << 20, '7');
  for (int megabyte = 0; megabyte < 20; ++megabyte) screen_->Type(digits);
  screen_->Type("~\x1b[M !!1" + kEnter);
  ASSERT_TRUE(screen_->WaitForRow(15, "b ?")) << screen_->Dump();
  EXPECT_EQ(screen_->Row(14), "a ? 1");
  EXPECT_LT(screen_->PeakResidentKib() - before, 1024) << "KiB more than at the start";
}

TEST_F(Terminal, CtrlCAtTheContinuePromptStartsTheNextEquation) {
  Start();
  AnswerFirstScreen();
  screen_->Type(kCtrlC);
  ASSERT_TRUE(screen_->WaitForRow(11, "a ?")) << screen_->Dump();
  EXPECT_EQ(screen_->Row(10), "Enter the equation coefficients:");
  // The program lives on: it takes the next answer, and ends only by Escape.
  screen_->Type("1" + kEnter);
  ASSERT_TRUE(screen_->WaitForRow(12, "b ?")) << screen_->Dump();
  EXPECT_EQ(screen_->Row(11), "a ? 1");
  screen_->Type("2" + kEnter + "1" + kEnter);
  WaitForContinue(22);
  screen_->Type(kEscape);
  const std::optional<int> status = screen_->WaitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
}

TEST_F(Terminal, EscapeEndsWithStatusZeroAndTheTerminalAsItWas) {
  Start();
  AnswerFirstScreen();
  const termios raw = screen_->Settings();
  EXPECT_NE(SettingsDifference(raw, screen_->initial_settings()), "");
  EXPECT_EQ(raw.c_lflag & (ICANON | ECHO), 0u);
  screen_->Type(kEscape);
  const std::optional<int> status = screen_->WaitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
  EXPECT_EQ(SettingsDifference(screen_->Settings(), screen_->initial_settings()), "");
  // The last screen stays, the cursor after the prompt; the attribute is
  // given back by the last bytes written.
  ExpectScreen(*screen_, kFirstScreen);
  EXPECT_EQ(screen_->Cursor(), (PtyScreen::Position{25, 50}));
  const std::string& output = screen_->output();
  EXPECT_EQ(output.substr(output.size() - 4), "\x1b[0m");
  EXPECT_EQ(output.substr(output.size() - 4 - kContinue.size(), kContinue.size()), kContinue);
}

TEST_F(Terminal, ResizeWhileTypingKeepsTheLineAndTheTextArea) {
  Start();
  ReachCoefficients();
  screen_->Type("0.");
  ASSERT_TRUE(screen_->WaitForRow(14, "a ? 0."));
  screen_->Resize(100, 40);
  // 74 more characters fill the row to its 80th column, where the cursor
  // moves to the next row at once: it would not on a text area of the new
  // width. The whole line, its start typed before the resize, is a = 0.5.
  const std::string rest = DigitAndZeros('5', 73);
  screen_->Type(rest);
  ASSERT_TRUE(screen_->WaitUntil([&] { return screen_->Cursor() == PtyScreen::Position{15, 0}; }))
      << screen_->Dump();
  EXPECT_EQ(screen_->Row(14), "a ? 0." + rest);
  screen_->Type(kEnter);
  Answer(16, "b ? ", "-3" + kEnter);
  Answer(17, "c ? ", "4" + kEnter);
  WaitForContinue(26);
  EXPECT_EQ(screen_->Row(22), "Delta = 1: Two real solutions:");
  EXPECT_EQ(screen_->Row(23), "x1 = 2 and x2 = 4");
}

// Every way the process is ended from outside, at a prompt with part of a
// line typed and at the continue prompt.
struct Ending {
  const char* name;
  std::string key;  // typed, or empty: `signal` is sent from outside
  int signal;
};

enum class Place { kMidLine, kContinuePrompt };

// Readable parameters in test listings.
void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }
void PrintTo(Place place, std::ostream* out) {
  *out << (place == Place::kMidLine ? "MidLine" : "AtContinuePrompt");
}

const Ending kEndings[] = {
    {"QuitKey", kCtrlBackslash, SIGQUIT},
    {"Terminate", "", SIGTERM},
    {"HangUp", "", SIGHUP},
};

class Fault : public Terminal,
              public ::testing::WithParamInterface<std::tuple<Ending, Place>> {
 protected:
  void GoTo(Place place) {
    if (place == Place::kMidLine) {
      ReachCoefficients();
      screen_->Type("12");
      ASSERT_TRUE(screen_->WaitForRow(14, "a ? 12"));
    } else {
      AnswerFirstScreen();
    }
  }

  // The row the program stood on, which must stay as it was.
  static std::pair<int, std::string> RowLeft(Place place) {
    if (place == Place::kMidLine) return {14, "a ? 12"};
    return {25, kContinue.substr(0, kContinue.size() - 1)};
  }
};

TEST_P(Fault, EndsAtOnceWithTheTerminalAsItWas) {
  const auto& [ending, place] = GetParam();
  Start();
  ASSERT_NO_FATAL_FAILURE(GoTo(place));
  ASSERT_NE(SettingsDifference(screen_->Settings(), screen_->initial_settings()), "");
  if (ending.key.empty()) {
    ASSERT_EQ(kill(screen_->pid(), ending.signal), 0);
  } else {
    screen_->Type(ending.key);
  }
  const std::optional<int> status = screen_->WaitForExit();
  ASSERT_TRUE(status.has_value()) << screen_->Dump();
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == ending.signal) << *status;
  EXPECT_EQ(SettingsDifference(screen_->Settings(), screen_->initial_settings()), "");
  const auto [row, text] = RowLeft(place);
  EXPECT_EQ(screen_->Row(row), text) << screen_->Dump();
  const std::string& output = screen_->output();
  EXPECT_TRUE(output.ends_with("\x1b[0m")) << "the attribute is not given back";
}

INSTANTIATE_TEST_SUITE_P(
    SignalsAndPlaces, Fault,
    ::testing::Combine(::testing::ValuesIn(kEndings),
                       ::testing::Values(Place::kMidLine, Place::kContinuePrompt)),
    [](const ::testing::TestParamInfo<Fault::ParamType>& info) {
      return ::testing::PrintToString(std::get<Ending>(info.param)) +
             ::testing::PrintToString(std::get<Place>(info.param));
    });

// Stopped from outside with part of a line typed, the program gives the
// terminal back; continued, it takes raw mode again from the settings as
// they are then, draws the screen as it stood and reads on, as if it had
// never stopped.
struct Stop {
  const char* name;
  int signal;
};

void PrintTo(const Stop& stop, std::ostream* out) { *out << stop.name; }

class JobControl : public Terminal, public ::testing::WithParamInterface<Stop> {};

TEST_P(JobControl, StopGivesTheTerminalBackAndContinueDrawsTheScreenAgain) {
  Start(30, {}, PtyScreen::Start::kAsJob);
  ReachCoefficients();
  screen_->Type("12");
  ASSERT_TRUE(screen_->WaitForRow(14, "a ? 12"));
  const std::vector<Row> half_typed = Concat(kHeading, {
      Grey(kComplexQuestion + "n"),
      Grey(kDigitsQuestion),
      kBlank,
      Grey("Enter the equation coefficients:"),
      Grey("a ? 12"),
  });

  ASSERT_EQ(kill(screen_->pid(), GetParam().signal), 0);
  ASSERT_TRUE(screen_->WaitUntilStopped()) << screen_->Dump();
  EXPECT_EQ(SettingsDifference(screen_->Settings(), screen_->initial_settings()), "");
  EXPECT_TRUE(screen_->WaitUntil([&] { return screen_->output().ends_with("\x1b[0m"); }))
      << "the attribute is not given back";
  // Meanwhile the shell writes over the screen and changes a setting.
  screen_->WriteAsAnotherProgram("\r\n[1]+  Stopped    quadratic\r\n$ fg\r\n");
  termios shells = screen_->initial_settings();
  shells.c_cc[VERASE] = 0x08;
  screen_->SetSettings(shells);

  ASSERT_EQ(kill(screen_->pid(), SIGCONT), 0);
  ASSERT_TRUE(screen_->WaitUntil([&] {
    return screen_->Row(16).empty() && screen_->Cursor() == PtyScreen::Position{14, 6};
  })) << screen_->Dump();
  ExpectScreen(*screen_, half_typed);
  EXPECT_EQ(screen_->Settings().c_lflag & (ICANON | ECHO), 0u);

  screen_->Type("3" + kEnter);
  Answer(15, "b ? ", "2" + kEnter);
  Answer(16, "c ? ", "5" + kEnter);
  WaitForContinue(24);
  EXPECT_EQ(screen_->Row(14), "a ? 123");
  EXPECT_EQ(screen_->Row(21), "Delta = -2456: There is no real solution for this equation!");
  EXPECT_EQ(screen_->At(21, 0).foreground, kGrey);
  screen_->Type(kEscape);
  const std::optional<int> status = screen_->WaitForExit();
  ASSERT_TRUE(status.has_value()) << screen_->Dump();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
  EXPECT_EQ(SettingsDifference(screen_->Settings(), shells), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, JobControl,
                         ::testing::Values(Stop{"Tstp", SIGTSTP}, Stop{"Ttin", SIGTTIN},
                                           Stop{"Ttou", SIGTTOU}),
                         [](const ::testing::TestParamInfo<Stop>& info) {
                           return std::string(info.param.name);
                         });

struct ColourCase {
  const char* name;
  PtyScreen::Environment environment;
  bool coloured;
};

TEST_F(Terminal, NoColorLeavesEveryCellInTheTerminalsColours) {
  const ColourCase cases[] = {
      {"NO_COLOR=1", {{"NO_COLOR", "1"}}, false},
      {"NO_COLOR empty", {{"NO_COLOR", ""}}, true},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.name);
    Start(30, c.environment);
    AnswerFirstScreen();
    ExpectScreen(*screen_, c.coloured ? kFirstScreen : WithoutColour(kFirstScreen));
    screen_->Type(kEscape);
    const std::optional<int> status = screen_->WaitForExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
    EXPECT_EQ(SettingsDifference(screen_->Settings(), screen_->initial_settings()), "");
    EXPECT_EQ(HasSgr(screen_->output()), c.coloured);
    EXPECT_EQ(screen_->Cursor(), (PtyScreen::Position{25, 50}));
    EXPECT_TRUE(LineEndsAreSingleCrLf(screen_->output()));
  }
}

// Two equations and Escape on a terminal in its own line mode: the rows a
// person sees, each answer shown once (by the terminal's echo), and no row
// end written by the program on top of the one Enter made.
TEST_F(Terminal, DumbTerminalShowsEachAnswerOnce) {
  const ColourCase cases[] = {
      {"TERM=dumb", {{"TERM", "dumb"}}, false},
      {"TERM unset", {{"TERM", std::nullopt}}, false},
  };
  const std::string prompt = kContinue.substr(0, kContinue.size() - 1);
  std::vector<Row> expected = Concat(kFirstScreen, kHeading);
  expected = Concat(expected, {
      Grey("Enter the equation coefficients:"),
      Grey("a ? 1"),
      Grey("b ? 2"),
      Grey("c ? 1"),
      kBlank,
      Grey("Solution:"),
      Grey("---------"),
      kBlank,
      Grey("Delta = 0: One real solution:"),
      Grey("x = -1"),
      kBlank,
      kBlank,
      Grey(kContinue + "^["),  // the terminal's echo of Escape
  });
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.name);
    Start(50, c.environment);
    AnswerFirstScreen();
    EXPECT_EQ(SettingsDifference(screen_->Settings(), screen_->initial_settings()), "");
    screen_->Type(kEnter);
    Answer(37, "a ? ", "1" + kEnter);
    Answer(38, "b ? ", "2" + kEnter);
    Answer(39, "c ? ", "1" + kEnter);
    WaitForContinue(48);
    screen_->Type(kEscape + kEnter);
    const std::optional<int> status = screen_->WaitForExit();
    ASSERT_TRUE(status.has_value()) << screen_->Dump();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
    ExpectScreen(*screen_, WithoutColour(expected));
    EXPECT_EQ(screen_->Cursor(), (PtyScreen::Position{49, 0}));
    EXPECT_EQ(screen_->output().find('\x1b'), std::string::npos) << "an escape sequence was written";
    EXPECT_TRUE(LineEndsAreSingleCrLf(screen_->output()));
    EXPECT_EQ(SettingsDifference(screen_->Settings(), screen_->initial_settings()), "");
  }
}

TEST_F(Terminal, Utf8CharacterIsEchoedAndRemovedWhole) {
  Start();
  ReachCoefficients();
  screen_->Type("\xc3\xa9\xe4\xb8\xad");
  ASSERT_TRUE(screen_->WaitUntil([&] { return screen_->Cursor() == PtyScreen::Position{14, 7}; }));
  EXPECT_EQ(screen_->Row(14), "a ? \xc3\xa9\xe4\xb8\xad");
  screen_->Type(kBackspace);
  ASSERT_TRUE(screen_->WaitUntil([&] { return screen_->Cursor() == PtyScreen::Position{14, 5}; }));
  EXPECT_EQ(screen_->Row(14), "a ? \xc3\xa9");
  screen_->Type(kBackspace + "1" + kEnter);
  ASSERT_TRUE(screen_->WaitForRow(15, "b ?"));
  EXPECT_EQ(screen_->Row(14), "a ? 1");
}

}  // namespace
}  // namespace quadratic::testing
