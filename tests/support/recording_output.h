// Somewhere for the writers to put text in tests: it keeps what is written,
// line ends as "\n".
#pragma once

#include <string>
#include <string_view>

#include "numtext/text_output.h"

namespace quadratic::testing {

class RecordingOutput final : public numtext::TextOutput {
 public:
  void WriteText(std::string_view text) override { transcript_ += text; }
  void WriteLineEnd() override { transcript_ += "\n"; }
  const std::string& transcript() const { return transcript_; }

 private:
  std::string transcript_;
};

}  // namespace quadratic::testing
