#include "console/editing_loop.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "entry_line_printer.h"

namespace quadratic::console {
namespace {

// A screen that keeps the row being typed as text, one entry per drawn
// character, and a log of what the loop asked of it.
class FakeScreen final : public EditingScreen {
 public:
  explicit FakeScreen(std::vector<Key> keys) : keys_(keys.begin(), keys.end()) {}

  std::optional<Key> NextKey() override {
    if (keys_.empty()) return std::nullopt;
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
  }
  TextArea::Mark MarkCursor() const override {
    return TextArea::Mark{0, static_cast<int>(cells_.size())};
  }
  void Draw(std::string_view shown, int cells) override {
    if (cells == 0) {
      cells_.back() += shown;
    } else {
      cells_.emplace_back(shown);
      for (int i = 1; i < cells; ++i) cells_.emplace_back();
    }
  }
  void EraseFrom(const TextArea::Mark& mark) override {
    cells_.resize(static_cast<std::size_t>(mark.column));
  }
  void EndLine() override { log_ += "[end]"; }
  void Show() override { ++shown_; }

  std::string Row() const {
    std::string row;
    for (const std::string& cell : cells_) row += cell;
    return row;
  }
  const std::string& log() const { return log_; }
  int shown() const { return shown_; }

 private:
  std::deque<Key> keys_;
  std::vector<std::string> cells_;
  std::string log_;
  int shown_ = 0;
};

Key Char(std::string_view bytes) { return Key::Character(bytes); }

TEST(EditingLoop, EchoesAndUndoesOnTheScreenAndHandsOverTheLine) {
  FakeScreen screen({Char("1"), Char("\x03"), Char("\xe4\xb8\xad"), Char("2"), Char("\x7f"),
                     Char("e"), Char("\xcc\x81"), Char("\r")});
  const std::optional<EntryLine> line = ReadEditedLine(screen, ByteDisplay::Utf8());
  EXPECT_EQ(line, (EntryLine{"1\x03\xe4\xb8\xad"
                             "e\xcc\x81",
                             false}));
  EXPECT_EQ(screen.Row(),
            "1?\xe4\xb8\xad"
            "e\xcc\x81");
  EXPECT_EQ(screen.log(), "[end]");
  EXPECT_EQ(screen.shown(), 8) << "what each key drew is shown before the next is read";
}

TEST(EditingLoop, EscapeEmptiesTheRowAndTypingGoesOn) {
  FakeScreen screen({Char("7"), Char("7"), Key::Escape(), Char("3"), Char("\r")});
  EXPECT_EQ(ReadEditedLine(screen, ByteDisplay::Utf8()), (EntryLine{"3", false}));
  EXPECT_EQ(screen.Row(), "3");
}

TEST(EditingLoop, EndOfInputIsNoLine) {
  FakeScreen screen({Char("1")});
  EXPECT_EQ(ReadEditedLine(screen, ByteDisplay::Utf8()), std::nullopt);
}

}  // namespace
}  // namespace quadratic::console
