// Signed integers of up to some thousands of bits, for the exact arithmetic
// of --exact. Their capacity is fixed: every value that the exact solving
// of an equation forms from coefficient texts of at most 255 characters
// whose binary64 values are finite fits, so no operation allocates, and
// one that would not fit is a fault of the program (it throws).
#pragma once

#include <algorithm>
#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace quadratic::equation::exact {

class BigInteger {
 public:
  // 32-bit limbs, least significant first.
  static constexpr int kLimbs = 512;

  BigInteger() = default;
  BigInteger(std::int64_t value);  // NOLINT(google-explicit-constructor)
  static BigInteger FromUnsigned(std::uint64_t value);
  // The decimal digits (each '0' to '9'), most significant first.
  static BigInteger FromDigits(std::string_view digits);
  static BigInteger PowerOfTen(int exponent);

  // Only the limbs in use are copied; most values take one or two.
  BigInteger(const BigInteger& other) : size_(other.size_), negative_(other.negative_) {
    CopyLimbsOf(other);
  }
  BigInteger& operator=(const BigInteger& other) {
    if (this == &other) return *this;
    size_ = other.size_;
    negative_ = other.negative_;
    CopyLimbsOf(other);
    return *this;
  }

  int Sign() const { return size_ == 0 ? 0 : (negative_ ? -1 : 1); }
  // Whether the magnitude fits 64 bits, and then the magnitude.
  bool FitsIn64Bits() const { return size_ <= 2; }
  std::uint64_t Low64() const {
    return size_ == 0 ? 0 : limbs_[0] | (size_ == 1 ? 0 : std::uint64_t{limbs_[1]} << 32);
  }
  bool IsZero() const { return size_ == 0; }
  int BitLength() const;
  // The magnitude's bits from `bit` on, as far as 64 of them go.
  std::uint64_t BitsFrom(int bit) const;

  BigInteger& operator+=(const BigInteger& other);
  BigInteger& operator-=(const BigInteger& other);
  BigInteger& operator*=(const BigInteger& other);
  BigInteger& MultiplySmall(std::uint32_t factor);
  BigInteger& MultiplyByPowerOfTen(int exponent);
  BigInteger& ShiftLeft(int bits);
  BigInteger& Negate();

  // Division truncated toward zero, as the language divides its integers:
  // dividend = quotient * divisor + remainder, the remainder of the
  // dividend's sign and smaller than the divisor in magnitude. A zero
  // divisor throws. The results may be the operands themselves.
  static void Divide(const BigInteger& dividend, const BigInteger& divisor, BigInteger& quotient,
                     BigInteger& remainder);
  // The magnitude divided by `divisor` (not zero), the sign kept unless the
  // quotient is zero; returns the remainder of the magnitude.
  std::uint32_t DivideSmall(std::uint32_t divisor);
  // The remainder of the magnitude divided by `divisor` (not zero).
  std::uint32_t RemainderSmall(std::uint32_t divisor) const;
  // The greatest common divisor of the magnitudes: not negative, zero only
  // for two zeros.
  static BigInteger Gcd(BigInteger a, BigInteger b);
  // The value in decimal digits, with '-' before a negative one: "-120", "0".
  std::string DecimalText() const;

  friend BigInteger operator+(BigInteger a, const BigInteger& b) { return a += b; }
  friend BigInteger operator-(BigInteger a, const BigInteger& b) { return a -= b; }
  friend BigInteger operator*(BigInteger a, const BigInteger& b) { return a *= b; }
  friend BigInteger operator/(const BigInteger& a, const BigInteger& b) {
    BigInteger quotient, remainder;
    Divide(a, b, quotient, remainder);
    return quotient;
  }
  friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b);
  friend bool operator==(const BigInteger& a, const BigInteger& b) {
    return (a <=> b) == std::strong_ordering::equal;
  }

 private:
  // Magnitudes alone.
  static int CompareMagnitudes(const BigInteger& a, const BigInteger& b);
  void AddMagnitude(const BigInteger& other);
  // *this = |*this| - |other| when |*this| >= |other|, else |other| - |*this|
  // with the sign turned.
  void SubtractMagnitude(const BigInteger& other);
  void Trim();
  void CheckFits(int size) const;
  void CopyLimbsOf(const BigInteger& other) {
    if (other.size_ > 2) {
      std::copy_n(other.limbs_.begin(), other.size_, limbs_.begin());
      return;
    }
    if (other.size_ > 0) limbs_[0] = other.limbs_[0];
    if (other.size_ > 1) limbs_[1] = other.limbs_[1];
  }
  // The value of this magnitude and sign, the magnitude below 2^64.
  void SetSmall(std::uint64_t magnitude, bool negative);
  // The magnitudes' quotient and remainder for a divisor of two limbs or
  // more that is not above the dividend.
  static void DivideMagnitudes(const BigInteger& dividend, const BigInteger& divisor,
                               BigInteger& quotient, BigInteger& remainder);

  std::array<std::uint32_t, kLimbs> limbs_;  // only the first size_ are set
  int size_ = 0;
  bool negative_ = false;
};

}  // namespace quadratic::equation::exact
