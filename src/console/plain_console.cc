#include "console/plain_console.h"

#include <algorithm>
#include <cstring>

#include "console/stream_failure.h"
#include "console/stream_io.h"

namespace quadratic::console {
namespace {

// Large enough that a batch costs one write per many equations, small
// enough that a long batch does not gather its whole output in memory.
constexpr std::size_t kOutputBufferBytes = 64 * 1024;

constexpr char kEscape = 0x1b;

char EchoedByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f ? '?' : c;
}

// Copies n bytes, 1 <= n <= 2 * kWidth, as two fixed-size copies that may
// overlap; the compiler turns each into plain moves.
template <std::size_t kWidth>
void CopyTwoOverlapping(char* out, const char* in, std::size_t n) {
  std::memcpy(out, in, kWidth);
  std::memcpy(out + n - kWidth, in + n - kWidth, kWidth);
}

// The pieces are a few bytes to a screen line long: copies of fixed sizes
// are cheaper than a call to memcpy for them.
void CopySmall(char* out, std::string_view bytes) {
  const std::size_t n = bytes.size();
  const char* in = bytes.data();
  if (n < 8) {
    for (std::size_t i = 0; i < n; ++i) out[i] = in[i];
  } else if (n <= 16) {
    CopyTwoOverlapping<8>(out, in, n);
  } else if (n <= 32) {
    CopyTwoOverlapping<16>(out, in, n);
  } else if (n <= 64) {
    CopyTwoOverlapping<32>(out, in, n);
  } else {
    std::memcpy(out, in, n);
  }
}

}  // namespace

// Reading may wait, so what the person should see by then is written first.
PlainConsole::PlainConsole(int input_fd, int output_fd, Echo echo)
    : output_fd_(output_fd),
      echo_(echo),
      input_(input_fd, kMaxAnswerBytes, [this] { Flush(); }),
      output_(kOutputBufferBytes) {}

// A destructor may not throw: an output that fails now is past telling, and
// the run that ended early has a failure of its own to tell.
PlainConsole::~PlainConsole() {
  if (finished_ || output_failed_) return;
  try {
    Finish();
  } catch (const StreamFailure&) {
  }
}

void PlainConsole::Finish() {
  finished_ = true;
  if (line_open_) Write("\n");
  line_open_ = false;
  Flush();
}

void PlainConsole::ClearScreen() {
  if (line_open_) WriteLineEnd();
}

void PlainConsole::SetForeground(int) {}

void PlainConsole::WriteText(std::string_view text) {
  if (text.empty()) return;
  Write(text);
  line_open_ = true;
}

void PlainConsole::WriteLineEnd() {
  if (output_used_ == output_.size()) Flush();
  output_[output_used_++] = '\n';
  line_open_ = false;
}

// A last line without Enter has not been ended by the terminal's echo.
std::optional<EntryLine> PlainConsole::ReadEntryLine() {
  std::optional<LineReader::Line> line = input_.Next();
  if (!line) return std::nullopt;
  if (echo_ == Echo::kWritten) {
    WriteEcho(line->text);
    WriteLineEnd();
  } else if (line->ended) {
    line_open_ = false;
  } else {
    WriteLineEnd();
  }
  return EntryLine{std::move(line->text), line->cut};
}

// The echo goes straight into the output buffer, control bytes as '?'.
void PlainConsole::WriteEcho(std::string_view answer) {
  if (answer.size() > output_.size() - output_used_) Flush();
  std::transform(answer.begin(), answer.end(),
                 output_.begin() + static_cast<std::ptrdiff_t>(output_used_), EchoedByte);
  output_used_ += answer.size();
}

// Any line but one that starts with Escape goes on, so Enter (13) stands for
// all of them. A terminal's echo of Enter has ended the prompt's line.
std::optional<std::uint8_t> PlainConsole::WaitKey() {
  const std::optional<LineReader::Line> line = input_.Next();
  if (!line) return std::nullopt;
  if (echo_ == Echo::kByTerminal && line->ended) line_open_ = false;
  const std::string& text = line->text;
  return static_cast<std::uint8_t>(!text.empty() && text[0] == kEscape ? 27 : 13);
}

// A batch writes thousands of small pieces per equation: they are copied
// into a fixed buffer, and only a full buffer costs a system call.
void PlainConsole::Write(std::string_view bytes) {
  if (bytes.size() > output_.size() - output_used_) {
    Flush();
    if (bytes.size() > output_.size()) {
      WriteOut(bytes);
      return;
    }
  }
  CopySmall(output_.data() + output_used_, bytes);
  output_used_ += bytes.size();
}

void PlainConsole::Flush() {
  WriteOut(std::string_view(output_.data(), output_used_));
  output_used_ = 0;
}

// Output that cannot be written (a full disk, a reader that has gone) ends
// the run: nothing more is tried on it.
void PlainConsole::WriteOut(std::string_view bytes) {
  if (output_failed_ || bytes.empty()) return;
  if (!WriteAll(output_fd_, bytes)) {
    output_failed_ = true;
    throw StreamFailure::Writing(LastErrorText());
  }
}

}  // namespace quadratic::console
