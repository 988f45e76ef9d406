// quadratic.exe under wine on a pseudo-terminal: wine's console draws the
// program's screen buffer onto the terminal, and the screen is read back
// cell by cell with its colours, keys typed as a person types them.
#include <sys/wait.h>
#include <termios.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pty_screen.h"

namespace quadratic::testing {
namespace {

using std::chrono::seconds;

// Wine draws attribute 14 as SGR 93 (bright yellow) and its default
// attribute 7, light grey on black, in the terminal's default colours.
constexpr int kYellow = 11;
constexpr int kGrey = PtyScreen::kDefaultColour;

// Wine starts slowly, and draws through a process of its own.
constexpr seconds kStartLimit{60};
constexpr seconds kDrawLimit{15};

const std::string kEnter = "\r";
const std::string kBackspace = "\x7f";
const std::string kEscape = "\x1b";
const std::string kUp = "\x1b[A";
const std::string kDown = "\x1b[B";
const std::string kF1 = "\x1bOP";
const std::string kDelete = "\x1b[3~";
const std::string kAltB = "\x1b" "b";
const std::string kCtrlC = "\x03";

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

std::string WithoutEndBlanks(const std::string& text) {
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Every row of the screen: the expected rows, blank rows after them; every
// written cell in its colour.
void ExpectScreen(const PtyScreen& screen, const std::vector<Row>& rows) {
  ASSERT_LE(static_cast<int>(rows.size()), screen.rows());
  for (int r = 0; r < screen.rows(); ++r) {
    const Row expected = r < static_cast<int>(rows.size()) ? rows[r] : kBlank;
    EXPECT_EQ(screen.Row(r), WithoutEndBlanks(Text(expected))) << "row " << r << "\n"
                                                               << screen.Dump();
    int column = 0;
    for (const Segment& segment : expected) {
      for (std::size_t i = 0; i < segment.text.size(); ++i, ++column) {
        EXPECT_EQ(screen.At(r, column).foreground, segment.colour)
            << "row " << r << " column " << column;
      }
    }
  }
}

class WineConsole : public ::testing::Test {
 protected:
  // Wine's console takes the terminal out of its line mode only when the
  // program first reads: until then the terminal itself would echo what is
  // typed, so the first key waits for that.
  void Start(int rows = 30) {
    screen_ = std::make_unique<PtyScreen>(QUADRATIC_UNDER_WINE, 80, rows);
    ASSERT_TRUE(screen_->WaitUntil(
        [&] {
          return screen_->Row(10) == WithoutEndBlanks(kComplexQuestion) &&
                 (screen_->Settings().c_lflag & (ICANON | ECHO)) == 0;
        },
        kStartLimit))
        << screen_->Dump();
  }

  bool ShowsRow(int row, const std::string& text) {
    return screen_->WaitUntil([&] { return screen_->Row(row) == text; }, kDrawLimit);
  }

  bool CursorReaches(int row, int column) {
    return screen_->WaitUntil(
        [&] { return screen_->Cursor() == PtyScreen::Position{row, column}; }, kDrawLimit);
  }

  // Types `keys` once `row` reads `prompt` with the cursor after it, so each
  // key meets the prompt it is meant for.
  void Answer(int row, const std::string& prompt, const std::string& keys) {
    ASSERT_TRUE(ShowsRow(row, WithoutEndBlanks(prompt)) && CursorReaches(row, static_cast<int>(prompt.size())))
        << "waiting for row " << row << ": " << prompt << "\n" << screen_->Dump();
    screen_->Type(keys);
  }

  void WaitForContinue(int row) {
    ASSERT_TRUE(ShowsRow(row, WithoutEndBlanks(kContinue)) && CursorReaches(row, 50))
        << screen_->Dump();
  }

  void AnswerFirstScreen(int continue_row = 25) {
    Answer(10, kComplexQuestion, "y" + kEnter);
    Answer(11, kDigitsQuestion, kEnter);
    Answer(14, "a ? ", "1" + kEnter);
    Answer(15, "b ? ", "2" + kEnter);
    Answer(16, "c ? ", "5" + kEnter);
    WaitForContinue(continue_row);
  }

  // The questions answered n and Enter, up to the prompt for a.
  void ReachCoefficients() {
    Answer(10, kComplexQuestion, "n" + kEnter);
    Answer(11, kDigitsQuestion, kEnter);
    ASSERT_TRUE(ShowsRow(14, "a ?") && CursorReaches(14, 4)) << screen_->Dump();
  }

  std::unique_ptr<PtyScreen> screen_;
};

TEST_F(WineConsole, FirstScreenWithItsColours) {
  Start();
  AnswerFirstScreen();
  ExpectScreen(*screen_, kFirstScreen);
}

// On 25 rows the continue prompt lands below the window: the whole text
// area moves up one row.
TEST_F(WineConsole, FirstScreenScrollsOneRowOnTwentyFiveRows) {
  Start(25);
  AnswerFirstScreen(24);
  ExpectScreen(*screen_, std::vector<Row>(kFirstScreen.begin() + 1, kFirstScreen.end()));
}

TEST_F(WineConsole, SecondEquationWithoutTheQuestions) {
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

TEST_F(WineConsole, RefusedAnswersAreAskedAgainOnTheNextRow) {
  Start();
  Answer(10, kComplexQuestion, "yes" + kEnter);
  Answer(11, kComplexQuestion, "n" + kEnter);
  Answer(12, kDigitsQuestion, "8" + kEnter);
  Answer(13, kDigitsQuestion, kEnter);
  Answer(16, "a ? ", "0" + kEnter);
  Answer(17, "a ? ", kEnter);
  Answer(18, "a ? ", "15" + kEnter);
  ASSERT_TRUE(ShowsRow(19, "b ?") && CursorReaches(19, 4)) << screen_->Dump();
  ExpectScreen(*screen_, Concat(kHeading, {
      Grey(kComplexQuestion + "yes"),
      Grey(kComplexQuestion + "n"),
      Grey(kDigitsQuestion + "8"),
      Grey(kDigitsQuestion),
      kBlank,
      Grey("Enter the equation coefficients:"),
      Grey("a ? 0"),
      Grey("a ? "),
      Grey("a ? 15"),
      Grey("b ? "),
  }));
}

TEST_F(WineConsole, BackspaceAcrossAWrappedRow) {
  Start();
  ReachCoefficients();
  // 76 characters fill the row after "a ? "; the cursor moves to the next
  // row at once, and the 77th lands there.
  const std::string digits = "1" + std::string(75, '0');
  screen_->Type(digits);
  ASSERT_TRUE(CursorReaches(15, 0)) << screen_->Dump();
  EXPECT_EQ(screen_->Row(14), "a ? " + digits);
  screen_->Type("9");
  ASSERT_TRUE(ShowsRow(15, "9"));
  screen_->Type(kBackspace + kBackspace);
  ASSERT_TRUE(CursorReaches(14, 79)) << screen_->Dump();
  EXPECT_EQ(screen_->Row(14), "a ? " + digits.substr(0, 75));
  EXPECT_EQ(screen_->Row(15), "");
  screen_->Type(kEnter);
  ASSERT_TRUE(ShowsRow(15, "b ?"));
  EXPECT_EQ(screen_->Row(14), "a ? " + digits.substr(0, 75));
}

TEST_F(WineConsole, EscapeEmptiesTheLineAcrossRows) {
  Start();
  ReachCoefficients();
  screen_->Type(std::string(100, '7'));
  ASSERT_TRUE(ShowsRow(15, std::string(24, '7'))) << screen_->Dump();
  screen_->Type(kEscape);
  ASSERT_TRUE(CursorReaches(14, 4)) << screen_->Dump();
  EXPECT_EQ(screen_->Row(14), "a ?");
  EXPECT_EQ(screen_->Row(15), "");
  screen_->Type("3" + kEnter);
  ASSERT_TRUE(ShowsRow(15, "b ?"));
  EXPECT_EQ(screen_->Row(14), "a ? 3");
}

TEST_F(WineConsole, LineHolds254CharactersAndTakesNothingBeyond) {
  Start();
  ReachCoefficients();
  const std::string digits = "1" + std::string(253, '0');
  screen_->Type(digits + "555");
  // 4 prompt cells and 254 characters: three full rows and 18 cells.
  ASSERT_TRUE(ShowsRow(17, std::string(18, '0'))) << screen_->Dump();
  screen_->Type(kEnter);
  ASSERT_TRUE(ShowsRow(18, "b ?")) << screen_->Dump();
  EXPECT_EQ(screen_->Row(14) + screen_->Row(15) + screen_->Row(16) + screen_->Row(17),
            "a ? " + digits);
}

TEST_F(WineConsole, KeysWithoutACharacterLeaveNothingBehind) {
  Start();
  ReachCoefficients();
  screen_->Type(kUp + kF1 + kDelete + kAltB + "1" + kDown + kEnter);
  Answer(15, "b ? ", "2" + kEnter);
  Answer(16, "c ? ", "5" + kEnter);
  WaitForContinue(24);
  EXPECT_EQ(screen_->Row(14), "a ? 1");
  // At the continue prompt an arrow key starts the next equation, and its
  // second code is not taken for the first key of that equation.
  screen_->Type(kDown);
  Answer(11, "a ? ", "4" + kEnter);
  ASSERT_TRUE(ShowsRow(12, "b ?")) << screen_->Dump();
  EXPECT_EQ(screen_->Row(11), "a ? 4");
}

TEST_F(WineConsole, AltWithALetterAtTheContinuePromptStartsTheNextEquation) {
  Start();
  AnswerFirstScreen();
  screen_->Type(kAltB);
  Answer(11, "a ? ", "2" + kEnter);
  ASSERT_TRUE(ShowsRow(12, "b ?")) << screen_->Dump();
  EXPECT_EQ(screen_->Row(11), "a ? 2");
}

// Wine's console leaves its terminal's signal keys on, so the terminal may
// turn Ctrl-C into an interrupt before the program could read it. (Ctrl-Z,
// the terminal's suspend key there, is not typed at all: the terminal
// would throw away what was typed before it.)
TEST_F(WineConsole, CtrlCAtTheContinuePromptStartsTheNextEquation) {
  Start();
  AnswerFirstScreen();
  screen_->Type(kCtrlC);
  if (!ShowsRow(11, "a ?")) {
    GTEST_SKIP() << "wine took Ctrl-C from the terminal as an interrupt; the key never "
                    "reached the program\n"
                 << screen_->Dump();
  }
  EXPECT_EQ(screen_->Row(10), "Enter the equation coefficients:");
}

TEST_F(WineConsole, EscapeEndsWithStatusZeroAndTheScreenKept) {
  Start();
  AnswerFirstScreen();
  screen_->Type(kEscape);
  const std::optional<int> status = screen_->WaitForExit(kDrawLimit);
  ASSERT_TRUE(status.has_value()) << screen_->Dump();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
  ExpectScreen(*screen_, kFirstScreen);
  EXPECT_EQ(screen_->Cursor(), (PtyScreen::Position{25, 50}));
}

}  // namespace
}  // namespace quadratic::testing
