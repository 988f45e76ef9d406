// An expression's width is the count of characters it is written with, in
// either character set, symbols included.
#include "equation/working/expression.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace quadratic::equation::working {
namespace {

// Every character that a working writes takes one column.
int Characters(const std::string& utf8) {
  return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

TEST(Expression, WidthIsTheCharactersWrittenInEachCharset) {
  Expression all("x");
  for (int k = 0; k <= static_cast<int>(Symbol::kApproximately); ++k) {
    const auto symbol = static_cast<Symbol>(k);
    Expression e("(2");
    e << symbol << "5)";
    all << e;
    for (const Charset charset : {Charset::kUtf8, Charset::kAscii}) {
      EXPECT_EQ(e.Width(charset), Characters(TextOf(e, charset))) << k;
    }
  }
  for (const Charset charset : {Charset::kUtf8, Charset::kAscii}) {
    EXPECT_EQ(all.Width(charset), Characters(TextOf(all, charset)));
  }
}

}  // namespace
}  // namespace quadratic::equation::working
