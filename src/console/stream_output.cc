#include "console/stream_output.h"

#include <algorithm>
#include <cstring>

#include "console/stream_failure.h"
#include "console/stream_io.h"

namespace quadratic::console {
namespace {

// Large enough that a batch costs one write per many equations, small
// enough that a long batch does not gather its whole output in memory.
constexpr std::size_t kBufferBytes = 64 * 1024;

char ShownByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f ? '?' : c;
}

}  // namespace

StreamOutput::StreamOutput(int fd) : fd_(fd), buffer_(kBufferBytes) {}

// What does not fit goes out with the buffer; what is larger than the
// buffer goes out as it is.
void StreamOutput::WriteLarge(std::string_view text) {
  if (text.size() > buffer_.size() - used_) Flush();
  if (text.size() > buffer_.size()) {
    WriteOut(text);
    return;
  }
  std::memcpy(buffer_.data() + used_, text.data(), text.size());
  used_ += text.size();
}

void StreamOutput::WriteShown(std::string_view text) {
  while (!text.empty()) {
    if (used_ == buffer_.size()) Flush();
    const std::size_t piece = std::min(text.size(), buffer_.size() - used_);
    std::transform(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(piece),
                   buffer_.begin() + static_cast<std::ptrdiff_t>(used_), ShownByte);
    used_ += piece;
    text.remove_prefix(piece);
  }
}

void StreamOutput::Flush() {
  const std::size_t used = used_;
  used_ = 0;
  WriteOut(std::string_view(buffer_.data(), used));
}

void StreamOutput::WriteOut(std::string_view bytes) {
  if (failed_ || bytes.empty()) return;
  if (!WriteAll(fd_, bytes)) {
    failed_ = true;
    throw StreamFailure::Writing(LastErrorText());
  }
}

}  // namespace quadratic::console
