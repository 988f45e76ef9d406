// The terminal backend writes only these sequences (CSI is ESC [):
//
//   CSI H          cursor to the top-left cell
//   CSI 2 J        erase the whole screen (in the current colours)
//   CSI r ; c H    cursor to row r, column c (from 1): for Backspace and
//                  Escape, and for drawing the screen again after a stop
//   CSI J          erase from the cursor to the end of the screen
//   CSI n m        foreground colour, n from 30-37 and 90-97
//   CSI 0 m        default attribute: at the end and at a stop, when a
//                  colour was set, and before a cell in the terminal's own
//                  colour when the screen is drawn again
//   CR LF          next row, scrolling at the bottom
//
// and printable ASCII and whole UTF-8 characters; with colours omitted, no
// CSI m at all. The screen model tracks the cursor and every cell drawn; a
// character in the rightmost column is followed by CR LF at once (and a
// wide one that would not fit is preceded by it), so the terminal's
// deferred wrap never comes into play. Output processing is off in raw
// mode, so CR LF reaches the terminal as written, never as CR CR LF.
//
// Stopped from outside (kill -TSTP, or a read or write while in the
// background), the backend gives the terminal back before it stops; when
// it is continued it takes raw mode again from the settings as they are
// then and draws the screen as it stood, the line being typed included.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <string>
#include <utility>
#include <vector>

#include "console/stream_failure.h"
#include "console/stream_io.h"
#include "console/terminal_colour.h"
#include "console/terminal_console.h"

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
constexpr std::array kStoppingSignals{SIGTSTP, SIGTTIN, SIGTTOU};

// A signal whose action this backend replaced, and the action it had.
struct CaughtSignal {
  struct sigaction previous {};
  bool caught = false;
};

// What the process owns of the terminal while the console is open; the
// signal handlers read it, so it lives outside the object. The saved
// settings are only written while the stopping signals are blocked.
termios g_saved_settings;
int g_terminal_input = -1;
int g_terminal_output = -1;
volatile std::sig_atomic_t g_terminal_taken = 0;
volatile std::sig_atomic_t g_attribute_changed = 0;  // a colour was set: the reset is owed
// Set when a stop gave the terminal back; a byte in the wake pipe ends
// the wait for input, so the main loop sees it at once.
volatile std::sig_atomic_t g_gave_back = 0;
std::array<int, 2> g_wake_pipe{-1, -1};
std::array<CaughtSignal, kEndingSignals.size()> g_ending;
std::array<CaughtSignal, kStoppingSignals.size()> g_stopping;

// Only async-signal-safe calls. A failure can be neither reported nor
// mended from a handler; each call is made whatever the other gave.
void GiveBackFromHandler() {
  if (g_terminal_taken == 0) return;
  if (g_attribute_changed != 0) {
    const ssize_t reset = write(g_terminal_output, kResetAttribute.data(), kResetAttribute.size());
    static_cast<void>(reset);
  }
  const int restored = tcsetattr(g_terminal_input, TCSANOW, &g_saved_settings);
  static_cast<void>(restored);
}

// SA_RESETHAND has put the default action back and the signal stays
// blocked until this returns, so raising it here ends the process the
// usual way as soon as the terminal is restored.
extern "C" void RestoreTerminalAndReraise(int signal_number) {
  const int saved_errno = errno;
  GiveBackFromHandler();
  raise(signal_number);
  errno = saved_errno;
}

// The terminal is given back, then the signal's default action stops the
// process: it is raised while blocked and stops the process the moment it
// is unblocked. Once continued, the handler is put back and the main loop
// woken to take raw mode again. Only async-signal-safe calls.
extern "C" void GiveBackAndStop(int signal_number) {
  const int saved_errno = errno;
  GiveBackFromHandler();
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  struct sigaction ours {};
  sigaction(signal_number, &default_action, &ours);
  raise(signal_number);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, signal_number);
  sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  sigaction(signal_number, &ours, nullptr);
  if (g_terminal_taken != 0) {
    g_gave_back = 1;
    const ssize_t woken = write(g_wake_pipe[1], "", 1);
    static_cast<void>(woken);
  }
  errno = saved_errno;
}

// Raw mode derived from the settings found when it is taken: no line
// buffering and no echo, Enter arriving as CR, Ctrl-S/Ctrl-Q and 8-bit
// bytes passed through, output sent as written (the backend writes its own
// CR LF). Signal keys stay on for the quit key Ctrl-\, but Ctrl-C and
// Ctrl-Z no longer signal: they arrive as the bytes 3 and 26.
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

// The handlers read the saved settings; they never see a half-written copy.
void SaveSettings(const termios& settings) {
  sigset_t stopping, previous;
  sigemptyset(&stopping);
  for (const int signal_number : kStoppingSignals) sigaddset(&stopping, signal_number);
  sigprocmask(SIG_BLOCK, &stopping, &previous);
  g_saved_settings = settings;
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

ScreenModel WindowSize(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    return ScreenModel(kDefaultColumns, kDefaultRows);
  }
  return ScreenModel(size.ws_col, size.ws_row);
}

