#include "equation/exact/big_integer.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace quadratic::equation::exact {
namespace {

constexpr std::uint64_t kLimbBase = std::uint64_t{1} << 32;
constexpr std::uint32_t kTenToTheNinth = 1000000000u;

}  // namespace

BigInteger::BigInteger(std::int64_t value) {
  negative_ = value < 0;
  // The magnitude of the most negative value is 2^63, which no int64 holds.
  const std::uint64_t magnitude = negative_ ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                            : static_cast<std::uint64_t>(value);
  *this = FromUnsigned(magnitude);
  negative_ = value < 0;
}

BigInteger BigInteger::FromUnsigned(std::uint64_t value) {
  BigInteger result;
  result.limbs_[0] = static_cast<std::uint32_t>(value);
  result.limbs_[1] = static_cast<std::uint32_t>(value >> 32);
  result.size_ = 2;
  result.Trim();
  return result;
}

// Nine digits at a time: each fits one limb.
BigInteger BigInteger::FromDigits(std::string_view digits) {
  BigInteger result;
  while (!digits.empty()) {
    const std::size_t take = std::min<std::size_t>(9, digits.size());
    std::uint32_t chunk = 0;
    std::uint32_t scale = 1;
    for (std::size_t i = 0; i < take; ++i) {
      chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i] - '0');
      scale *= 10;
    }
    result.MultiplySmall(scale);
    result += BigInteger(static_cast<std::int64_t>(chunk));
    digits.remove_prefix(take);
  }
  return result;
}

BigInteger BigInteger::PowerOfTen(int exponent) {
  BigInteger result(1);
  return result.MultiplyByPowerOfTen(exponent);
}

BigInteger& BigInteger::operator=(const BigInteger& other) {
  if (this == &other) return *this;
  std::copy_n(other.limbs_.begin(), other.size_, limbs_.begin());
  size_ = other.size_;
  negative_ = other.negative_;
  return *this;
}

int BigInteger::BitLength() const {
  if (size_ == 0) return 0;
  return (size_ - 1) * 32 + std::bit_width(limbs_[size_ - 1]);
}

// Three limbs hold the 64 bits from any bit on.
std::uint64_t BigInteger::BitsFrom(int bit) const {
  const int first = bit / 32;
  const int shift = bit % 32;
  const auto limb = [this](int i) -> std::uint64_t { return i < size_ ? limbs_[i] : 0; };
  const std::uint64_t lower = limb(first) | (limb(first + 1) << 32);
  if (shift == 0) return lower;
  return (lower >> shift) | (limb(first + 2) << (64 - shift));
}

BigInteger& BigInteger::operator+=(const BigInteger& other) {
  if (other.size_ == 0) return *this;
  if (size_ == 0) return *this = other;
  if (negative_ == other.negative_) {
    AddMagnitude(other);
  } else {
    SubtractMagnitude(other);
  }
  return *this;
}

BigInteger& BigInteger::operator-=(const BigInteger& other) {
  BigInteger negated = other;
  return *this += negated.Negate();
}

BigInteger& BigInteger::operator*=(const BigInteger& other) {
  if (size_ == 0 || other.size_ == 0) {
    size_ = 0;
    negative_ = false;
    return *this;
  }
  CheckFits(size_ + other.size_);
  BigInteger product;
  product.size_ = size_ + other.size_;
  std::fill_n(product.limbs_.begin(), product.size_, 0u);
  for (int i = 0; i < size_; ++i) {
    std::uint64_t carry = 0;
    const std::uint64_t factor = limbs_[i];
    for (int j = 0; j < other.size_; ++j) {
      const std::uint64_t sum = factor * other.limbs_[j] + product.limbs_[i + j] + carry;
      product.limbs_[i + j] = static_cast<std::uint32_t>(sum);
      carry = sum >> 32;
    }
    product.limbs_[i + other.size_] = static_cast<std::uint32_t>(carry);
  }
  product.negative_ = negative_ != other.negative_;
  product.Trim();
  return *this = product;
}

