// Whole-process speed and memory of quadratic in plain mode, each figure a
// ratio to a reference program measured in the same iteration:
// - 100,000 equations piped into one process, against a program that reads
//   the same input and writes an output of the same size (the I/O floor);
// - start-up on empty input, time and peak memory, against an empty program;
// - 1,000,000 equations through --batch, time and peak memory, against a
//   program that does the same work with std::from_chars and std::to_chars;
// - the peak memory of --batch for 10,000 and for 1,000,000 equations;
// - --exact --batch against --batch on 1,000,000 everyday equations and on
//   1,000,000 of 17-digit coefficients, and its peak memory at 10,000 and
//   1,000,000;
// - --explain --batch against --exact --batch on 100,000 everyday equations.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "corpora.h"

extern char** environ;

namespace {

constexpr int kEquations = 100'000;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "process_bench: %s: %s\n", what, std::strerror(errno));
  std::exit(EXIT_FAILURE);
}

struct ChildRun {
  std::size_t outputBytes = 0;
  std::size_t solutions = 0;  // result blocks written, one per solved equation
  int waitStatus = 0;
  double seconds = 0;
};

class Pipe {
 public:
  Pipe() {
    if (pipe2(fds_, O_CLOEXEC) != 0) Fail("pipe2");
  }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  int read_end() const { return fds_[0]; }
  int write_end() const { return fds_[1]; }
  void CloseRead() { Close(fds_[0]); }
  void CloseWrite() { Close(fds_[1]); }

 private:
  static void Close(int& fd) {
    if (fd >= 0 && close(fd) != 0) Fail("close");
    fd = -1;
  }
  int fds_[2];
};

// The file descriptor on which the peak_rss helper reports.
constexpr int kReportFd = 3;

pid_t Spawn(const std::vector<std::string>& argv, const Pipe& in, const Pipe& out,
            const Pipe* report) {
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0 ||
      posix_spawn_file_actions_adddup2(&actions, in.read_end(), STDIN_FILENO) != 0 ||
      posix_spawn_file_actions_adddup2(&actions, out.write_end(), STDOUT_FILENO) != 0 ||
      (report != nullptr &&
       posix_spawn_file_actions_adddup2(&actions, report->write_end(), kReportFd) != 0)) {
    Fail("posix_spawn_file_actions");
  }
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  if (error != 0) {
    errno = error;
    Fail(args[0]);
  }
  if (posix_spawn_file_actions_destroy(&actions) != 0) Fail("posix_spawn_file_actions_destroy");
  return pid;
}

// Counts the rows "Solution:" in an output that arrives in chunks, without
// copying the chunks: a row split between two chunks is found in the short
// joint of the kept tail and the head of the next chunk.
class SolutionCounter {
 public:
  void Add(std::string_view chunk) {
    std::string joint = tail_;
    joint.append(chunk.substr(0, std::min(chunk.size(), kOverlap)));
    for (std::size_t at = joint.find(kRow); at != std::string::npos && at < tail_.size();
         at = joint.find(kRow, at + 1)) {
      ++count_;
    }
    for (std::size_t at = chunk.find(kRow); at != std::string_view::npos;
         at = chunk.find(kRow, at + kRow.size())) {
      ++count_;
    }
    if (chunk.size() >= kOverlap) {
      tail_.assign(chunk.substr(chunk.size() - kOverlap));
    } else {
      tail_.append(chunk);
      tail_.erase(0, tail_.size() > kOverlap ? tail_.size() - kOverlap : 0);
    }
  }
  std::size_t count() const { return count_; }

 private:
  static constexpr std::string_view kRow = "\nSolution:\n";
  static constexpr std::size_t kOverlap = kRow.size() - 1;
  std::string tail_;
  std::size_t count_ = 0;
};

