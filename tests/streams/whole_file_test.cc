// Files written whole or not at all, on every platform (the Windows build
// runs these under wine): the file's bytes, the failures, and that no new
// file is left behind.
#include "streams/whole_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "streams/stream_failure.h"
#include "whole_file_fixture.h"

namespace quadratic::streams {
namespace {

TEST_F(WholeFileTest, WritesTheBytesAndReplacesAnOldFile) {
  const std::string name = Name("out.svg");
  WriteFileWhole(name, "first");
  EXPECT_EQ(Read(name), "first");
  const std::string large(300000, 'x');
  WriteFileWhole(name, large);
  EXPECT_EQ(Read(name), large);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"out.svg"}));
}

TEST_F(WholeFileTest, NamesAreUtf8) {
  const std::string name = Name("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC.svg");
  WriteFileWhole(name, "<svg/>");
  EXPECT_TRUE(std::filesystem::exists(directory() / std::filesystem::u8path("été €.svg")));
  EXPECT_EQ(Read(name), "<svg/>");
}

// The new file cannot be made where the directory is missing; the rename
// fails where the name is a directory. Either way the old state stays and
// the failure names the file.
TEST_F(WholeFileTest, FailuresNameTheFileAndLeaveNothingBehind) {
  std::filesystem::create_directory(directory() / "taken");
  for (const std::string& name : {Name("missing/out.svg"), Name("taken")}) {
    try {
      WriteFileWhole(name, "lost");
      ADD_FAILURE() << name << " was written";
    } catch (const StreamFailure& failure) {
      const std::string expected = "cannot write '" + name + "': ";
      EXPECT_EQ(std::string(failure.what()).substr(0, expected.size()), expected);
      EXPECT_GT(std::string(failure.what()).size(), expected.size());
    }
    EXPECT_EQ(Entries(), (std::vector<std::string>{"taken"}));
  }
  EXPECT_TRUE(std::filesystem::is_empty(directory() / "taken"));
}

class Collected final : public numtext::TextOutput {
 public:
  void WriteText(std::string_view text) override { text_ += text; }
  void WriteLineEnd() override { text_ += '\n'; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

TEST_F(WholeFileTest, DashMeansTheStandardOutputGiven) {
  Collected output;
  WriteFileOrStandardOutput("-", "<svg/>\n", output);
  EXPECT_EQ(output.text(), "<svg/>\n");
  const std::string name = Name("file.svg");
  WriteFileOrStandardOutput(name, "<svg/>\n", output);
  EXPECT_EQ(Read(name), "<svg/>\n");
  EXPECT_EQ(output.text(), "<svg/>\n");
}

TEST(TemporaryNameBeside, IsAHiddenNameInTheSameDirectory) {
  EXPECT_EQ(TemporaryNameBeside("out.svg", "/", 42, 0), ".out.svg.42-0.tmp");
  EXPECT_EQ(TemporaryNameBeside("a/b/out.svg", "/", 42, 3), "a/b/.out.svg.42-3.tmp");
  EXPECT_EQ(TemporaryNameBeside("C:\\d\\o.svg", "/\\:", 7, 1), "C:\\d\\.o.svg.7-1.tmp");
  EXPECT_EQ(TemporaryNameBeside("C:o.svg", "/\\:", 7, 1), "C:.o.svg.7-1.tmp");
}

// Within the usual 255-byte limit of a name, cut where a UTF-8 character
// begins.
TEST(TemporaryNameBeside, CutsALongNameAtACharacterBoundary) {
  std::string name = "dir/x";
  for (int i = 0; i < 150; ++i) name += "\xC3\xA9";
  const std::string temporary = TemporaryNameBeside(name, "/", 4294967295u, 99);
  // "x" and 99 of the 150 two-byte characters.
  const std::string kept = name.substr(4, 199);
  EXPECT_EQ(temporary, std::string("dir/.").append(kept).append(".4294967295-99.tmp"));
  EXPECT_LE(temporary.size() - 4, 255u);
}

}  // namespace
}  // namespace quadratic::streams
