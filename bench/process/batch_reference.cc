// The batch reference: the fastest the standard library does the work of
// `quadratic --batch -c`. It reads lines of three blank-separated numbers
// from standard input, converts them with std::from_chars, computes the
// same Delta and roots in the same order of operations, and writes the same
// rows with std::to_chars in fixed notation with two fraction digits, all
// through 64 KiB buffers. It has none of quadratic's number syntax, display
// rules or checks: it is a floor, not a solver.
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace {

constexpr std::size_t kChunk = 64 * 1024;

class Output {
 public:
  ~Output() { Flush(); }
  void Put(std::string_view text) {
    if (used_ + text.size() > sizeof buffer_) Flush();
    std::memcpy(buffer_ + used_, text.data(), text.size());
    used_ += text.size();
  }
  void Put(double value) {
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    Put(std::string_view(text, static_cast<std::size_t>(result.ptr - text)));
  }
  void Flush() {
    std::size_t done = 0;
    while (done < used_) {
      const ssize_t put = write(STDOUT_FILENO, buffer_ + done, used_ - done);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) {
        failed_ = true;
        break;
      }
      done += static_cast<std::size_t>(put);
    }
    used_ = 0;
  }
  bool failed() const { return failed_; }

 private:
  char buffer_[kChunk];
  std::size_t used_ = 0;
  bool failed_ = false;
};

const char* SkipBlanks(const char* at, const char* end) {
  while (at < end && (*at == ' ' || *at == '\t')) ++at;
  return at;
}

void Solve(std::string_view line, Output& out) {
  double v[3] = {};
  const char* at = line.data();
  const char* end = line.data() + line.size();
  for (double& value : v) {
    at = SkipBlanks(at, end);
    at = std::from_chars(at, end, value).ptr;
  }
  const double a = v[0], b = v[1], c = v[2];
  const double delta = b * b - ((4.0 * a) * c);
  out.Put("Delta = ");
  out.Put(delta);
  if (delta > 0) {
    out.Put(": Two real solutions:\nx1 = ");
    out.Put((-b - std::sqrt(delta)) / (2.0 * a));
    out.Put(" and x2 = ");
    out.Put((-b + std::sqrt(delta)) / (2.0 * a));
    out.Put("\n");
  } else if (delta == 0) {
    out.Put(": One real solution:\nx = ");
    out.Put((-b) / (2.0 * a));
    out.Put("\n");
  } else {
    const double re = (-b) / (2.0 * a);
    const double im = std::sqrt(-delta) / (2.0 * a);
    out.Put(": Two complex solutions:\nx1 = ");
    out.Put(re);
    out.Put(" + ");
    out.Put(im);
    out.Put("i and x2 = ");
    out.Put(re);
    out.Put(" - ");
    out.Put(im);
    out.Put("i\n");
  }
}

}  // namespace

int main() {
  static Output out;
  static char buffer[kChunk];
  std::size_t kept = 0;  // the start of a line carried over from the last read
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, buffer + kept, sizeof buffer - kept);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return 1;
    const std::size_t size = kept + static_cast<std::size_t>(got);
    std::size_t start = 0;
    for (const char* newline; (newline = static_cast<const char*>(
                                   std::memchr(buffer + start, '\n', size - start))) != nullptr;) {
      const auto end = static_cast<std::size_t>(newline - buffer);
      Solve(std::string_view(buffer + start, end - start), out);
      start = end + 1;
    }
    kept = size - start;
    std::memmove(buffer, buffer + start, kept);
    if (got == 0) break;
  }
  out.Flush();
  return out.failed() ? 1 : 0;
}