// Feeds the input and drains the output at the same time, so that neither
// side of a full pipe waits for the other. Returns the output's size and
// the result blocks in it.
std::pair<std::size_t, std::size_t> Exchange(std::string_view input, Pipe& in, Pipe& out) {
  if (fcntl(in.write_end(), F_SETFL, O_NONBLOCK) != 0) Fail("fcntl");
  if (input.empty()) in.CloseWrite();
  std::size_t outputBytes = 0;
  SolutionCounter solutions;
  char buffer[64 * 1024];
  while (out.read_end() >= 0) {
    pollfd fds[2] = {{out.read_end(), POLLIN, 0}, {in.write_end(), POLLOUT, 0}};
    const nfds_t count = in.write_end() >= 0 ? 2 : 1;
    if (poll(fds, count, -1) < 0) {
      if (errno == EINTR) continue;
      Fail("poll");
    }
    if (fds[0].revents != 0) {
      const ssize_t got = read(out.read_end(), buffer, sizeof buffer);
      if (got < 0 && errno != EINTR) Fail("read");
      if (got == 0) out.CloseRead();
      if (got > 0) {
        outputBytes += static_cast<std::size_t>(got);
        solutions.Add(std::string_view(buffer, static_cast<std::size_t>(got)));
      }
    }
    if (count == 2 && fds[1].revents != 0) {
      const ssize_t put = write(in.write_end(), input.data(), input.size());
      // A child that has stopped reading (EPIPE) is left to its exit status.
      if (put < 0 && errno != EAGAIN && errno != EINTR && errno != EPIPE) Fail("write");
      if (put > 0) input.remove_prefix(static_cast<std::size_t>(put));
      if (input.empty() || (put < 0 && errno == EPIPE)) in.CloseWrite();
    }
  }
  return {outputBytes, solutions.count()};
}

