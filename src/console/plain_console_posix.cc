#include "console/plain_console.h"

#include <algorithm>
#include <cstring>

#include "console/posix_io.h"

namespace quadratic::console {
namespace {

constexpr std::size_t kInputBufferBytes = 64 * 1024;
// Large enough that a batch costs one write per many equations, small
// enough that a long batch does not gather its whole output in memory.
constexpr std::size_t kOutputBufferBytes = 64 * 1024;

constexpr char kEscape = 0x1b;

char EchoedByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f ? '?' : c;
}

}  // namespace

PlainConsole::PlainConsole(int input_fd, int output_fd)
    : input_fd_(input_fd), output_fd_(output_fd), input_(kInputBufferBytes) {}

PlainConsole::~PlainConsole() {
  if (line_open_) Write("\n");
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
  Write("\n");
  line_open_ = false;
}

std::optional<std::string> PlainConsole::ReadEntryLine() {
  std::optional<std::string> line = NextLine();
  if (!line) return std::nullopt;
  std::string echo(line->size(), '\0');
  std::transform(line->begin(), line->end(), echo.begin(), EchoedByte);
  WriteText(echo);
  WriteLineEnd();
  return line;
}

// Any line but one that starts with Escape goes on, so Enter (13) stands for
// all of them.
std::optional<std::uint8_t> PlainConsole::WaitKey() {
  const std::optional<std::string> line = NextLine();
  if (!line) return std::nullopt;
  return static_cast<std::uint8_t>(!line->empty() && (*line)[0] == kEscape ? 27 : 13);
}

// The next input line without its LF, and without a CR right before the LF;
// a last line without LF counts. Only its first kMaxAnswerBytes bytes are
// kept, however long it is. std::nullopt when the input has ended.
std::optional<std::string> PlainConsole::NextLine() {
  std::string line;
  std::size_t length = 0;
  bool ends_with_cr = false;
  for (;;) {
    if (input_begin_ == input_end_ && !Refill()) {
      if (length == 0) return std::nullopt;
      return line;
    }
    const char* begin = input_.data() + input_begin_;
    const std::size_t available = input_end_ - input_begin_;
    const auto* newline = static_cast<const char*>(std::memchr(begin, '\n', available));
    const std::size_t taken = newline ? static_cast<std::size_t>(newline - begin) : available;
    line.append(begin, std::min(taken, kMaxAnswerBytes - line.size()));
    if (taken > 0) ends_with_cr = begin[taken - 1] == '\r';
    length += taken;
    input_begin_ += taken;
    if (newline) {
      ++input_begin_;
      if (ends_with_cr && length <= kMaxAnswerBytes) line.pop_back();
      return line;
    }
  }
}

// Reading may wait, so what the person should see by then is written first.
bool PlainConsole::Refill() {
  if (input_ended_) return false;
  Flush();
  const ssize_t got = ReadSome(input_fd_, input_.data(), input_.size());
  if (got <= 0) {
    input_ended_ = true;
    return false;
  }
  input_begin_ = 0;
  input_end_ = static_cast<std::size_t>(got);
  return true;
}

void PlainConsole::Write(std::string_view bytes) {
  output_ += bytes;
  if (output_.size() >= kOutputBufferBytes) Flush();
}

// Output that cannot be written (the reader has gone) is dropped from then on.
void PlainConsole::Flush() {
  if (!output_failed_ && !output_.empty() && !WriteAll(output_fd_, output_)) {
    output_failed_ = true;
  }
  output_.clear();
}

}  // namespace quadratic::console
