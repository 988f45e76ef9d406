// Buffered output to a byte stream (a pipe, a file), for the plain backend
// and for the scripting forms.
//
// Many small pieces are copied into a fixed buffer, and only a full buffer
// (or Flush) costs a system call, so memory stays the same for any amount
// of output. A write that fails throws StreamFailure, and nothing more is
// tried on that stream.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "numtext/text_output.h"

namespace quadratic::console {

class StreamOutput final : public TextOutput {
 public:
  explicit StreamOutput(int fd);

  void WriteText(std::string_view text) override;
  // LF.
  void WriteLineEnd() override;
  // The bytes with every control byte (and DEL) as '?', so that no byte
  // taken from input can act on a terminal that shows the output.
  void WriteShown(std::string_view text);
  void Flush();

  bool failed() const { return failed_; }

 private:
  void WriteOut(std::string_view bytes);

  int fd_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  bool failed_ = false;
};

}  // namespace quadratic::console
