#include "streams/line_reader.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "streams/stream_failure.h"
#include "streams/stream_io.h"

namespace quadratic::streams {
namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;
constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

}  // namespace

LineReader::LineReader(int fd, std::size_t maxBytes, std::function<void()> beforeRead,
                       std::string name)
    : fd_(fd),
      maxBytes_(maxBytes),
      beforeRead_(std::move(beforeRead)),
      name_(std::move(name)),
      buffer_(kBufferBytes) {}

std::optional<LineReader::Line> LineReader::Next() {
  if (atStart_) SkipByteOrderMark();
  if (std::optional<Line> line = NextBufferedLine()) return line;
  return NextLineAcrossReads();
}

// The common case: the whole line, LF and all, is in the buffer already.
std::optional<LineReader::Line> LineReader::NextBufferedLine() {
  const char* begin = buffer_.data() + begin_;
  const auto* newline = static_cast<const char*>(std::memchr(begin, '\n', Available()));
  if (newline == nullptr) return std::nullopt;
  const auto length = static_cast<std::size_t>(newline - begin);
  const std::size_t content = length - (length > 0 && begin[length - 1] == '\r' ? 1 : 0);
  begin_ += length + 1;
  return Line{std::string_view(begin, std::min(content, maxBytes_)), true, content > maxBytes_};
}

// The line's start is kept aside while the buffer is read again.
std::optional<LineReader::Line> LineReader::NextLineAcrossReads() {
  spilled_.clear();
  bool ended = false;
  std::size_t length = 0;  // of the whole line, CR included
  bool endsWithCr = false;
  for (;;) {
    if (Available() == 0 && !Refill()) {
      if (length == 0) return std::nullopt;
      break;
    }
    const char* begin = buffer_.data() + begin_;
    const auto* newline = static_cast<const char*>(std::memchr(begin, '\n', Available()));
    const std::size_t taken = newline ? static_cast<std::size_t>(newline - begin) : Available();
    if (spilled_.size() < maxBytes_) {
      spilled_.append(begin, std::min(taken, maxBytes_ - spilled_.size()));
    }
    if (taken > 0) endsWithCr = begin[taken - 1] == '\r';
    length += taken;
    begin_ += taken;
    if (newline) {
      ++begin_;
      ended = true;
      break;
    }
  }
  const std::size_t content = length - (ended && endsWithCr ? 1 : 0);
  if (spilled_.size() > content) spilled_.resize(content);
  return Line{spilled_, ended, content > maxBytes_};
}

// The mark may come in pieces from a pipe: its bytes are gathered before
// they are judged.
void LineReader::SkipByteOrderMark() {
  atStart_ = false;
  while (Available() < kByteOrderMark.size() &&
         kByteOrderMark.starts_with(std::string_view(buffer_.data() + begin_, Available())) &&
         ReadMore()) {
  }
  if (std::string_view(buffer_.data() + begin_, Available()).starts_with(kByteOrderMark)) {
    begin_ += kByteOrderMark.size();
  }
}

bool LineReader::Refill() {
  begin_ = end_ = 0;
  return ReadMore();
}

// Appends what the next read gives; false at the end of the input.
bool LineReader::ReadMore() {
  if (ended_) return false;
  if (beforeRead_) beforeRead_();
  const ssize_t got = ReadSome(fd_, buffer_.data() + end_, buffer_.size() - end_);
  if (got < 0) {
    throw name_.empty() ? StreamFailure::Reading(LastErrorText())
                        : StreamFailure::ReadingFrom(name_, LastErrorText());
  }
  if (got == 0) {
    ended_ = true;
    return false;
  }
  end_ += static_cast<std::size_t>(got);
  return true;
}

}  // namespace quadratic::streams
