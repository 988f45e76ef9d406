// The equations the benchmarks solve: one per line as --batch reads them,
// or answered one coefficient a line as the dialogue asks for them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace quadratic::bench {

// The i-th everyday equation, cycling through two real roots, a double
// root and complex roots: a small integer, one with a fraction .25, a small
// integer.
inline std::array<std::string, 3> EverydayCoefficients(int i) {
  return {std::to_string(1 + i % 7), std::to_string(i % 23 - 11) + ".25",
          std::to_string(i % 13 - 6)};
}

inline std::string BatchInput(int equations) {
  std::string input;
  for (int i = 0; i < equations; ++i) {
    const auto [a, b, c] = EverydayCoefficients(i);
    input += a + " " + b + " " + c + "\n";
  }
  return input;
}

// Complex roots on and the default digits, then the everyday equations; a
// blank line starts each next one and an Escape line ends the run.
inline std::string DialogueInput(int equations) {
  std::string input = "y\n\n";
  for (int i = 0; i < equations; ++i) {
    const auto [a, b, c] = EverydayCoefficients(i);
    input += a + "\n" + b + "\n" + c + "\n";
    input += i + 1 < equations ? "\n" : "\x1b\n";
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
