// Runs the program named by the arguments on the same standard streams, waits
// for it and writes its peak resident set size in kB (ru_maxrss), as decimal
// text, to file descriptor 3; exits 0 when the program exited 0.
//
// A child's ru_maxrss also counts the memory of the process that started it,
// up to the exec. Started from this small process rather than from the
// benchmark, the figure is the program's own.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

extern char** environ;

namespace {

constexpr int kReportFd = 3;

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t put = write(fd, text.data() + done, text.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return EXIT_FAILURE;
  // The program measured must not inherit the report's descriptor.
  if (fcntl(kReportFd, F_SETFD, FD_CLOEXEC) != 0) return EXIT_FAILURE;
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[1], nullptr, nullptr, argv + 1, environ) != 0) return EXIT_FAILURE;
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) return EXIT_FAILURE;
  }
  if (!WriteAll(kReportFd, std::to_string(usage.ru_maxrss) + "\n")) return EXIT_FAILURE;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
