// The mathematics of a working as pieces of text and symbols, so that one
// working can be written in either character set: each symbol has a UTF-8
// form and an ASCII one, in one table.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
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

struct SymbolForms {
  std::string_view utf8;
  std::string_view ascii;
  int utf8Width;  // its characters
};

// In the order of Symbol.
inline constexpr std::array<SymbolForms, 10> kSymbolForms = {{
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

// The form of a symbol in a character set.
constexpr std::string_view FormOf(Symbol symbol, Charset charset) {
  const SymbolForms& forms = kSymbolForms[static_cast<std::size_t>(symbol)];
  return charset == Charset::kUtf8 ? forms.utf8 : forms.ascii;
}

namespace detail {

inline constexpr std::size_t kWordBytes = 8;

// A symbol's form in the first bytes of a word, so that it is copied as
// one.
struct WordForm {
  std::array<char, kWordBytes> bytes{};
  std::size_t size = 0;
};
using WordForms = std::array<WordForm, kSymbolForms.size()>;

constexpr WordForms WordFormsIn(Charset charset) {
  WordForms words{};
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view form = FormOf(static_cast<Symbol>(i), charset);
    std::copy(form.begin(), form.end(), words[i].bytes.begin());
    words[i].size = form.size();
  }
  return words;
}

// In the order of Charset.
inline constexpr std::array<WordForms, 2> kWordForms = {WordFormsIn(Charset::kUtf8),
                                                        WordFormsIn(Charset::kAscii)};

}  // namespace detail

// A sequence of plain text (ASCII, no control characters) and symbols,
// kept as one run of bytes in which each symbol is a control byte of its
// own. Exact numbers are added as such, so that the longest one is known:
// the working gives up its exact forms where they would need very long
// numbers.
//
// A working makes some dozens of expressions, nearly all short: their
// bytes stay inside the expression up to kInlineBytes with their padding,
// and only a longer one takes memory of its own.
class Expression {
 public:
  Expression() { Pad(); }
  explicit Expression(std::string_view text) : Expression() { *this << text; }
  Expression(const Expression& other) : Expression() { *this = other; }
  Expression(Expression&& other) noexcept : Expression() { *this = std::move(other); }
  Expression& operator=(const Expression& other);
  Expression& operator=(Expression&& other) noexcept;
  ~Expression() = default;

  // Plain text is ASCII: a column a byte.
  Expression& operator<<(std::string_view text) {
    Append(text);
    utf8Width_ += static_cast<int>(text.size());
    asciiWidth_ += static_cast<int>(text.size());
    return *this;
  }
  Expression& operator<<(Symbol symbol) {
    AppendByte(static_cast<char>(static_cast<int>(symbol) + 1));
    const SymbolForms& forms = kSymbolForms[static_cast<std::size_t>(symbol)];
    utf8Width_ += forms.utf8Width;
    asciiWidth_ += static_cast<int>(forms.ascii.size());
    return *this;
  }
  Expression& operator<<(const Expression& other);
  // The digits of an exact number's magnitude, with a point or a fraction
  // bar among them.
  Expression& AddNumber(std::string_view magnitude);

  bool empty() const { return size_ == 0; }
  // The most digits of any exact number in the expression.
  int longestNumber() const { return longestNumber_; }
  // The width of the expression written in `charset`.
  int Width(Charset charset) const { return charset == Charset::kUtf8 ? utf8Width_ : asciiWidth_; }

  // The room WriteIn needs: the most bytes the expression takes written
  // in either charset, and a word after them.
  std::size_t MostBytes() const { return std::size_t{size_} * kMostFormBytes + kWordBytes; }
  // Writes the expression in `charset` from `out` on, which has room for
  // MostBytes(); returns the end of what it wrote. It goes a word at a
  // time: each word is written whole and kept as far as its first symbol,
  // whose form is written as a whole word in turn.
  char* WriteIn(Charset charset, char* out) const {
    const detail::WordForms& forms = detail::kWordForms[static_cast<std::size_t>(charset)];
    const std::string_view encoded = Encoded();
    const char* in = encoded.data();
    const char* const end = in + encoded.size();
    while (in != end) {
      const auto count = static_cast<std::size_t>(std::min<std::ptrdiff_t>(end - in, kWordBytes));
      std::uint64_t word;
      std::memcpy(&word, in, kWordBytes);
      std::memcpy(out, &word, kWordBytes);
      const std::uint64_t symbols = SymbolBytesIn(word);
      if (symbols == 0) {
        in += count;
        out += count;
        continue;
      }
      const int plain = FirstFlaggedByte(symbols);
      const detail::WordForm& form = forms[SymbolIndex(in[plain])];
      std::memcpy(out + plain, form.bytes.data(), kWordBytes);
      in += plain + 1;
      out += plain + form.size;
    }
    return out;
  }

 private:
  // Symbol k is the byte k + 1, below every character of plain text.
  static constexpr int kSymbols = 10;
  static std::size_t SymbolIndex(char byte) { return static_cast<std::size_t>(byte - 1); }
  // "sqrt(" is the longest form.
  static constexpr std::size_t kMostFormBytes = 5;

  static constexpr std::size_t kWordBytes = detail::kWordBytes;
  // The symbol bytes of eight: the high bit of each byte below
  // kSymbols + 1 set, as subtracting that from each borrows, and other
  // bits set only above such a byte. Plain text is ASCII, so no byte has
  // its high bit set of its own.
  static std::uint64_t SymbolBytesIn(std::uint64_t word) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    return (word - kOnes * (kSymbols + 1)) & ~word & kHighBits;
  }
  // The first of the bytes in memory order whose bit is set: exact, as
  // only bits above a flagged byte can be wrong.
  static int FirstFlaggedByte(std::uint64_t flags) {
    if constexpr (std::endian::native == std::endian::little) return std::countr_zero(flags) / 8;
    return std::countl_zero(flags) / 8;
  }

  static constexpr std::size_t kInlineBytes = 72;

  char* Bytes() { return heap_ ? heap_.get() : inline_.data(); }
  std::string_view Encoded() const {
    return {heap_ ? heap_.get() : inline_.data(), static_cast<std::size_t>(size_)};
  }
  void Append(std::string_view bytes) {
    if (bytes.size() + kWordBytes > capacity_ - size_) {
      AppendGrowing(bytes);
      return;
    }
    if (!bytes.empty()) std::memcpy(Bytes() + size_, bytes.data(), bytes.size());
    size_ += static_cast<std::uint32_t>(bytes.size());
    Pad();
  }
  void AppendByte(char byte) {
    if (1 + kWordBytes > capacity_ - size_) {
      AppendGrowing(std::string_view(&byte, 1));
      return;
    }
    Bytes()[size_++] = byte;
    Pad();
  }
  // Into memory of more room; `bytes` may lie in the memory left.
  void AppendGrowing(std::string_view bytes);
  // The word after the bytes is spaces, so that WriteIn reads whole words
  // to the end: spaces are plain text, which it writes and then drops.
  void Pad() { std::memcpy(Bytes() + size_, "        ", kWordBytes); }

  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = kInlineBytes;  // the bytes and their padding
  int longestNumber_ = 0;
  // Kept as pieces are added, as each line's width is asked for again.
  int utf8Width_ = 0;
  int asciiWidth_ = 0;
  std::unique_ptr<char[]> heap_;  // the bytes once they outgrow inline_
  std::array<char, kInlineBytes> inline_;
};

// The expression written in `charset`.
std::string TextOf(const Expression& expression, Charset charset);

}  // namespace quadratic::equation::working