ChildRun RunChild(const std::vector<std::string>& argv, std::string_view input,
                  const Pipe* report = nullptr) {
  const auto start = std::chrono::steady_clock::now();
  Pipe in;
  Pipe out;
  const pid_t pid = Spawn(argv, in, out, report);
  in.CloseRead();
  out.CloseWrite();
  ChildRun run;
  std::tie(run.outputBytes, run.solutions) = Exchange(input, in, out);
  while (waitpid(pid, &run.waitStatus, 0) < 0) {
    if (errno != EINTR) Fail("waitpid");
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return run;
}

bool ExitedWithZero(const ChildRun& run) {
  return WIFEXITED(run.waitStatus) && WEXITSTATUS(run.waitStatus) == 0;
}

// The peak resident set size in kB of one run of the program, measured by
// the small peak_rss helper: a child's ru_maxrss also counts the memory of the
// process that started it, and this benchmark is far larger than the
// programs it measures. 0 when the run failed.
long PeakRssKb(const std::vector<std::string>& argv, std::string_view input) {
  std::vector<std::string> helperArgv = {PEAK_RSS_PATH};
  helperArgv.insert(helperArgv.end(), argv.begin(), argv.end());
  Pipe report;
  const ChildRun run = RunChild(helperArgv, input, &report);
  report.CloseWrite();
  char text[32];
  std::size_t size = 0;
  for (;;) {
    const ssize_t got = read(report.read_end(), text + size, sizeof text - size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) Fail("read");
    if (got == 0 || size + static_cast<std::size_t>(got) == sizeof text) break;
    size += static_cast<std::size_t>(got);
  }
  long kb = 0;
  const auto [stop, error] = std::from_chars(text, text + size, kb);
  return ExitedWithZero(run) && error == std::errc() && stop != text ? kb : 0;
}

// The program's peak memory as a counter; false (and the benchmark skipped)
// when it could not be measured.
bool ReportPeakRss(benchmark::State& state, long quadraticKb) {
  if (quadraticKb == 0) {
    state.SkipWithError("peak memory could not be measured");
    return false;
  }
  state.counters["peak_rss_kB"] = static_cast<double>(quadraticKb);
  return true;
}

// The same beside a reference's, and their ratio.
void ReportPeakRss(benchmark::State& state, long quadraticKb, long referenceKb,
                   const std::string& reference) {
  if (referenceKb == 0) {
    state.SkipWithError("peak memory could not be measured");
    return;
  }
  if (!ReportPeakRss(state, quadraticKb)) return;
  state.counters[reference + "_peak_rss_kB"] = static_cast<double>(referenceKb);
  state.counters["peak_rss_ratio_to_" + reference] =
      static_cast<double>(quadraticKb) / static_cast<double>(referenceKb);
}

// The program against a reference on the same input, one run of each in
// every iteration, the iteration timed by the program's run; the counters
// give the ratio of their total times and the reference's time per
// iteration in ms. The last runs, or nothing (and the benchmark skipped)
// when a run failed or `agree` does not hold for the two.
struct RunPair {
  ChildRun program;
  ChildRun reference;
};
using Agreement = bool (*)(const RunPair& runs);

std::optional<RunPair> RunAgainst(benchmark::State& state, const std::vector<std::string>& program,
                                  const std::vector<std::string>& reference,
                                  const std::string& referenceName, const std::string& input,
                                  Agreement agree = nullptr) {
  double programSeconds = 0;
  double referenceSeconds = 0;
  RunPair runs;
  for (auto _ : state) {
    runs.reference = RunChild(reference, input);
    runs.program = RunChild(program, input);
    if (!ExitedWithZero(runs.reference) || !ExitedWithZero(runs.program) ||
        (agree != nullptr && !agree(runs))) {
      state.SkipWithError("a run failed, or the two runs do not agree");
      return std::nullopt;
    }
    state.SetIterationTime(runs.program.seconds);
    programSeconds += runs.program.seconds;
    referenceSeconds += runs.reference.seconds;
  }
  state.counters["ratio_to_" + referenceName] = programSeconds / referenceSeconds;
  state.counters[referenceName + "_ms"] =
      benchmark::Counter(referenceSeconds * 1e3, benchmark::Counter::kAvgIterations);
  return runs;
}

void SolveManyEquations(benchmark::State& state) {
  const std::string input = quadratic::bench::DialogueInput(kEquations);
  const ChildRun first = RunChild({QUADRATIC_PATH}, input);
  if (!ExitedWithZero(first)) {
    state.SkipWithError("quadratic did not exit with status 0");
    return;
  }
  const std::vector<std::string> floorArgv = {IO_FLOOR_PATH, std::to_string(first.outputBytes)};
  const auto sameSize = [](const RunPair& runs) {
    return runs.program.outputBytes == runs.reference.outputBytes;
  };
  if (!RunAgainst(state, {QUADRATIC_PATH}, floorArgv, "io_floor", input, sameSize)) return;
  state.counters["output_MB"] = static_cast<double>(first.outputBytes) / 1e6;
  ReportPeakRss(state, PeakRssKb({QUADRATIC_PATH}, input), PeakRssKb(floorArgv, input), "io_floor");
}
BENCHMARK(SolveManyEquations)->UseManualTime()->MinTime(3.0)->Unit(benchmark::kMillisecond);

void StartUpOnEmptyInput(benchmark::State& state) {
  if (!RunAgainst(state, {QUADRATIC_PATH}, {EMPTY_PROGRAM_PATH}, "empty", "")) return;
  ReportPeakRss(state, PeakRssKb({QUADRATIC_PATH}, ""), PeakRssKb({EMPTY_PROGRAM_PATH}, ""),
                "empty");
}
BENCHMARK(StartUpOnEmptyInput)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One process solving many equations: every equation gets its result, and
// the peak memory is the same for 10,000 equations as for 1,000,000.
void SoakPlainMode(benchmark::State& state) {
  const int equations = static_cast<int>(state.range(0));
  const std::string input = quadratic::bench::DialogueInput(equations);
  for (auto _ : state) {
    const ChildRun run = RunChild({QUADRATIC_PATH}, input);
    if (!ExitedWithZero(run)) {
      state.SkipWithError("quadratic did not exit with status 0");
      return;
    }
    state.SetIterationTime(run.seconds);
    state.counters["equations"] = equations;
    state.counters["results"] = static_cast<double>(run.solutions);
    state.counters["lost"] = static_cast<double>(equations) - static_cast<double>(run.solutions);
  }
  ReportPeakRss(state, PeakRssKb({QUADRATIC_PATH}, input));
}
BENCHMARK(SoakPlainMode)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

const std::vector<std::string> kBatchArgv = {QUADRATIC_PATH, "--batch", "--complex"};

void BatchManyEquations(benchmark::State& state) {
  const std::string input = quadratic::bench::BatchInput(1'000'000);
  const std::optional<RunPair> runs =
      RunAgainst(state, kBatchArgv, {BATCH_REFERENCE_PATH}, "reference", input);
  if (!runs) return;
  state.counters["output_MB"] = static_cast<double>(runs->program.outputBytes) / 1e6;
  state.counters["reference_output_MB"] = static_cast<double>(runs->reference.outputBytes) / 1e6;
  ReportPeakRss(state, PeakRssKb(kBatchArgv, input), PeakRssKb({BATCH_REFERENCE_PATH}, input),
                "reference");
}
BENCHMARK(BatchManyEquations)->UseManualTime()->MinTime(3.0)->Unit(benchmark::kMillisecond);

// The peak memory of --batch does not grow with the input.
void BatchPeakMemory(benchmark::State& state) {
  const std::string input = quadratic::bench::BatchInput(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (!ReportPeakRss(state, PeakRssKb(kBatchArgv, input))) return;
  }
}
BENCHMARK(BatchPeakMemory)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

const std::vector<std::string> kExactBatchArgv = {QUADRATIC_PATH, "--batch", "--complex",
                                                  "--exact"};

// --exact --batch against the default --batch on the same equations.
void ExactBatchEveryday(benchmark::State& state) {
  RunAgainst(state, kExactBatchArgv, kBatchArgv, "default",
             quadratic::bench::BatchInput(1'000'000));
}
BENCHMARK(ExactBatchEveryday)->UseManualTime()->MinTime(3.0)->Unit(benchmark::kMillisecond);

void ExactBatchSeventeenDigits(benchmark::State& state) {
  RunAgainst(state, kExactBatchArgv, kBatchArgv, "default",
             quadratic::bench::SeventeenDigitInput(1'000'000));
}
BENCHMARK(ExactBatchSeventeenDigits)->UseManualTime()->MinTime(3.0)->Unit(benchmark::kMillisecond);

// --explain --batch, the working after each equation's rows, against
// --exact --batch, the rows alone, on the same equations.
void ExplainBatchEveryday(benchmark::State& state) {
  const std::vector<std::string> explainArgv = {QUADRATIC_PATH, "--batch", "--complex",
                                                "--explain"};
  RunAgainst(state, explainArgv, kExactBatchArgv, "exact", quadratic::bench::BatchInput(100'000));
}
BENCHMARK(ExplainBatchEveryday)->UseManualTime()->MinTime(3.0)->Unit(benchmark::kMillisecond);

// The peak memory of --exact --batch does not grow with the input.
void ExactBatchPeakMemory(benchmark::State& state) {
  const std::string input = quadratic::bench::SeventeenDigitInput(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (!ReportPeakRss(state, PeakRssKb(kExactBatchArgv, input))) return;
  }
}
BENCHMARK(ExactBatchPeakMemory)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // A child that exits before taking all its input must not end the bench.
  if (signal(SIGPIPE, SIG_IGN) == SIG_ERR) Fail("signal");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return EXIT_SUCCESS;
}
