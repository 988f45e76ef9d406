// Turns the bytes a terminal sends into keys.
//
// A pure state machine: it is fed bytes and the time that passed without
// one, and owns no file descriptor or clock, so both reading operations share
// it and its tests never sleep.
//
// What is no key yields nothing: the strings a terminal sends of its own
// (OSC, DCS, APC, PM and SOS: a title, a reply to a query) are dropped whole
// up to their BEL or ST, and so is a sequence cut short by a byte that has
// no place in it. On a UTF-8 terminal a byte from 0x80 up is no C1 control:
// one that begins no character is handed over alone, as a stray byte.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "console/key.h"

namespace quadratic::console::terminal {

class KeyDecoder {
 public:
  // How long an incomplete sequence waits for its next byte before it is
  // taken as what has arrived: long enough for a key split over a slow link,
  // short enough that a lone Escape still feels immediate.
  static constexpr std::chrono::milliseconds kSequenceWait{100};

  explicit KeyDecoder(std::chrono::milliseconds sequenceWait = kSequenceWait)
      : sequenceWait_(sequenceWait) {}

  // The most bytes an escape sequence may take; a longer one is dropped
  // whole, so that no input, however long, makes the decoder grow.
  static constexpr std::size_t kMaxSequenceBytes = 64;

  void Feed(std::uint8_t byte);

  // `elapsed` passed since the last byte (or the last call) with no byte.
  void Wait(std::chrono::milliseconds elapsed);

  // True while the bytes so far begin a key that needs more of them.
  bool Incomplete() const { return state_ != State::kGround; }

  // How much longer an incomplete key waits for its next byte.
  std::chrono::milliseconds RemainingWait() const { return sequenceWait_ - waited_; }

  // The oldest complete key not yet taken.
  std::optional<Key> Take();

 private:
  enum class State : std::uint8_t {
    kGround,
    kEscape,
    kCsi,
    kCsiBracket,
    kSs3,
    kX10Mouse,      // ESC [ M and the three bytes of a mouse report
    kTooLong,       // past kMaxSequenceBytes: its bytes go until it ends
    kString,        // OSC, DCS, APC, PM or SOS: its bytes go until BEL or ST
    kStringEscape,  // ESC within such a string: ST, or the string's end
    kUtf8,
  };

  // What a UTF-8 character being gathered becomes once whole.
  enum class Utf8Becomes : std::uint8_t {
    kCharacter,
    kAltKey,   // it came after Escape
    kNothing,  // it cut a sequence short, and goes with it
  };

  void FeedGround(std::uint8_t byte);
  void FeedEscape(std::uint8_t byte);
  void FeedCsi(std::uint8_t byte);
  void FeedCsiBracket(std::uint8_t byte);
  void FeedSs3(std::uint8_t byte);
  void FeedX10Mouse(std::uint8_t byte);
  void FeedTooLong(std::uint8_t byte);
  void FeedString(std::uint8_t byte);
  void FeedStringEscape(std::uint8_t byte);
  void AddParameter(std::uint8_t byte);
  void DropCutSequence(std::uint8_t byte);
  void EndEmptyString();
  void FeedUtf8(std::uint8_t byte);
  void StartUtf8(std::uint8_t lead, Utf8Becomes becomes);
  void AbandonUtf8();
  void Resolve();
  void Finish(Key key);

  State state_ = State::kGround;
  std::string pending_;         // sequence parameters, or the UTF-8 bytes so far
  std::size_t mouseBytes_ = 0;  // of an X10 mouse report, so far
  std::size_t utf8Length_ = 0;
  Utf8Becomes utf8Becomes_ = Utf8Becomes::kCharacter;
  std::uint8_t introducer_ = 0;  // of the string: the byte after ESC
  bool stringEmpty_ = false;     // nothing has come after the introducer yet
  std::chrono::milliseconds sequenceWait_;
  std::chrono::milliseconds waited_{0};
  std::deque<Key> ready_;
};

}  // namespace quadratic::console::terminal
