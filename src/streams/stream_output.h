// Buffered output to a byte stream (a pipe, a file), for the plain backend
// and for the scripting forms.
//
// Many small pieces are copied into a fixed buffer, and only a full buffer
// (or Flush) costs a system call, so memory stays the same for any amount
// of output. A write that fails throws StreamFailure, and nothing more is
// tried on that stream.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

#include "numtext/text_output.h"
#include "streams/byte_sink.h"

namespace quadratic::streams {

class StreamOutput final : public numtext::TextOutput {
 public:
  explicit StreamOutput(int fd);

  // Inline, as most pieces are a few bytes and land in the buffer at once.
  void WriteText(std::string_view text) override {
    if (text.size() <= kSmallPiece && text.size() <= Room()) {
      CopySmall(next_, text);
      next_ += text.size();
      return;
    }
    WriteLarge(text);
  }
  // LF.
  void WriteLineEnd() override {
    if (next_ == limit_) Flush();
    *next_++ = '\n';
  }
  // The bytes as shown_text.h shows them, so that no byte taken from
  // input can act on a terminal that shows the output.
  void WriteShown(std::string_view text);
  // Out of line, as is WriteLarge, so that the inline paths above need no
  // registers saved around them.
  [[gnu::noinline]] void Flush();

  bool failed() const { return sink_.failed(); }

 private:
  static constexpr std::size_t kSmallPiece = 64;

  // Copies n bytes, 1 <= n <= 2 * kWidth, as two fixed-size copies that may
  // overlap; the compiler turns each into plain moves.
  template <std::size_t kWidth>
  static void CopyTwoOverlapping(char* out, const char* in, std::size_t n) {
    std::memcpy(out, in, kWidth);
    std::memcpy(out + n - kWidth, in + n - kWidth, kWidth);
  }

  // A piece of at most kSmallPiece bytes: copies of fixed sizes are cheaper
  // than a call to memcpy for them.
  static void CopySmall(char* out, std::string_view bytes) {
    const std::size_t n = bytes.size();
    const char* in = bytes.data();
    if (n < 4) {
      for (std::size_t i = 0; i < n; ++i) out[i] = in[i];
    } else if (n < 8) {
      CopyTwoOverlapping<4>(out, in, n);
    } else if (n <= 16) {
      CopyTwoOverlapping<8>(out, in, n);
    } else if (n <= 32) {
      CopyTwoOverlapping<16>(out, in, n);
    } else {
      CopyTwoOverlapping<32>(out, in, n);
    }
  }

  std::size_t Room() const { return static_cast<std::size_t>(limit_ - next_); }
  [[gnu::noinline]] void WriteLarge(std::string_view text);
  void WriteOut(std::string_view bytes);

  ByteSink sink_;
  std::unique_ptr<char[]> buffer_;
  char* next_;   // where the next byte goes
  char* limit_;  // the end of the buffer
};

}  // namespace quadratic::streams
