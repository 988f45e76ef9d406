// Turns the bytes a terminal sends into keys.
//
// A pure state machine: it is fed bytes and the time that passed without
// one, and owns no file descriptor or clock, so both reading operations share
// it and its tests never sleep.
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
    kX10Mouse,  // ESC [ M and the three bytes of a mouse report
    kTooLong,   // past kMaxSequenceBytes: its bytes go until it ends
    kUtf8,
  };

  void FeedGround(std::uint8_t byte);
  void FeedEscape(std::uint8_t byte);
  void FeedCsi(std::uint8_t byte);
  void FeedCsiBracket(std::uint8_t byte);
  void FeedSs3(std::uint8_t byte);
  void FeedX10Mouse(std::uint8_t byte);
  void FeedTooLong(std::uint8_t byte);
  void AddParameter(std::uint8_t byte);
  void FeedUtf8(std::uint8_t byte);
  void StartUtf8(std::uint8_t lead, bool alt);
  void AbandonUtf8();
  void Resolve();
  void Finish(Key key);

  State state_ = State::kGround;
  std::string pending_;         // sequence parameters, or the UTF-8 bytes so far
  std::size_t mouseBytes_ = 0;  // of an X10 mouse report, so far
  std::size_t utf8Length_ = 0;
  bool alt_ = false;  // the UTF-8 character came after Escape
  std::chrono::milliseconds sequenceWait_;
  std::chrono::milliseconds waited_{0};
  std::deque<Key> ready_;
};

}  // namespace quadratic::console::terminal
