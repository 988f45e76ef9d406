#include "piped_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace quadratic::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Silent for this long, the program hangs: a run under valgrind on a busy
// machine stays well within it.
constexpr int kSilenceLimitMs = 15000;
// How often the loop looks whether the program has ended.
constexpr int kPollSliceMs = 20;

struct Pipe {
  int read_end = -1;
  int write_end = -1;
};

Pipe MakePipe() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error(std::strerror(errno));
  return Pipe{fds[0], fds[1]};
}

void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// In the child, between fork and exec: only async-signal-safe calls.
void SetUpChild(const RunSetup& setup, const Pipe& in, const Pipe& out, const Pipe& err) {
  if (setup.close_input) {
    close(STDIN_FILENO);
  } else if (!setup.input_path.empty()) {
    const int fd = open(setup.input_path.c_str(), O_RDONLY);
    if (fd < 0 || dup2(fd, STDIN_FILENO) < 0) _exit(126);
  } else {
    dup2(in.read_end, STDIN_FILENO);
  }
  if (setup.close_output) {
    close(STDOUT_FILENO);
  } else if (!setup.output_path.empty()) {
    const int fd = open(setup.output_path.c_str(), O_WRONLY);
    if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0) _exit(126);
  } else {
    dup2(out.write_end, STDOUT_FILENO);
  }
  dup2(err.write_end, STDERR_FILENO);
  if (setup.ignore_sigpipe) signal(SIGPIPE, SIG_IGN);
}

}  // namespace

PipedRun RunWith(const std::vector<std::string>& command, const RunSetup& setup) {
  std::vector<char*> arguments;
  for (const std::string& argument : command)
    arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  Pipe in = MakePipe(), out = MakePipe(), err = MakePipe();
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error(std::strerror(errno));
  if (pid == 0) {
    SetUpChild(setup, in, out, err);
    execv(arguments[0], arguments.data());
    _exit(127);
  }
  CloseFd(in.read_end);
  CloseFd(out.write_end);
  CloseFd(err.write_end);
  // The program may end before taking all of its input.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction previous {};
  sigaction(SIGPIPE, &ignore, &previous);
  if (fcntl(in.write_end, F_SETFL, O_NONBLOCK) != 0) throw std::runtime_error("fcntl");

  // Endless input goes in pieces of a pipe's size, as from a fast writer.
  std::string input = setup.input;
  while (setup.endless_input && !setup.input.empty() && input.size() < 65536) input += setup.input;
  PipedRun run;
  std::size_t sent = 0;
  std::optional<Clock::time_point> reader_went;
  const bool writes_input = setup.input_path.empty() && !setup.close_input;
  if (!writes_input || input.empty()) CloseFd(in.write_end);
  // The run ends when the program does: a process it leaves behind (wine's
  // own) may hold its output pipes open for a while longer.
  bool reaped = false;
  auto last_activity = Clock::now();
  while (!reaped && (out.read_end >= 0 || err.read_end >= 0)) {
    std::array<pollfd, 3> fds{pollfd{out.read_end, POLLIN, 0}, pollfd{err.read_end, POLLIN, 0},
                              pollfd{in.write_end, POLLOUT, 0}};
    const int ready = poll(fds.data(), fds.size(), kPollSliceMs);
    reaped = waitpid(pid, &run.status, WNOHANG) == pid;
    if (ready == 0 && !reaped) {
      if (Clock::now() - last_activity > std::chrono::milliseconds(kSilenceLimitMs)) {
        kill(pid, SIGKILL);
        break;
      }
      continue;
    }
    last_activity = Clock::now();
    for (int i = 0; i < 2; ++i) {
      if (fds[i].revents == 0 && !reaped) continue;
      int& fd = i == 0 ? out.read_end : err.read_end;
      if (fd < 0) continue;
      if (reaped && fcntl(fd, F_SETFL, O_NONBLOCK) != 0) throw std::runtime_error("fcntl");
      std::string& text = i == 0 ? run.output : run.errors;
      // Once the program has ended, what it wrote is all in the pipe already.
      do {
        char buffer[65536];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) {
          if (got == 0 || !reaped) CloseFd(fd);
          break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
      } while (reaped);
    }
    if (setup.output_limit && out.read_end >= 0 && run.output.size() >= *setup.output_limit) {
      CloseFd(out.read_end);
      reader_went = Clock::now();
    }
    if (!reaped && fds[2].revents != 0) {
      const ssize_t put = write(in.write_end, input.data() + sent, input.size() - sent);
      if (put > 0) sent += static_cast<std::size_t>(put);
      if (setup.endless_input && sent == input.size()) sent = 0;
      if (put < 0 || sent == input.size()) CloseFd(in.write_end);
    }
  }
  const auto ended = Clock::now();
  CloseFd(in.write_end);
  CloseFd(out.read_end);
  CloseFd(err.read_end);
  if (!reaped && waitpid(pid, &run.status, 0) != pid) run.status = -1;
  if (reader_went) {
    run.ended_after_reader_went =
        std::chrono::duration_cast<std::chrono::milliseconds>(ended - *reader_went);
  }
  sigaction(SIGPIPE, &previous, nullptr);
  return run;
}

PipedRun RunPiped(const std::vector<std::string>& command, const std::string& input) {
  RunSetup setup;
  setup.input = input;
  return RunWith(command, setup);
}

}  // namespace quadratic::testing
