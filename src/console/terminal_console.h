// The console operations on a POSIX terminal: raw mode and ECMA-48 output.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/editing_loop.h"
#include "console/terminal_key_decoder.h"
#include "console/terminal_screen_model.h"
#include "console/wait_key_codes.h"

namespace quadratic::console {

class TerminalConsole final : public Console, private EditingScreen {
 public:
  // kOmitted: SetForeground writes nothing (the person asked for no colour),
  // so all text keeps the terminal's own attribute.
  enum class Colours { kWritten, kOmitted };

  // Takes over the terminal on `input_fd` and `output_fd`: raw mode, and
  // handlers that give the terminal back when a signal ends or stops the
  // process. nullptr when the terminal's settings cannot be read or
  // changed, or a terminal console is already open.
  static std::unique_ptr<TerminalConsole> Open(int input_fd, int output_fd, Colours colours);

  // Gives the terminal back: its settings as they were when raw mode was
  // taken and, when a colour was set, its attribute reset; the screen and
  // cursor left as they are.
  ~TerminalConsole() override;

  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void ClearScreen() override;
  void SetForeground(int colour) override;
  void WriteText(std::string_view text) override;
  void WriteLineEnd() override;
  std::optional<EntryLine> ReadEntryLine() override;
  std::optional<std::uint8_t> WaitKey() override;
  void Finish() override;

 private:
  TerminalConsole(int input_fd, int output_fd, ScreenModel screen, Colours colours);

  // How the shared editing loop reads keys and draws on this terminal.
  std::optional<Key> NextKey() override;
  TextArea::Mark MarkCursor() const override { return screen_.MarkCursor(); }
  void Draw(std::string_view shown, int cells) override;
  void EraseFrom(const TextArea::Mark& mark) override;
  void EndLine() override { RowChange(); }
  void Show() override { Flush(); }

  bool AwaitInput();
  bool ReadInput();
  void ResumeAfterStop();
  void TakeRawModeAgain();
  std::string Repaint() const;
  void RowChange();
  void Flush();
  void Send(std::string_view bytes);

  int input_fd_;
  int output_fd_;
  ScreenModel screen_;
  Colours colours_;
  int colour_ = ScreenModel::kDefaultColour;  // of the text written next
  KeyDecoder decoder_;
  WaitKeyCodes wait_key_codes_;
  std::string output_;
  bool input_ended_ = false;
  bool output_failed_ = false;
  bool finished_ = false;
};

}  // namespace quadratic::console
