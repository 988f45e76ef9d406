// Byte-stream helpers for the backends: the plain backend reads and writes
// through them on every platform; the terminal backend uses them on POSIX.
// The batch opens its files, and every message goes to standard error,
// through them too.
#pragma once

#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>

namespace quadratic::streams {

// Runs `call` again for as long as it fails with EINTR, and returns its last
// result; every interruptible call goes through here.
template <typename Call>
auto RetryOnInterrupt(Call call) {
  for (;;) {
    const auto result = call();
    if (result != -1 || errno != EINTR) return result;
  }
}

// Writes all of `bytes`, resuming after short writes and waiting while the
// descriptor is non-blocking and full. False when the descriptor fails.
bool WriteAll(int fd, std::string_view bytes);

// Reads what is there, at most `size` bytes, waiting until something is.
// The byte count; 0 at end of input; -1 when reading fails.
ssize_t ReadSome(int fd, char* buffer, std::size_t size);

// The descriptors of the process's standard input and output.
int StandardInput();
int StandardOutput();

// The descriptor of the file at `path` (UTF-8 on Windows, whose names are
// UTF-16), opened for reading its bytes as they are; -1 when it cannot be
// opened, with LastErrorText saying why this open failed.
int OpenForReading(const std::string& path);

// Closes a descriptor that OpenForReading gave.
void CloseFile(int fd);

// Writes `text` to standard error: its bytes as they are, in one write,
// or, on a Windows console, the characters its UTF-8 stands for. False when
// standard error cannot be written.
bool WriteStandardError(std::string_view text);

// The system's words for why the last of these calls that failed did so,
// for a message ("No space left on device").
std::string LastErrorText();

}  // namespace quadratic::streams
