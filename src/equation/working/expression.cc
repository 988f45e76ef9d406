#include "equation/working/expression.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace quadratic::equation::working {
namespace {

struct SymbolForms {
  std::string_view utf8;
  std::string_view ascii;
};

// In the order of Symbol.
constexpr std::array<SymbolForms, 10> kForms = {{
    {"\u2212", "-"},
    {"\u00B1", "+/-"},
    {"\u00B7", "*"},
    {"", "*"},
    {"\u221A", "sqrt("},
    {"", ")"},
    {"\u221A(", "sqrt("},
    {")", ")"},
    {"\u00B2", "^2"},
    {"\u2248", "~"},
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

// Every byte but a UTF-8 continuation byte starts a character.
int WidthOf(std::string_view utf8Text) {
  return static_cast<int>(std::count_if(utf8Text.begin(), utf8Text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

Expression& Expression::operator<<(std::string_view text) {
  if (!text.empty()) pieces_.emplace_back(std::string(text));
  return *this;
}

Expression& Expression::operator<<(Symbol symbol) {
  pieces_.emplace_back(symbol);
  return *this;
}

Expression& Expression::operator<<(const Expression& other) {
  pieces_.insert(pieces_.end(), other.pieces_.begin(), other.pieces_.end());
  longestNumber_ = std::max(longestNumber_, other.longestNumber_);
  return *this;
}

Expression& Expression::AddNumber(std::string_view magnitude) {
  longestNumber_ = std::max(longestNumber_, DigitCount(magnitude));
  return *this << magnitude;
}

int Expression::Width(Charset charset) const {
  int width = 0;
  for (const Piece& piece : pieces_) {
    if (const auto* text = std::get_if<std::string>(&piece)) {
      width += WidthOf(*text);
    } else {
      width += WidthOf(FormOf(std::get<Symbol>(piece), charset));
    }
  }
  return width;
}

std::string TextOf(const Expression& expression, Charset charset) {
  std::string text;
  for (const Expression::Piece& piece : expression.pieces()) {
    if (const auto* plain = std::get_if<std::string>(&piece)) {
      text += *plain;
    } else {
      text += FormOf(std::get<Symbol>(piece), charset);
    }
  }
  return text;
}

}  // namespace quadratic::equation::working
