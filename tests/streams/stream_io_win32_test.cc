// The Windows side of names and reasons: UTF-8 and UTF-16 converted both
// ways, a file opened by a UTF-8 name that the ANSI code page cannot hold,
// and a failed open that leaves its own error, whatever error was there
// before.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "streams/stream_io.h"
#include "streams/wide_text_win32.h"

namespace quadratic::streams {
namespace {

struct Text {
  std::string utf8;
  std::wstring wide;
};

const Text kTexts[] = {
    {"", L""},
    {"plain.txt", L"plain.txt"},
    {"caf\xc3\xa9", L"caf\u00e9"},
    {"\xe6\x97\xa5.txt", L"\u65e5.txt"},
    {"\xf0\x9d\x84\x9e clef", L"\U0001d11e clef"},
};

TEST(WideText, ConvertsBothWays) {
  for (const Text& t : kTexts) {
    EXPECT_EQ(WideFromUtf8(t.utf8), t.wide) << t.utf8;
    EXPECT_EQ(Utf8FromWide(t.wide), t.utf8) << t.utf8;
  }
}

TEST(WideText, RefusesBytesThatAreNotUtf8) {
  for (const char* bytes : {"\xff", "a\xc3", "\xed\xa0\x80", "\xc0\xaf", "\x80x"}) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(WideFromUtf8(bytes), std::nullopt) << bytes;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION)) << bytes;
  }
}

TEST(WideText, SurrogateWithoutItsPairBecomesTheReplacementCharacter) {
  EXPECT_EQ(Utf8FromWide(std::wstring(L"a") + wchar_t(0xd800) + L"b"),
            "a\xef\xbf\xbd"
            "b");
  EXPECT_EQ(Utf8FromWide(std::wstring(1, wchar_t(0xdc00))), "\xef\xbf\xbd");
}

// A folder of the test's own under the temporary one, made and removed
// through the standard library's wide names, not through the code tested.
class Scratch {
 public:
  Scratch()
      : path_(std::filesystem::temp_directory_path() /
              (L"quadratic-\u65e5-" + std::to_wstring(GetCurrentProcessId()))) {
    std::filesystem::create_directories(path_);
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The path as the program names it, in UTF-8.
  std::string Utf8(const std::filesystem::path& path) const {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
  }

 private:
  std::filesystem::path path_;
};

TEST(OpenForReading, OpensAFileByItsUtf8Name) {
  const Scratch scratch;
  const std::filesystem::path file = scratch.path() / L"\u65e5 caf\u00e9.txt";
  const std::string contents = "1 -3 2\r\n1 2 1\n";
  std::ofstream(file, std::ios::binary) << contents;
  const int fd = OpenForReading(scratch.Utf8(file));
  ASSERT_GE(fd, 0) << LastErrorText();
  std::string read(64, '\0');
  const ssize_t got = ReadSome(fd, read.data(), read.size());
  CloseFile(fd);
  ASSERT_GE(got, 0) << LastErrorText();
  EXPECT_EQ(read.substr(0, static_cast<std::size_t>(got)), contents);
}

// An error left by an earlier call is no reason for this open's failure.
TEST(OpenForReading, FailureLeavesItsOwnError) {
  const Scratch scratch;
  struct Unopened {
    const char* what;
    std::string path;
    DWORD error;
  };
  const Unopened unopened[] = {
      {"a missing file", scratch.Utf8(scratch.path() / L"\u65e5.txt"), ERROR_FILE_NOT_FOUND},
      {"a missing folder", scratch.Utf8(scratch.path() / L"\u65e5" / L"x.txt"),
       ERROR_PATH_NOT_FOUND},
      {"a folder", scratch.Utf8(scratch.path()), ERROR_ACCESS_DENIED},
      {"bytes that are not UTF-8", scratch.Utf8(scratch.path()) + "\\\xff.txt",
       ERROR_NO_UNICODE_TRANSLATION},
  };
  for (const DWORD earlier : {DWORD{ERROR_BROKEN_PIPE}, DWORD{ERROR_SUCCESS}}) {
    for (const Unopened& u : unopened) {
      SetLastError(earlier);
      EXPECT_EQ(OpenForReading(u.path), -1) << u.what;
      EXPECT_EQ(GetLastError(), u.error) << u.what << " after error " << earlier;
    }
  }
}

TEST(LastErrorText, IsTheSystemsMessageWithoutItsEnd) {
  SetLastError(ERROR_FILE_NOT_FOUND);
  const std::string found = LastErrorText();
  SetLastError(ERROR_ACCESS_DENIED);
  const std::string denied = LastErrorText();
  for (const std::string& text : {found, denied}) {
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.back(), '.') << text;
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
    EXPECT_TRUE(WideFromUtf8(text).has_value()) << text;
  }
  EXPECT_NE(found, denied);
  // A code the system has no message for.
  SetLastError(0x2000abcd);
  EXPECT_EQ(LastErrorText(), "system error " + std::to_string(0x2000abcd));
}

}  // namespace
}  // namespace quadratic::streams
