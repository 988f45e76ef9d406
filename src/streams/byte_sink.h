// Bytes written whole to a descriptor, for every output of the program.
//
// A write that fails ends the run: the run cannot go on without its
// output, and a failure must never pass for success. Send throws
// StreamFailure, and nothing more is tried on that descriptor.
#pragma once

#include <string_view>

namespace quadratic::streams {

class ByteSink {
 public:
  explicit ByteSink(int fd) : fd_(fd) {}

  // All of `bytes`, or StreamFailure; nothing once a write has failed.
  void Send(std::string_view bytes);

  int fd() const { return fd_; }
  bool failed() const { return failed_; }

 private:
  int fd_;
  bool failed_ = false;
};

}  // namespace quadratic::streams
