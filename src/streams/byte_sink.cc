#include "streams/byte_sink.h"

#include "streams/stream_failure.h"
#include "streams/stream_io.h"

namespace quadratic::streams {

void ByteSink::Send(std::string_view bytes) {
  if (failed_ || bytes.empty()) return;
  if (!WriteAll(fd_, bytes)) {
    failed_ = true;
    throw StreamFailure::Writing(LastErrorText());
  }
}

}  // namespace quadratic::streams
