/*
 * Copies, moves, grows and writes out expressions. The bytes lie in inline_ until heap_ is set,
 * and each change must leave a padding word after them, which WriteIn reads. The longest number
 * and both widths travel with the bytes.
 */
#include "equation/working/expression.h"

#include <algorithm>
#include <utility>

namespace quadratic::equation::working {
namespace {

int DigitCount(std::string_view text) {
  return static_cast<int>(
      std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

}  // namespace

Expression& Expression::operator=(const Expression& other) {
  if (this == &other) return *this;
  // Keeps the buffer for reuse; on self-assignment this would empty the source.
  size_ = 0;
  Append(other.Encoded());
  longestNumber_ = other.longestNumber_;
  utf8Width_ = other.utf8Width_;
  asciiWidth_ = other.asciiWidth_;
  return *this;
}

Expression& Expression::operator=(Expression&& other) noexcept {
  if (this == &other) return *this;
  size_ = other.size_;
  capacity_ = other.capacity_;
  heap_ = std::move(other.heap_);
  // Inline bytes cannot change hands by pointer, so they are copied with their padding.
  if (!heap_) std::memcpy(inline_.data(), other.inline_.data(), size_ + kWordBytes);
  longestNumber_ = other.longestNumber_;
  utf8Width_ = other.utf8Width_;
  asciiWidth_ = other.asciiWidth_;
  other.size_ = 0;
  // Without heap_ the old capacity would let appends overrun inline_.
  other.capacity_ = kInlineBytes;
  other.longestNumber_ = 0;
  other.utf8Width_ = 0;
  other.asciiWidth_ = 0;
  other.Pad();
  return *this;
}

// At least twice the room, so that a long expression grows a few times.
void Expression::AppendGrowing(std::string_view bytes) {
  const std::size_t size = std::size_t{size_} + bytes.size();
  // Adding 10 bytes to 60 inline ones needs 78 with padding, so the capacity goes from 72 to 144.
  const std::size_t capacity = std::max(2 * std::size_t{capacity_}, size + kWordBytes);
  std::unique_ptr<char[]> grown(new char[capacity]);
  std::memcpy(grown.get(), Bytes(), size_);
  std::memcpy(grown.get() + size_, bytes.data(), bytes.size());
  // Frees the old buffer, so both copies come first.
  heap_ = std::move(grown);
  capacity_ = static_cast<std::uint32_t>(capacity);
  size_ = static_cast<std::uint32_t>(size);
  Pad();
}

Expression& Expression::operator<<(const Expression& other) {
  Append(other.Encoded());
  longestNumber_ = std::max(longestNumber_, other.longestNumber_);
  utf8Width_ += other.utf8Width_;
  asciiWidth_ += other.asciiWidth_;
  return *this;
}

Expression& Expression::AddNumber(std::string_view magnitude) {
  // A fraction's digits count together: "12/35" has four.
  longestNumber_ = std::max(longestNumber_, DigitCount(magnitude));
  return *this << magnitude;
}

std::string TextOf(const Expression& expression, Charset charset) {
  // WriteIn writes whole words past the text's end, so the string starts at MostBytes() and is
  // then cut.
  std::string text(expression.MostBytes(), '\0');
  text.resize(static_cast<std::size_t>(expression.WriteIn(charset, text.data()) - text.data()));
  return text;
}

}  // namespace quadratic::equation::working
