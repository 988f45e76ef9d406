// Signed integers of up to some thousands of bits, for the exact arithmetic
// of --exact. Their capacity is fixed: every value that the exact solving
// of an equation forms from coefficient texts of at most 255 characters
// whose binary64 values are finite fits, so no operation allocates, and
// one that would not fit is a fault of the program (it throws).
#pragma once

#include <array>
#include <compare>
#include <cstdint>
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

  BigInteger(const BigInteger& other) { *this = other; }
  BigInteger& operator=(const BigInteger& other);

  int Sign() const { return size_ == 0 ? 0 : (negative_ ? -1 : 1); }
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

  friend BigInteger operator+(BigInteger a, const BigInteger& b) { return a += b; }
  friend BigInteger operator-(BigInteger a, const BigInteger& b) { return a -= b; }
  friend BigInteger operator*(BigInteger a, const BigInteger& b) { return a *= b; }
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

  std::array<std::uint32_t, kLimbs> limbs_;  // only the first size_ are set
  int size_ = 0;
  bool negative_ = false;
};

}  // namespace quadratic::equation::exact
