/*
 * Splits a whole number into its decimal digits, as a list or as a bit set.
 */
#include "src/generation/Extensions.h"

#include <cstdlib>
#include <string>

namespace Corvane::Utility {

std::vector<int> Extensions::ToIntArray(int value) {
  // Widened first, because the absolute value of the smallest int does not fit an int.
  const std::string text = std::to_string(std::llabs(static_cast<long long>(value)));
  std::vector<int> digits;
  digits.reserve(text.size());
  for (char digit : text) digits.push_back(digit - '0');
  return digits;
}

std::uint16_t Extensions::ToDigitMask(int value) {
  unsigned long long rest = static_cast<unsigned long long>(std::llabs(static_cast<long long>(value)));
  std::uint16_t mask = 0;
  // Runs at least once, so that 0 still yields a digit.
  do {
    mask = static_cast<std::uint16_t>(mask | (1u << (rest % 10)));
    rest /= 10;
  } while (rest != 0);
  return mask;
}

}  // namespace Corvane::Utility
