// A console for tests: it keeps everything written as a transcript with
// markers for colour changes and clears, and answers reads from a script.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.h"

namespace quadratic::testing {

class RecordingConsole final : public Console {
 public:
  RecordingConsole() = default;
  RecordingConsole(std::vector<std::string> lines, std::vector<std::uint8_t> keys)
      : lines_(lines.begin(), lines.end()), keys_(keys.begin(), keys.end()) {}

  // Written text as it would read; line ends as "\n", colour changes as
  // "{14}", clears as "{clear}".
  const std::string& transcript() const { return transcript_; }

  // Only the text, without colour and clear markers.
  std::string text() const {
    std::string plain;
    for (std::size_t i = 0; i < transcript_.size(); ++i) {
      if (transcript_[i] == '{') {
        i = transcript_.find('}', i);
        continue;
      }
      plain += transcript_[i];
    }
    return plain;
  }

  void ClearScreen() override { transcript_ += "{clear}"; }
  void SetForeground(int colour) override {
    transcript_ += '{';
    transcript_ += std::to_string(colour);
    transcript_ += '}';
  }
  void WriteText(std::string_view text) override { transcript_ += text; }
  void WriteLineEnd() override { transcript_ += "\n"; }

  std::optional<std::string> ReadEntryLine() override {
    if (lines_.empty()) return std::nullopt;
    std::string line = std::move(lines_.front());
    lines_.pop_front();
    transcript_ += line;
    transcript_ += "\n";
    return line;
  }

  std::optional<std::uint8_t> WaitKey() override {
    if (keys_.empty()) return std::nullopt;
    std::uint8_t key = keys_.front();
    keys_.pop_front();
    return key;
  }

  std::size_t unread_lines() const { return lines_.size(); }
  std::size_t unread_keys() const { return keys_.size(); }

 private:
  std::string transcript_;
  std::deque<std::string> lines_;
  std::deque<std::uint8_t> keys_;
};

}  // namespace quadratic::testing
