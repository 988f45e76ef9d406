// The mathematics of a working as pieces of text and symbols, so that one
// working can be written in either character set: each symbol has a UTF-8
// form and an ASCII one, in one table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quadratic::equation::working {

// The command line takes kUtf8 where the locale's character set is UTF-8
// (on Windows, where the console's output code page is), kAscii elsewhere.
enum class Charset : std::uint8_t { kUtf8, kAscii };

enum class Symbol : std::uint8_t {
  kMinus,          // − / -, as a sign and as the operation
  kPlusMinus,      // ± / +/-
  kTimes,          // · / *
  kBeforeRoot,     // nothing / *: a factor written before a root, 6√5
  kRoot,           // √ / sqrt(: of a plain operand, √5, √Delta
  kRootEnd,        // nothing / )
  kRootOpen,       // √( / sqrt(: of a signed operand, √(−16)
  kRootClose,      // ) / )
  kSquared,        // ² / ^2
  kApproximately,  // ≈ / ~
};

// The form of a symbol in a character set.
std::string_view FormOf(Symbol symbol, Charset charset);

// A sequence of plain text (ASCII, no control characters) and symbols,
// kept as one string in which each symbol is a control byte of its own.
// Exact numbers are added as such, so that the longest one is known: the
// working gives up its exact forms where they would need very long
// numbers.
class Expression {
 public:
  Expression() = default;
  explicit Expression(std::string_view text) { *this << text; }

  Expression& operator<<(std::string_view text);
  Expression& operator<<(Symbol symbol);
  Expression& operator<<(const Expression& other);
  // The digits of an exact number's magnitude, with a point or a fraction
  // bar among them.
  Expression& AddNumber(std::string_view magnitude);

  bool empty() const { return encoded_.empty(); }
  // The most digits of any exact number in the expression.
  int longestNumber() const { return longestNumber_; }
  // The width of the expression written in `charset`.
  int Width(Charset charset) const { return charset == Charset::kUtf8 ? utf8Width_ : asciiWidth_; }

  // Calls `write` with each run of plain text and each symbol's form in
  // `charset`, in order.
  template <typename Write>
  void ForEachRun(Charset charset, Write write) const {
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < encoded_.size(); ++i) {
      if (!IsSymbolByte(encoded_[i])) continue;
      if (i > runStart) write(std::string_view(encoded_).substr(runStart, i - runStart));
      write(FormOf(SymbolOf(encoded_[i]), charset));
      runStart = i + 1;
    }
    if (runStart < encoded_.size()) write(std::string_view(encoded_).substr(runStart));
  }

 private:
  // Symbol k is the byte k + 1, below every character of plain text.
  static constexpr int kSymbols = 10;
  static bool IsSymbolByte(char byte) {
    return static_cast<unsigned char>(byte) - 1u < static_cast<unsigned>(kSymbols);
  }
  static Symbol SymbolOf(char byte) { return static_cast<Symbol>(byte - 1); }

  std::string encoded_;
  int longestNumber_ = 0;
  // Kept as pieces are added, as each line's width is asked for again.
  int utf8Width_ = 0;
  int asciiWidth_ = 0;
};

// The expression written in `charset`.
std::string TextOf(const Expression& expression, Charset charset);

}  // namespace quadratic::equation::working
