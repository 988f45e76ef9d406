// A write that fails part way, made to fail by a file size limit: the old
// file stays as it was, and no new file is left behind.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>
#include <vector>

#include "streams/stream_failure.h"
#include "streams/whole_file.h"
#include "whole_file_fixture.h"

namespace quadratic::streams {
namespace {

// A file size limit for the test's own duration; writing past it fails
// with EFBIG once SIGXFSZ is ignored.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &saved_), 0);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    signal_ = std::signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &saved_), 0);
    std::signal(SIGXFSZ, signal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*signal_)(int) = SIG_DFL;
};

TEST_F(WholeFileTest, AFailedWriteLeavesTheOldFile) {
  const std::string name = Name("out.svg");
  WriteFileWhole(name, "old");
  try {
    const FileSizeLimit limit(1000);
    WriteFileWhole(name, std::string(5000, 'x'));
    ADD_FAILURE() << "written past the limit";
  } catch (const StreamFailure& failure) {
    EXPECT_EQ(std::string(failure.what()), "cannot write '" + name + "': File too large");
  }
  EXPECT_EQ(Read(name), "old");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"out.svg"}));
}

}  // namespace
}  // namespace quadratic::streams
