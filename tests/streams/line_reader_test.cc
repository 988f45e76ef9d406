#include "streams/line_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "streams/stream_failure.h"

namespace quadratic::streams {
namespace {

// A pipe that the reader's own before-read hook fills one piece at a time,
// so that every piece arrives in a read of its own, in order.
class PiecewiseInput {
 public:
  explicit PiecewiseInput(std::vector<std::string> pieces) : pieces_(pieces.begin(), pieces.end()) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    readEnd_ = fds[0];
    writeEnd_ = fds[1];
  }
  ~PiecewiseInput() {
    close(readEnd_);
    if (writeEnd_ >= 0) close(writeEnd_);
  }
  PiecewiseInput(const PiecewiseInput&) = delete;
  PiecewiseInput& operator=(const PiecewiseInput&) = delete;

  int fd() const { return readEnd_; }

  // The next piece, or the end of the input once all are in.
  void PutNext() {
    if (pieces_.empty()) {
      if (writeEnd_ >= 0) close(writeEnd_);
      writeEnd_ = -1;
      return;
    }
    const std::string& piece = pieces_.front();
    EXPECT_EQ(write(writeEnd_, piece.data(), piece.size()), static_cast<ssize_t>(piece.size()));
    pieces_.pop_front();
  }

 private:
  std::deque<std::string> pieces_;
  int readEnd_ = -1;
  int writeEnd_ = -1;
};

struct ReadLine {
  std::string text;
  bool ended;
  bool cut;
  friend bool operator==(const ReadLine&, const ReadLine&) = default;
};

void PrintTo(const ReadLine& line, std::ostream* out) {
  *out << ::testing::PrintToString(line.text) << (line.ended ? "" : " (no LF)")
       << (line.cut ? " (cut)" : "");
}

std::vector<ReadLine> ReadAll(std::vector<std::string> pieces, std::size_t maxBytes) {
  PiecewiseInput input(std::move(pieces));
  LineReader reader(input.fd(), maxBytes, [&input] { input.PutNext(); });
  std::vector<ReadLine> lines;
  while (const std::optional<LineReader::Line> line = reader.Next()) {
    lines.push_back(ReadLine{std::string(line->text), line->ended, line->cut});
  }
  return lines;
}

TEST(LineReader, LinesEndAtLfWithACrBeforeItDropped) {
  EXPECT_EQ(
      ReadAll({"one\r\ntwo\n\r\nthree"}, 10),
      (std::vector<ReadLine>{
          {"one", true, false}, {"two", true, false}, {"", true, false}, {"three", false, false}}));
}

TEST(LineReader, LinesAcrossReadsAreWhole) {
  EXPECT_EQ(ReadAll({"1 -3", " 2\r", "\n4", "\n"}, 10),
            (std::vector<ReadLine>{{"1 -3 2", true, false}, {"4", true, false}}));
}

TEST(LineReader, ByteOrderMarkIsSkippedAtTheStartOnlyEvenInPieces) {
  EXPECT_EQ(ReadAll({"\xef", "\xbb", "\xbfy\n\xef\xbb\xbfn\n"}, 10),
            (std::vector<ReadLine>{{"y", true, false}, {"\xef\xbb\xbfn", true, false}}));
  EXPECT_EQ(ReadAll({"\xef\xbbx\n"}, 10), (std::vector<ReadLine>{{"\xef\xbbx", true, false}}));
}

// A line longer than the limit keeps its start, says it was cut, and the
// lines after it read as usual, whether it came in one read or many.
TEST(LineReader, LongLineIsCutAndTheNextReadsWhole) {
  const std::vector<ReadLine> expected = {{"abcd", true, true}, {"ok", true, false}};
  EXPECT_EQ(ReadAll({"abcdefgh\nok\n"}, 4), expected);
  EXPECT_EQ(ReadAll({"ab", "cdef", "gh\r\nok\n"}, 4), expected);
  EXPECT_EQ(ReadAll({"abcd\r\n"}, 4), (std::vector<ReadLine>{{"abcd", true, false}}))
      << "the CR of a line of exactly the limit is no part of it";
}

TEST(LineReader, FailingReadNamesTheInput) {
  const int directory = open("/", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(directory, 0);
  LineReader named(directory, 10, {}, "data.txt");
  try {
    named.Next();
    ADD_FAILURE() << "no failure";
  } catch (const StreamFailure& failure) {
    EXPECT_EQ(std::string(failure.what()),
              std::string("cannot read 'data.txt': ") + std::strerror(EISDIR));
  }
  LineReader unnamed(directory, 10);
  EXPECT_THROW(unnamed.Next(), StreamFailure);
  close(directory);
}

}  // namespace
}  // namespace quadratic::streams
