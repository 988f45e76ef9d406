#include "equation/working/expression.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace quadratic::equation::working {
namespace {

struct SymbolForms {
  std::string_view utf8;
  std::string_view ascii;
  int utf8Width;  // its characters
};

// In the order of Symbol.
constexpr std::array<SymbolForms, 10> kForms = {{
    {"\u2212", "-", 1},
    {"\u00B1", "+/-", 1},
    {"\u00B7", "*", 1},
    {"", "*", 0},
    {"\u221A", "sqrt(", 1},
    {"", ")", 0},
    {"\u221A(", "sqrt(", 2},
    {")", ")", 1},
    {"\u00B2", "^2", 1},
    {"\u2248", "~", 1},
}};

int DigitCount(std::string_view text) {
  return static_cast<int>(
      std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

}  // namespace

std::string_view FormOf(Symbol symbol, Charset charset) {
  const SymbolForms& forms = kForms[static_cast<std::size_t>(symbol)];
  return charset == Charset::kUtf8 ? forms.utf8 : forms.ascii;
}

// Plain text is ASCII: a column a byte.
Expression& Expression::operator<<(std::string_view text) {
  encoded_ += text;
  utf8Width_ += static_cast<int>(text.size());
  asciiWidth_ += static_cast<int>(text.size());
  return *this;
}

Expression& Expression::operator<<(Symbol symbol) {
  encoded_ += static_cast<char>(static_cast<int>(symbol) + 1);
  const SymbolForms& forms = kForms[static_cast<std::size_t>(symbol)];
  utf8Width_ += forms.utf8Width;
  asciiWidth_ += static_cast<int>(forms.ascii.size());
  return *this;
}

Expression& Expression::operator<<(const Expression& other) {
  encoded_ += other.encoded_;
  longestNumber_ = std::max(longestNumber_, other.longestNumber_);
  utf8Width_ += other.utf8Width_;
  asciiWidth_ += other.asciiWidth_;
  return *this;
}

Expression& Expression::AddNumber(std::string_view magnitude) {
  longestNumber_ = std::max(longestNumber_, DigitCount(magnitude));
  return *this << magnitude;
}

std::string TextOf(const Expression& expression, Charset charset) {
  std::string text;
  expression.ForEachRun(charset, [&text](std::string_view run) { text += run; });
  return text;
}

}  // namespace quadratic::equation::working