// A signal that was ignored at start stays ignored (nohup, for one). A
// signal whose action cannot be read or set keeps the action it had.
// Without SA_RESTART, a stop and continue ends the wait for input.
template <std::size_t N>
void Catch(const std::array<int, N>& signals, std::array<CaughtSignal, N>& caught,
           void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  for (const int signal_number : kStoppingSignals) sigaddset(&action.sa_mask, signal_number);
  for (std::size_t i = 0; i < N; ++i) {
    CaughtSignal& entry = caught[i];
    entry.caught = sigaction(signals[i], nullptr, &entry.previous) == 0 &&
                   entry.previous.sa_handler != SIG_IGN &&
                   sigaction(signals[i], &action, nullptr) == 0;
  }
}

template <std::size_t N>
void Release(const std::array<int, N>& signals, std::array<CaughtSignal, N>& caught) {
  for (std::size_t i = 0; i < N; ++i) {
    if (caught[i].caught && sigaction(signals[i], &caught[i].previous, nullptr) == 0) {
      caught[i].caught = false;
    }
  }
}

void CatchSignals() {
  Catch(kEndingSignals, g_ending, RestoreTerminalAndReraise, SA_RESETHAND);
  Catch(kStoppingSignals, g_stopping, GiveBackAndStop, 0);
}

void ReleaseSignals() {
  Release(kStoppingSignals, g_stopping);
  Release(kEndingSignals, g_ending);
}

bool OpenWakePipe() {
  if (pipe(g_wake_pipe.data()) != 0) return false;
  for (const int fd : g_wake_pipe) {
    if (fcntl(fd, F_SETFD, FD_CLOEXEC) != 0 || fcntl(fd, F_SETFL, O_NONBLOCK) != 0) return false;
  }
  return true;
}

void CloseWakePipe() {
  for (int& fd : g_wake_pipe) {
    if (fd >= 0) static_cast<void>(close(fd));
    fd = -1;
  }
}

void DrainWakePipe() {
  char bytes[64];
  while (read(g_wake_pipe[0], bytes, sizeof bytes) > 0) {
  }
}

// The terminal is given back as it was found, and nothing of the console
// stays registered.
void Relinquish(int input_fd) {
  static_cast<void>(SetSettings(input_fd, g_saved_settings));
  g_terminal_taken = 0;
  ReleaseSignals();
  CloseWakePipe();
}

std::string CursorTo(TextArea::Position position) {
  return "\x1b[" + std::to_string(position.row + 1) + ";" + std::to_string(position.column + 1) +
         "H";
}

std::string ColourSequence(int colour) {
  if (colour == ScreenModel::kDefaultColour) return std::string(kResetAttribute);
  return "\x1b[" + std::to_string(ForegroundSgr(colour)) + "m";
}

bool IsPrintableAscii(char c) { return c >= 0x20 && c < 0x7f; }

}  // namespace

std::unique_ptr<TerminalConsole> TerminalConsole::Open(int input_fd, int output_fd,
                                                       Colours colours) {
  if (g_terminal_taken != 0) return nullptr;
  termios saved{};
  if (RetryOnInterrupt([&] { return tcgetattr(input_fd, &saved); }) != 0) return nullptr;
  if (!OpenWakePipe()) {
    CloseWakePipe();
    return nullptr;
  }
  g_saved_settings = saved;
  g_terminal_input = input_fd;
  g_terminal_output = output_fd;
  g_attribute_changed = 0;
  g_gave_back = 0;
  g_terminal_taken = 1;
  CatchSignals();
  if (!SetSettings(input_fd, RawSettings(saved))) {
    Relinquish(input_fd);
    return nullptr;
  }
  return std::unique_ptr<TerminalConsole>(
      new TerminalConsole(input_fd, output_fd, WindowSize(output_fd), colours));
}

TerminalConsole::TerminalConsole(int input_fd, int output_fd, ScreenModel screen, Colours colours)
    : input_fd_(input_fd), output_fd_(output_fd), screen_(std::move(screen)), colours_(colours) {}

// The settings are the saved copy: when the terminal refuses them (it has
// gone away) there is nothing better to try.
TerminalConsole::~TerminalConsole() {
  if (!finished_ && !output_failed_ && g_attribute_changed != 0) {
    static_cast<void>(WriteAll(output_fd_, kResetAttribute));
  }
  Relinquish(input_fd_);
}

void TerminalConsole::Finish() {
  finished_ = true;
  if (g_attribute_changed != 0) output_ += kResetAttribute;
  Flush();
}

void TerminalConsole::ClearScreen() {
  output_ += kHome;
  output_ += kEraseScreen;
  screen_.Clear();
  Flush();
}

void TerminalConsole::SetForeground(int colour) {
  if (colours_ == Colours::kOmitted) return;
  colour_ = colour;
  output_ += ColourSequence(colour);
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

// Whole UTF-8 characters are shown as they are.
std::optional<EntryLine> TerminalConsole::ReadEntryLine() {
  return ReadEditedLine(*this, ByteDisplay::Utf8());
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
    if (AwaitInput() && !ReadInput()) input_ended_ = true;
  }
}

