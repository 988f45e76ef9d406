// The mathematics of a working as pieces of text and symbols, so that one
// working can be written in either character set: each symbol has a UTF-8
// form and an ASCII one, in one table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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

// The display width of UTF-8 text: every character that a working writes
// takes one column.
int WidthOf(std::string_view utf8Text);

// A sequence of plain text (ASCII) and symbols. Exact numbers are added as
// such, so that the longest one is known: the working gives up its exact
// forms where they would need very long numbers.
class Expression {
 public:
  using Piece = std::variant<std::string, Symbol>;

  Expression() = default;
  explicit Expression(std::string_view text) { *this << text; }

  Expression& operator<<(std::string_view text);
  Expression& operator<<(Symbol symbol);
  Expression& operator<<(const Expression& other);
  // The digits of an exact number's magnitude, with a point or a fraction
  // bar among them.
  Expression& AddNumber(std::string_view magnitude);

  const std::vector<Piece>& pieces() const { return pieces_; }
  // The most digits of any exact number in the expression.
  int longestNumber() const { return longestNumber_; }
  // The width of the expression written in `charset`.
  int Width(Charset charset) const;

 private:
  std::vector<Piece> pieces_;
  int longestNumber_ = 0;
};

// The expression written in `charset`.
std::string TextOf(const Expression& expression, Charset charset);

}  // namespace quadratic::equation::working
