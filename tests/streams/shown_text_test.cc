/*
 * Checks how Shown replaces control bytes, with tab, DEL and NUL among them.
 */
#include "streams/shown_text.h"

#include <gtest/gtest.h>

namespace quadratic::streams {
namespace {

TEST(Shown, TurnsControlBytesIntoQuestionMarksAndKeepsTheRest) {
  EXPECT_EQ(Shown("\x1b[2J\x7f\xc3\xa9\t1 ~"), "?[2J?\xc3\xa9?1 ~");
  // The length is given because a view made from the pointer alone would end at the NUL.
  EXPECT_EQ(Shown(std::string_view("a\0b", 3)), "a?b");
}

}  // namespace
}  // namespace quadratic::streams
