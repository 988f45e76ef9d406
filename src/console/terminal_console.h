// The console operations on a POSIX terminal: raw mode and ECMA-48 output.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/key_decoder.h"
#include "console/text_area.h"
#include "console/wait_key_codes.h"

namespace quadratic::console {

class TerminalConsole final : public Console {
 public:
  // kOmitted: SetForeground writes nothing (the person asked for no colour),
  // so all text keeps the terminal's own attribute.
  enum class Colours { kWritten, kOmitted };

  // Takes over the terminal on `input_fd` and `output_fd`: raw mode, and
  // handlers that give the terminal back when a signal ends the process.
  // nullptr when the terminal's settings cannot be read or changed, or a
  // terminal console is already open.
  static std::unique_ptr<TerminalConsole> Open(int input_fd, int output_fd, Colours colours);

  // Gives the terminal back: its settings as they were at start and, when a
  // colour was set, its attribute reset; the screen and cursor left as they
  // are.
  ~TerminalConsole() override;

  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void ClearScreen() override;
  void SetForeground(int colour) override;
  void WriteText(std::string_view text) override;
  void WriteLineEnd() override;
  std::optional<std::string> ReadEntryLine() override;
  std::optional<std::uint8_t> WaitKey() override;

 private:
  TerminalConsole(int input_fd, int output_fd, TextArea area, Colours colours);

  std::optional<Key> NextKey();
  bool ReadInput();
  void Draw(std::string_view shown, int cells);
  void EraseFrom(const TextArea::Mark& mark);
  void RowChange();
  void Flush();

  int input_fd_;
  int output_fd_;
  TextArea area_;
  Colours colours_;
  KeyDecoder decoder_;
  WaitKeyCodes wait_key_codes_;
  std::string output_;
  bool input_ended_ = false;
  bool output_failed_ = false;
};

}  // namespace quadratic::console
