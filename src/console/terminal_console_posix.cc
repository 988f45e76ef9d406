// The terminal backend writes only these sequences (CSI is ESC [):
//
//   CSI H          cursor to the top-left cell
//   CSI 2 J        erase the whole screen (in the current colours)
//   CSI r ; c H    cursor to row r, column c (from 1), for Backspace and Escape
//   CSI J          erase from the cursor to the end of the screen
//   CSI n m        foreground colour, n from 30-37 and 90-97
//   CSI 0 m        default attribute, written once at the end if a colour was
//   CR LF          next row, scrolling at the bottom
//
// and printable ASCII and whole UTF-8 characters; with colours omitted, no
// CSI m at all. The cursor is tracked by TextArea; a character in the
// rightmost column is followed by CR LF at once (and a wide one that would
// not fit is preceded by it), so the terminal's deferred wrap never comes
// into play. Output processing is off in raw mode, so CR LF reaches the
// terminal as written, never as CR CR LF.
#include "console/terminal_console.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <vector>

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "console/colour.h"
#include "console/line_editor.h"
#include "console/stream_io.h"

namespace quadratic::console {
namespace {

constexpr std::string_view kHome = "\x1b[H";
constexpr std::string_view kEraseScreen = "\x1b[2J";
constexpr std::string_view kEraseBelow = "\x1b[J";
constexpr std::string_view kResetAttribute = "\x1b[0m";
constexpr std::string_view kRowChange = "\r\n";

constexpr int kDefaultColumns = 80;
constexpr int kDefaultRows = 24;

constexpr std::array kEndingSignals{SIGTERM, SIGHUP, SIGQUIT, SIGINT};

// What the process owns of the terminal while the console is open; the
// signal handlers read it, so it lives outside the object.
termios g_saved_settings;
int g_terminal_input = -1;
int g_terminal_output = -1;
volatile std::sig_atomic_t g_terminal_taken = 0;
volatile std::sig_atomic_t g_attribute_changed = 0;  // a colour was set: the reset is owed
std::array<struct sigaction, kEndingSignals.size()> g_previous_actions;
std::array<bool, kEndingSignals.size()> g_caught{};

// Only async-signal-safe calls. SA_RESETHAND has put the default action
// back and the signal stays blocked until this returns, so raising it here
// ends the process the usual way as soon as the terminal is restored.
extern "C" void RestoreTerminalAndReraise(int signal_number) {
  const int saved_errno = errno;
  if (g_terminal_taken != 0) {
    // A failure can be neither reported nor mended while the process ends;
    // each call is made whatever the other gave.
    if (g_attribute_changed != 0) {
      const ssize_t reset =
          write(g_terminal_output, kResetAttribute.data(), kResetAttribute.size());
      static_cast<void>(reset);
    }
    const int restored = tcsetattr(g_terminal_input, TCSANOW, &g_saved_settings);
    static_cast<void>(restored);
  }
  raise(signal_number);
  errno = saved_errno;
}

// Raw mode derived from the settings found at start: no line buffering and
// no echo, Enter arriving as CR, Ctrl-S/Ctrl-Q and 8-bit bytes passed
// through, output sent as written (the backend writes its own CR LF).
// Signal keys stay on for the quit key Ctrl-\, but Ctrl-C and Ctrl-Z no
// longer signal: they arrive as the bytes 3 and 26.
termios RawSettings(const termios& saved) {
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
  raw.c_lflag |= ISIG;
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_cc[VINTR] = _POSIX_VDISABLE;
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

bool SetSettings(int fd, const termios& settings) {
  return RetryOnInterrupt([&] { return tcsetattr(fd, TCSANOW, &settings); }) == 0;
}

TextArea WindowSize(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    return TextArea(kDefaultColumns, kDefaultRows);
  }
  return TextArea(size.ws_col, size.ws_row);
}

// A signal that was ignored at start stays ignored (nohup, for one). A
// signal whose action cannot be read or set keeps the action it had.
void CatchEndingSignals() {
  struct sigaction action {};
  action.sa_handler = RestoreTerminalAndReraise;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    struct sigaction& previous = g_previous_actions[i];
    g_caught[i] = sigaction(kEndingSignals[i], nullptr, &previous) == 0 &&
                  previous.sa_handler != SIG_IGN &&
                  sigaction(kEndingSignals[i], &action, nullptr) == 0;
  }
}

void ReleaseEndingSignals() {
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    if (g_caught[i] && sigaction(kEndingSignals[i], &g_previous_actions[i], nullptr) == 0) {
      g_caught[i] = false;
    }
  }
}

std::string CursorTo(TextArea::Position position) {
  return "\x1b[" + std::to_string(position.row + 1) + ";" + std::to_string(position.column + 1) +
         "H";
}

bool IsPrintableAscii(char c) { return c >= 0x20 && c < 0x7f; }

}  // namespace

