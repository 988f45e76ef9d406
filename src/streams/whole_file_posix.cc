// WriteFileWhole on POSIX systems: open with O_EXCL, write, fsync, close,
// rename.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "streams/stream_failure.h"
#include "streams/stream_io.h"
#include "streams/whole_file.h"

namespace quadratic::streams {
namespace {

// Another process's leftover, or a name taken meanwhile, is passed over
// for the next attempt's name; past this many the failure is told.
constexpr int kAttempts = 100;

[[noreturn]] void Fail(const std::string& name, int error) {
  throw StreamFailure::WritingTo(name, std::strerror(error));
}

// A new file, readable as the umask allows (as any file the user makes).
int CreateBeside(const std::string& name, std::string& temporary) {
  for (int attempt = 0;; ++attempt) {
    temporary = TemporaryNameBeside(name, "/", static_cast<unsigned long>(getpid()), attempt);
    const int fd = RetryOnInterrupt(
        [&] { return open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); });
    if (fd >= 0) return fd;
    if (errno != EEXIST || attempt + 1 == kAttempts) Fail(name, errno);
  }
}

}  // namespace

void WriteFileWhole(const std::string& name, std::string_view bytes) {
  std::string temporary;
  const int fd = CreateBeside(name, temporary);
  bool done = WriteAll(fd, bytes) && RetryOnInterrupt([&] { return fsync(fd); }) == 0;
  int error = errno;
  // close is not repeated after EINTR: the descriptor is gone either way.
  if (close(fd) != 0 && done) {
    done = false;
    error = errno;
  }
  if (done) {
    if (std::rename(temporary.c_str(), name.c_str()) == 0) return;
    error = errno;
  }
  // The failure already being told, a file that cannot be removed either
  // has nothing more to tell.
  static_cast<void>(unlink(temporary.c_str()));
  Fail(name, error);
}

}  // namespace quadratic::streams