// True when there is input to read. Also wakes for a continue after a
// stop, which it answers by taking the terminal again, and for the end of
// the wait that an incomplete sequence allows.
bool TerminalConsole::AwaitInput() {
  ResumeAfterStop();
  const bool incomplete = decoder_.Incomplete();
  const std::chrono::milliseconds wait = decoder_.RemainingWait();
  std::array<pollfd, 2> fds{pollfd{input_fd_, POLLIN, 0}, pollfd{g_wake_pipe[0], POLLIN, 0}};
  const int ready = poll(fds.data(), fds.size(), incomplete ? static_cast<int>(wait.count()) : -1);
  if (ready < 0) {
    if (errno == EINTR) return false;
    throw StreamFailure::Reading(LastErrorText());
  }
  if (fds[1].revents != 0) DrainWakePipe();
  if (ready == 0) decoder_.Wait(wait);
  return fds[0].revents != 0;
}

// A terminal that has gone away (its other end closed) reads as EIO: that
// is the end of its input, not a failure of this program's.
bool TerminalConsole::ReadInput() {
  char buffer[256];
  const ssize_t got = ReadSome(input_fd_, buffer, sizeof buffer);
  if (got < 0 && errno != EIO) throw StreamFailure::Reading(LastErrorText());
  if (got <= 0) return false;
  for (ssize_t i = 0; i < got; ++i) decoder_.Feed(static_cast<std::uint8_t>(buffer[i]));
  return true;
}

// After a stop the terminal is in whatever state the stop left it (a
// shell's, as a rule): raw mode is taken again from those settings, and the
// screen drawn again as it stood.
void TerminalConsole::ResumeAfterStop() {
  if (g_gave_back == 0) return;
  TakeRawModeAgain();
  const std::string repaint = Repaint();
  Send(repaint);
}

// A stop that comes while raw mode is being taken (a write from the
// background, say) gives the terminal back again: the settings are then
// read afresh, never taken from a terminal already in raw mode.
void TerminalConsole::TakeRawModeAgain() {
  for (;;) {
    g_gave_back = 0;
    termios now{};
    if (RetryOnInterrupt([&] { return tcgetattr(input_fd_, &now); }) != 0) {
      throw StreamFailure::TerminalMode(LastErrorText());
    }
    SaveSettings(now);
    const termios raw = RawSettings(now);
    if (tcsetattr(input_fd_, TCSANOW, &raw) == 0) {
      if (g_gave_back == 0) return;
    } else if (errno != EINTR) {
      throw StreamFailure::TerminalMode(LastErrorText());
    }
  }
}

// Every cell drawn, row by row, in its colour; blank cells are passed over
// by moving the cursor. Then the cursor and the colour as they stood.
std::string TerminalConsole::Repaint() const {
  std::string out;
  if (colours_ == Colours::kWritten) out += kResetAttribute;
  out += kHome;
  out += kEraseScreen;
  int colour = ScreenModel::kDefaultColour;
  const TextArea& area = screen_.area();
  for (int row = 0; row < area.rows(); ++row) {
    bool in_place = false;  // the terminal's cursor stands at this cell
    for (int column = 0; column < area.columns(); ++column) {
      const ScreenModel::Cell& cell = screen_.At(row, column);
      if (cell.continuation) continue;
      if (cell.shown.empty()) {
        in_place = false;
        continue;
      }
      if (!in_place) out += CursorTo(TextArea::Position{row, column});
      if (cell.colour != colour && colours_ == Colours::kWritten) {
        out += ColourSequence(cell.colour);
        colour = cell.colour;
      }
      out += cell.shown;
      in_place = true;
    }
  }
  out += CursorTo(screen_.cursor());
  if (colour_ != colour && colours_ == Colours::kWritten) out += ColourSequence(colour_);
  return out;
}

void TerminalConsole::Draw(std::string_view shown, int cells) {
  const TextArea::Placement placement = screen_.Place(shown, cells, colour_);
  if (placement.row_change_before) output_ += kRowChange;
  output_ += shown;
  if (placement.row_change_after) output_ += kRowChange;
}

// The line being edited is the last text on the screen, so erasing from
// where a character began to the end of the screen removes it and all after
// it, across rows.
void TerminalConsole::EraseFrom(const TextArea::Mark& mark) {
  const TextArea::Position position = screen_.EraseFrom(mark);
  output_ += CursorTo(position);
  output_ += kEraseBelow;
}

void TerminalConsole::RowChange() {
  screen_.LineEnd();
  output_ += kRowChange;
}

// Drawn on a terminal that was given back by a stop, the output would land
// on a screen in another state: the terminal is taken again first.
void TerminalConsole::Flush() {
  ResumeAfterStop();
  Send(output_);
  output_.clear();
}

// A terminal that stops taking output ends the run.
void TerminalConsole::Send(std::string_view bytes) {
  if (output_failed_ || bytes.empty()) return;
  if (!WriteAll(output_fd_, bytes)) {
    output_failed_ = true;
    throw StreamFailure::Writing(LastErrorText());
  }
}

}  // namespace quadratic::console
