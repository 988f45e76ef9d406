// The Windows backend's table of the bytes its code page shows, read from
// the system's own conversion.
#include "console/windows/windows_console.h"

#include <gtest/gtest.h>

namespace quadratic::console::windows {
namespace {

TEST(WindowsConsole, ShowsTheLettersOfTheLatinCodePageButNoControl) {
  const std::bitset<256> showable = WindowsConsole::ShowableBytes(1252);
  EXPECT_TRUE(showable['A']);
  EXPECT_TRUE(showable[0xe9]);   // é
  EXPECT_TRUE(showable[0x80]);   // the euro sign
  EXPECT_FALSE(showable[0x81]);  // no character in this code page
  EXPECT_FALSE(showable[0x1b]);
  EXPECT_FALSE(showable[0x7f]);
}

TEST(WindowsConsole, ShowsTheLettersOfTheCyrillicCodePage) {
  const std::bitset<256> showable = WindowsConsole::ShowableBytes(1251);
  EXPECT_TRUE(showable[0xc0]);  // А
  EXPECT_FALSE(showable[0x98]);
}

}  // namespace
}  // namespace quadratic::console::windows