std::unique_ptr<TerminalConsole> TerminalConsole::Open(int input_fd, int output_fd,
                                                       Colours colours) {
  if (g_terminal_taken != 0) return nullptr;
  termios saved{};
  if (RetryOnInterrupt([&] { return tcgetattr(input_fd, &saved); }) != 0) return nullptr;
  g_saved_settings = saved;
  g_terminal_input = input_fd;
  g_terminal_output = output_fd;
  g_attribute_changed = 0;
  g_terminal_taken = 1;
  CatchEndingSignals();
  if (!SetSettings(input_fd, RawSettings(saved))) {
    ReleaseEndingSignals();
    g_terminal_taken = 0;
    return nullptr;
  }
  return std::unique_ptr<TerminalConsole>(
      new TerminalConsole(input_fd, output_fd, WindowSize(output_fd), colours));
}

TerminalConsole::TerminalConsole(int input_fd, int output_fd, TextArea area, Colours colours)
    : input_fd_(input_fd), output_fd_(output_fd), area_(area), colours_(colours) {}

TerminalConsole::~TerminalConsole() {
  if (g_attribute_changed != 0) output_ += kResetAttribute;
  Flush();
  // The settings are the saved copy: when the terminal refuses them (it has
  // gone away) there is nothing better to try.
  static_cast<void>(SetSettings(input_fd_, g_saved_settings));
  g_terminal_taken = 0;
  ReleaseEndingSignals();
}

void TerminalConsole::ClearScreen() {
  output_ += kHome;
  output_ += kEraseScreen;
  area_.Clear();
  Flush();
}

void TerminalConsole::SetForeground(int colour) {
  if (colours_ == Colours::kOmitted) return;
  output_ += "\x1b[" + std::to_string(ForegroundSgr(colour)) + "m";
  g_attribute_changed = 1;
  Flush();
}

// One cell per byte; the program's texts are printable ASCII, and anything
// else is shown as '?' so that no byte is taken for a control or joins a
// multibyte character.
void TerminalConsole::WriteText(std::string_view text) {
  for (const char c : text) {
    const char shown = IsPrintableAscii(c) ? c : '?';
    Draw(std::string_view(&shown, 1), 1);
  }
  Flush();
}

void TerminalConsole::WriteLineEnd() {
  RowChange();
  Flush();
}

std::optional<std::string> TerminalConsole::ReadEntryLine() {
  LineEditor editor;
  std::vector<TextArea::Mark> starts;  // where each shown character begins
  for (;;) {
    const std::optional<Key> key = NextKey();
    if (!key) return std::nullopt;
    switch (editor.Apply(*key)) {
      case LineEditor::Change::kNone:
        break;
      case LineEditor::Change::kAppended:
        starts.push_back(area_.MarkCursor());
        Draw(editor.last_shown(), editor.last_cells());
        break;
      case LineEditor::Change::kExtended:
        Draw(editor.last_shown(), 0);
        break;
      case LineEditor::Change::kRemovedLast:
        EraseFrom(starts.back());
        starts.pop_back();
        break;
      case LineEditor::Change::kCleared:
        EraseFrom(starts.front());
        starts.clear();
        break;
      case LineEditor::Change::kEnded:
        RowChange();
        Flush();
        return editor.text();
    }
    Flush();
  }
}

std::optional<std::uint8_t> TerminalConsole::WaitKey() {
  return wait_key_codes_.Next([this] { return NextKey(); });
}

// Keys typed ahead come first; an incomplete sequence waits for its next
// byte only as long as the decoder allows.
std::optional<Key> TerminalConsole::NextKey() {
  for (;;) {
    if (std::optional<Key> key = decoder_.Take()) return key;
    if (input_ended_) return std::nullopt;
    if (decoder_.Incomplete()) {
      const std::chrono::milliseconds wait = decoder_.RemainingWait();
      const int ready = WaitForInput(input_fd_, static_cast<int>(wait.count()));
      if (ready == 0) {
        decoder_.Wait(wait);
        continue;
      }
      if (ready < 0) input_ended_ = true;
    }
    if (!input_ended_ && !ReadInput()) input_ended_ = true;
  }
}

bool TerminalConsole::ReadInput() {
  char buffer[256];
  const ssize_t got = ReadSome(input_fd_, buffer, sizeof buffer);
  if (got <= 0) return false;
  for (ssize_t i = 0; i < got; ++i) decoder_.Feed(static_cast<std::uint8_t>(buffer[i]));
  return true;
}

void TerminalConsole::Draw(std::string_view shown, int cells) {
  const TextArea::Placement placement = area_.Place(cells);
  if (placement.row_change_before) output_ += kRowChange;
  output_ += shown;
  if (placement.row_change_after) output_ += kRowChange;
}

// The line being edited is the last text on the screen, so erasing from
// where a character began to the end of the screen removes it and all after
// it, across rows.
void TerminalConsole::EraseFrom(const TextArea::Mark& mark) {
  const TextArea::Position position = area_.Locate(mark);
  output_ += CursorTo(position);
  output_ += kEraseBelow;
  area_.MoveTo(position);
}

void TerminalConsole::RowChange() {
  area_.LineEnd();
  output_ += kRowChange;
}

// A terminal that stops taking output (hung up) gets no more of it; reading
// will then find the end of input.
void TerminalConsole::Flush() {
  if (!output_failed_ && !WriteAll(output_fd_, output_)) output_failed_ = true;
  output_.clear();
}

}  // namespace quadratic::console
