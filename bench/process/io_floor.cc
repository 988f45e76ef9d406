// The I/O reference: reads standard input to its end, then writes the number
// of bytes given as its one argument. No program that reads the same input
// and writes an output of that size can spend less on the I/O itself.
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstring>

namespace {

constexpr std::size_t kChunk = 64 * 1024;

bool ReadToEnd() {
  char buffer[kChunk];
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got < 0 && errno != EINTR) return false;
  }
}

bool WriteBytes(std::size_t count) {
  char buffer[kChunk];
  std::memset(buffer, 'x', sizeof buffer);
  while (count > 0) {
    const std::size_t chunk = count < sizeof buffer ? count : sizeof buffer;
    const ssize_t put = write(STDOUT_FILENO, buffer, chunk);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    count -= static_cast<std::size_t>(put);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t count = 0;
  if (argc != 2) return 2;
  const char* end = argv[1] + std::strlen(argv[1]);
  const auto [stop, error] = std::from_chars(argv[1], end, count);
  if (error != std::errc() || stop != end) return 2;
  return ReadToEnd() && WriteBytes(count) ? 0 : 1;
}
