/*
 * Formats numbers in stack buffers and appends them, keeping what the string already holds.
 */
#include "src/ui/WidgetText.h"

#include <array>
#include <charconv>

namespace Corvane::UI {

void AppendInteger(std::string& text, int value) {
  // The longest int, -2147483648, takes 11 characters, so the conversion cannot run out of room.
  std::array<char, 16> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  text.append(digits.data(), result.ptr);
}

void AppendGeneral(std::string& text, float value) {
  std::array<char, 32> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                    std::chars_format::general, 7);
  text.append(digits.data(), result.ptr);
}

}  // namespace Corvane::UI
