#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "streams/stream_io.h"

namespace quadratic::streams {
namespace {

bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

int WaitFor(int fd, short events, int timeoutMs) {
  pollfd entry{fd, events, 0};
  return RetryOnInterrupt([&] { return poll(&entry, 1, timeoutMs); });
}

}  // namespace

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = RetryOnInterrupt([&] { return write(fd, bytes.data(), bytes.size()); });
    if (written < 0) {
      if (!WouldBlock(errno) || WaitFor(fd, POLLOUT, -1) < 0) return false;
      continue;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

ssize_t ReadSome(int fd, char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = RetryOnInterrupt([&] { return read(fd, buffer, size); });
    if (got >= 0 || !WouldBlock(errno)) return got;
    if (WaitFor(fd, POLLIN, -1) < 0) return -1;
  }
}

int StandardInput() { return STDIN_FILENO; }
int StandardOutput() { return STDOUT_FILENO; }

int OpenForReading(const std::string& path) {
  return RetryOnInterrupt([&] { return open(path.c_str(), O_RDONLY | O_CLOEXEC); });
}

// Nothing was written to the file, so there is nothing a failed close
// could have lost.
void CloseFile(int fd) { static_cast<void>(close(fd)); }

bool WriteStandardError(std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stderr) == text.size();
}

std::string LastErrorText() { return std::strerror(errno); }

}  // namespace quadratic::streams
