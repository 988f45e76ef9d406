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

StreamOutput::StreamOutput(int fd) : fd_(fd), buffer_(kBufferBytes) {}

void StreamOutput::WriteText(std::string_view text) {
  if (text.size() > buffer_.size() - used_) {
    Flush();
    if (text.size() > buffer_.size()) {
      WriteOut(text);
      return;
    }
  }
  CopySmall(buffer_.data() + used_, text);
  used_ += text.size();
}

void StreamOutput::WriteLineEnd() {
  if (used_ == buffer_.size()) Flush();
  buffer_[used_++] = '\n';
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
