/*
 * Feeds terminal bytes to KeyDecoder and checks the keys that come out, mostly from one table of
 * cases. Each case starts with a new decoder: its steps feed bytes and then report a pause through
 * Wait, so time is simulated and no test sleeps. Keys are then taken until none is left, and
 * Incomplete must say whether the decoder still holds bytes that could become a key. Two further
 * tests check how the wait is counted, from the last byte and only inside a sequence.
 */
#include "console/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace quadratic::console::terminal {
namespace {

using std::chrono::milliseconds;

// Bytes arriving, then a pause with nothing more.
struct Step {
  std::string bytes;
  milliseconds pause{0};
};

struct Case {
  const char* name;
  // Pauses add up only while no byte arrives: ESC, "[" and "A" with two pauses just short of the
  // limit still give one arrow, since each byte starts the wait afresh.
  std::vector<Step> steps;
  std::vector<Key> keys;
  // True also when a key has already come out: two ESC give one Escape while the second is held.
  bool incompleteAfter = false;
};

Key Char(std::string_view bytes) { return Key::Character(bytes); }
Key NoChar(std::uint8_t code) { return Key::NoCharacter(code); }
// Must stay above kCases, which copies it: within one file such objects are initialised in the
// order they are defined.
const Key kEsc = Key::Escape();
// A pause of exactly this length ends the wait. The tests with plain numbers need it above 70 and
// at most 100 ms: 60 and 40 together must reach it, and 70 must fall short.
constexpr milliseconds kTimeout = KeyDecoder::kSequenceWait;
constexpr milliseconds kJustShort = KeyDecoder::kSequenceWait - milliseconds(1);

// Takes keys only after all the steps, so keys finished early must queue in order. The decoder
// stays with the caller, which can then ask it for Incomplete.
std::vector<Key> Decode(const std::vector<Step>& steps, KeyDecoder& decoder) {
  std::vector<Key> keys;
  for (const Step& step : steps) {
    for (const char c : step.bytes) decoder.Feed(static_cast<std::uint8_t>(c));
    if (step.pause.count() > 0) decoder.Wait(step.pause);
  }
  while (std::optional<Key> key = decoder.Take()) keys.push_back(*key);
  return keys;
}

std::string Describe(const Key& key) {
  switch (key.kind) {
    case Key::Kind::kEscape: return "Escape";
    case Key::Kind::kNoCharacter: return "NoChar(" + std::to_string(key.code) + ")";
    case Key::Kind::kCharacter: break;
  }
  std::string text = "Char(";
  // Without the cast a signed char would print 0xc3 as -61 instead of 195.
  for (const char c : key.text()) text += std::to_string(static_cast<unsigned char>(c)) + " ";
  return text + ")";
}

std::string Describe(const std::vector<Key>& keys) {
  std::string text;
  for (const Key& key : keys) text += Describe(key) + " ";
  return text;
}

// A complete but unknown sequence gives one key with code 0, and so does "\x1b[1;" left
// unfinished. A control, delete or UTF-8 character inside a sequence is dropped with it, so
// "\x1b[1\x03x" gives just x, but ESC starts a new sequence. ESC [ with 58 zeros and "1;5A" is 2 +
// 58 + 4 = 64 bytes and still decodes; with one zero more it gives no key, and its final byte must
// not leak out as a character. Literals are split where a hex escape would otherwise take the next
// character as one of its digits.
const std::vector<Case> kCases = {
    {"printable", {{"a1 "}}, {Char("a"), Char("1"), Char(" ")}},
    {"controls are characters",
     {{"\x03\r\x7f\x08\x1a"}},
     {Char("\x03"), Char("\r"), Char("\x7f"), Char("\x08"), Char("\x1a")}},
    {"ctrl-@ gives no character", {{std::string(1, '\0')}}, {NoChar(3)}},
    {"lone escape after the wait", {{"\x1b", kTimeout}}, {kEsc}},
    {"escape waits just short of the limit", {{"\x1b", kJustShort}}, {}, true},
    {"escape waits over several pauses",
     {{"\x1b", milliseconds(60)}, {"", milliseconds(40)}},
     {kEsc}},
    {"escape escape is one escape and a new start", {{"\x1b\x1b"}}, {kEsc}, true},
    {"escape escape then the wait", {{"\x1b\x1b", kTimeout}}, {kEsc, kEsc}},
    {"escape escape arrow", {{"\x1b\x1b[A"}}, {kEsc, NoChar(72)}},
    {"arrows", {{"\x1b[A\x1b[B\x1b[C\x1b[D"}}, {NoChar(72), NoChar(80), NoChar(77), NoChar(75)}},
    {"application-mode arrows", {{"\x1bOA\x1bOD"}}, {NoChar(72), NoChar(75)}},
    {"home and end",
     {{"\x1b[H\x1b[F\x1b[1~\x1b[4~\x1bOH"}},
     {NoChar(71), NoChar(79), NoChar(71), NoChar(79), NoChar(71)}},
    {"editing keys",
     {{"\x1b[2~\x1b[3~\x1b[5~\x1b[6~"}},
     {NoChar(82), NoChar(83), NoChar(73), NoChar(81)}},
    {"F1 to F4", {{"\x1bOP\x1bOQ\x1bOR\x1bOS"}}, {NoChar(59), NoChar(60), NoChar(61), NoChar(62)}},
    {"F5 to F12",
     {{"\x1b[15~\x1b[17~\x1b[21~\x1b[23~\x1b[24~"}},
     {NoChar(63), NoChar(64), NoChar(68), NoChar(133), NoChar(134)}},
    {"linux console F1 and F5", {{"\x1b[[A\x1b[[E"}}, {NoChar(59), NoChar(63)}},
    {"modified arrow", {{"\x1b[1;5C"}}, {NoChar(77)}},
    {"modified F5", {{"\x1b[15;2~"}}, {NoChar(63)}},
    {"arrow split over pauses", {{"\x1b", kJustShort}, {"[", kJustShort}, {"A"}}, {NoChar(72)}},
    {"incomplete sequence waits", {{"\x1b[1;"}}, {}, true},
    {"incomplete sequence after the wait", {{"\x1b[1;", kTimeout}, {"x"}}, {NoChar(0), Char("x")}},
    {"alt with a letter",
     {{"\x1bx\x1bX\x1b"
       "a"}},
     {NoChar(45), NoChar(45), NoChar(30)}},
    {"alt with a digit and a symbol",
     {{"\x1b"
       "1\x1b/"}},
     {NoChar(2), NoChar(53)}},
    {"alt with enter and backspace", {{"\x1b\r\x1b\x7f"}}, {NoChar(28), NoChar(14)}},
    {"alt with [ and O after the wait",
     {{"\x1b[", kTimeout}, {"\x1bO", kTimeout}},
     {NoChar(26), NoChar(24)}},
    {"unknown complete sequences",
     {{"\x1b[99~\x1b[Z\x1b[?1;2c\x1bOz"}},
     {NoChar(0), NoChar(0), NoChar(0), NoChar(0)}},
    {"sequence cut short by a control", {{"\x1b[1\x03x"}}, {Char("x")}},
    {"sequence cut short by delete", {{"\x1b[\x7fx\x1bO\x7f\x1b[[\x7fy"}}, {Char("x"), Char("y")}},
    {"sequence cut short by a utf-8 character",
     {{"\x1b[1\xc3\xa9x\x1b[\xe4\xb8z"}},
     {Char("x"), Char("z")}},
    {"sequence cut short by escape", {{"\x1b[\x1b[B"}}, {NoChar(80)}},
    {"keys keep their order", {{"ab\x1b[Bc"}}, {Char("a"), Char("b"), NoChar(80), Char("c")}},
    {"utf-8 characters whole",
     {{"\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80"}},
     {Char("\xc3\xa9"), Char("\xe4\xb8\xad"), Char("\xf0\x9f\x98\x80")}},
    {"utf-8 split over a pause", {{"\xe4", kJustShort}, {"\xb8\xad"}}, {Char("\xe4\xb8\xad")}},
    {"utf-8 broken off", {{"\xc3x"}}, {Char("\xc3"), Char("x")}},
    {"utf-8 left unfinished", {{"\xe4\xb8", kTimeout}}, {Char("\xe4"), Char("\xb8")}},
    {"stray continuation byte", {{"\x80\xff"}}, {Char("\x80"), Char("\xff")}},
    {"overlong form refused", {{"\xe0\x80"}}, {Char("\xe0"), Char("\x80")}},
    {"surrogate refused", {{"\xed\xa0\x80"}}, {Char("\xed"), Char("\xa0"), Char("\x80")}},
    {"alt with a utf-8 character is one key", {{"\x1b\xc3\xa9z"}}, {NoChar(0), Char("z")}},
    {"x10 mouse report is one key", {{"\x1b[M !!a"}}, {NoChar(0), Char("a")}},
    {"x10 mouse report with bytes of every kind", {{"\x1b[M\x1b\xff\rb"}}, {NoChar(0), Char("b")}},
    {"x10 mouse report cut short by the wait",
     {{"\x1b[M ", kTimeout}, {"c"}},
     {NoChar(0), Char("c")}},
    {"sgr mouse report is one key", {{"\x1b[<0;12;5Md"}}, {NoChar(0), Char("d")}},
    {"longest sequence still decoded", {{"\x1b[" + std::string(58, '0') + "1;5A"}}, {NoChar(72)}},
    {"over-long sequence dropped whole", {{"\x1b[" + std::string(59, '0') + "1;5Ae"}}, {Char("e")}},
    {"over-long sequence of a million digits",
     {{"\x1b[" + std::string(1000000, '9') + "~f"}},
     {Char("f")}},
    {"over-long sequence cut short by a control",
     {{"\x1b[" + std::string(100, '1') + "\x03x"}},
     {Char("x")}},
    {"over-long sequence cut short by escape",
     {{"\x1b[" + std::string(100, '1') + "\x1b[A"}},
     {NoChar(72)}},
    {"over-long sequence cut short by the wait",
     {{"\x1bO" + std::string(100, '1'), kTimeout}, {"g"}},
     {Char("g")}},
    {"osc ended by bel",
     {{"1\x1b]0;title\x07"
       "2"}},
     {Char("1"), Char("2")}},
    {"osc ended by st", {{"\x1b]11;rgb:0000/0000/0000\x1b\\3"}}, {Char("3")}},
    {"dcs, apc, pm and sos strings",
     {{"\x1bP1$r0m\x1b\\\x1b_app\x1b\\\x1b^pm\x07\x1bXsos\x1b\\4"}},
     {Char("4")}},
    {"string holding controls, delete and utf-8",
     {{"\x1b]0;\x03\r\x7f\xc3\xa9\x9c\x07"
       "5"}},
     {Char("5")}},
    {"string ended by another sequence", {{"\x1bPdata\x1b[A"}}, {NoChar(72)}},
    {"string split over pauses", {{"\x1b]0;ti", kJustShort}, {"tle\x07z"}}, {Char("z")}},
    {"unfinished string waits", {{"\x1b]0;title"}}, {}, true},
    {"string cut short by the wait", {{"\x1b]0;ti", kTimeout}, {"x"}}, {Char("x")}},
    {"string of a million bytes",
     {{"\x1b]0;" + std::string(1000000, 't') +
       "\x07"
       "f"}},
     {Char("f")}},
    {"string introducers alone after the wait are alt keys",
     {{"\x1b]", kTimeout}, {"\x1bP", kTimeout}, {"\x1b_", kTimeout}, {"\x1b^", kTimeout}},
     {NoChar(27), NoChar(25), NoChar(12), NoChar(7)}},
    {"string introducer and escape after the wait", {{"\x1b]\x1b", kTimeout}}, {NoChar(27), kEsc}},
    {"8-bit c1 introducers are stray bytes",
     {{"\x9b"
       "A\x9d"
       "0\x90\x9c"}},
     {Char("\x9b"), Char("A"), Char("\x9d"), Char("0"), Char("\x90"), Char("\x9c")}},
};

TEST(KeyDecoder, DecodesTheTable) {
  for (const Case& c : kCases) {
    // New for each case, since bytes or a half-read string left by one would swallow the start of
    // the next.
    KeyDecoder decoder;
    const std::vector<Key> keys = Decode(c.steps, decoder);
    EXPECT_EQ(keys, c.keys) << c.name << ": got " << Describe(keys) << ", want "
                            << Describe(c.keys);
    EXPECT_EQ(decoder.Incomplete(), c.incompleteAfter) << c.name;
  }
}

// The pauses add up to 140 ms, but only the 70 after "[" count, so the sequence is still open at
// the end.
TEST(KeyDecoder, WaitCountsFromTheLastByte) {
  KeyDecoder decoder;
  decoder.Feed(0x1b);
  decoder.Wait(milliseconds(70));
  EXPECT_EQ(decoder.RemainingWait(), kTimeout - milliseconds(70));
  decoder.Feed('[');
  EXPECT_EQ(decoder.RemainingWait(), kTimeout);
  decoder.Wait(milliseconds(70));
  EXPECT_TRUE(decoder.Incomplete());
  EXPECT_FALSE(decoder.Take().has_value());
}

TEST(KeyDecoder, PausesOutsideASequenceChangeNothing) {
  KeyDecoder decoder;
  // Nothing is held yet, so this pause must not count towards the ESC that follows; if it did, the
  // next Wait would pass the limit and give an Escape.
  decoder.Wait(kTimeout);
  decoder.Feed(0x1b);
  decoder.Wait(kJustShort);
  EXPECT_FALSE(decoder.Take().has_value());
  // One millisecond short of the limit, the ESC is still held, so these two bytes complete an
  // arrow instead of becoming characters.
  decoder.Feed('[');
  decoder.Feed('B');
  EXPECT_EQ(decoder.Take(), NoChar(80));
}

}  // namespace
}  // namespace quadratic::console::terminal
