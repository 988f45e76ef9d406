// The equations the benchmarks solve, one per line as --batch reads them.
#pragma once

#include <cstdint>
#include <string>

namespace quadratic::bench {

// Everyday coefficients, cycling through two real roots, a double root and
// complex roots: a small integer, one with a fraction .25, a small integer.
inline std::string BatchInput(int equations) {
  std::string input;
  for (int i = 0; i < equations; ++i) {
    const int a = 1 + i % 7;
    const int b = i % 23 - 11;
    const int c = i % 13 - 6;
    input += std::to_string(a) + " " + std::to_string(b) + ".25 " + std::to_string(c) + "\n";
  }
  return input;
}

// Coefficients of 17 random significant digits and exponents from -20 to
// 20, from a fixed seed.
inline std::string SeventeenDigitInput(int equations) {
  std::uint64_t state = 20261225;
  const auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  const auto coefficient = [&next] {
    const std::uint64_t digits = 10000000000000000u + next() % 90000000000000000u;
    const int exponent = static_cast<int>(next() % 41) - 20;
    std::string text = next() % 2 == 0 ? "-" : "";
    text += std::to_string(digits);
    text += 'e';
    return text + std::to_string(exponent);
  };
  std::string input;
  for (int i = 0; i < equations; ++i) {
    input += coefficient() + " " + coefficient() + " " + coefficient() + "\n";
  }
  return input;
}

}  // namespace quadratic::bench