BigInteger& BigInteger::MultiplySmall(std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (int i = 0; i < size_; ++i) {
    const std::uint64_t product = static_cast<std::uint64_t>(limbs_[i]) * factor + carry;
    limbs_[i] = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0) {
    CheckFits(size_ + 1);
    limbs_[size_++] = static_cast<std::uint32_t>(carry);
  }
  Trim();
  return *this;
}

BigInteger& BigInteger::MultiplyByPowerOfTen(int exponent) {
  for (; exponent >= 9; exponent -= 9) MultiplySmall(kTenToTheNinth);
  std::uint32_t rest = 1;
  for (; exponent > 0; --exponent) rest *= 10;
  return MultiplySmall(rest);
}

BigInteger& BigInteger::ShiftLeft(int bits) {
  if (size_ == 0 || bits == 0) return *this;
  const int words = bits / 32;
  const int rest = bits % 32;
  CheckFits(size_ + words + 1);
  if (rest != 0) {
    std::uint32_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      const std::uint32_t limb = limbs_[i];
      limbs_[i] = (limb << rest) | carry;
      carry = limb >> (32 - rest);
    }
    if (carry != 0) limbs_[size_++] = carry;
  }
  if (words != 0) {
    std::copy_backward(limbs_.begin(), limbs_.begin() + size_, limbs_.begin() + size_ + words);
    std::fill_n(limbs_.begin(), words, 0u);
    size_ += words;
  }
  return *this;
}

BigInteger& BigInteger::Negate() {
  if (size_ != 0) negative_ = !negative_;
  return *this;
}

std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
  if (a.Sign() != b.Sign()) return a.Sign() <=> b.Sign();
  const int magnitudes = BigInteger::CompareMagnitudes(a, b);
  return (a.negative_ ? -magnitudes : magnitudes) <=> 0;
}

int BigInteger::CompareMagnitudes(const BigInteger& a, const BigInteger& b) {
  if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
  for (int i = a.size_ - 1; i >= 0; --i) {
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
  }
  return 0;
}

void BigInteger::AddMagnitude(const BigInteger& other) {
  const int longer = std::max(size_, other.size_);
  CheckFits(longer + 1);
  std::uint64_t carry = 0;
  for (int i = 0; i < longer; ++i) {
    const std::uint64_t sum = static_cast<std::uint64_t>(i < size_ ? limbs_[i] : 0) +
                              (i < other.size_ ? other.limbs_[i] : 0) + carry;
    limbs_[i] = static_cast<std::uint32_t>(sum);
    carry = sum >> 32;
  }
  size_ = longer;
  if (carry != 0) limbs_[size_++] = static_cast<std::uint32_t>(carry);
}

void BigInteger::SubtractMagnitude(const BigInteger& other) {
  const int order = CompareMagnitudes(*this, other);
  if (order == 0) {
    size_ = 0;
    negative_ = false;
    return;
  }
  const BigInteger& larger = order > 0 ? *this : other;
  const BigInteger& smaller = order > 0 ? other : *this;
  BigInteger difference;
  difference.size_ = larger.size_;
  std::int64_t borrow = 0;
  for (int i = 0; i < larger.size_; ++i) {
    std::int64_t limb = static_cast<std::int64_t>(larger.limbs_[i]) -
                        (i < smaller.size_ ? smaller.limbs_[i] : 0) - borrow;
    borrow = limb < 0 ? 1 : 0;
    if (limb < 0) limb += static_cast<std::int64_t>(kLimbBase);
    difference.limbs_[i] = static_cast<std::uint32_t>(limb);
  }
  difference.negative_ = order > 0 ? negative_ : !negative_;
  difference.Trim();
  *this = difference;
}

void BigInteger::Trim() {
  while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
  if (size_ == 0) negative_ = false;
}

void BigInteger::CheckFits(int size) const {
  if (size > kLimbs) throw std::length_error("an exact value outgrew its bound");
}

}  // namespace quadratic::equation::exact
