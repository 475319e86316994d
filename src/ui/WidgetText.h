#pragma once
// The number texts of the interface widgets, written into a caller's buffer so
// that a label refreshed every time a value changes reuses its storage (no heap
// call once the buffer has grown to the longest text it has held).
//
//   AppendInteger(text, -1250);   // "-1250": digits, a leading '-', no grouping
//   AppendGeneral(text, 0.25f);   // "0.25"; 2.0f gives "2", 1.5f gives "1.5"

#include <string>

namespace Corvane::UI {

/// Appends value as a decimal integer (a '-' when negative, no grouping).
void AppendInteger(std::string& text, int value);

/// Appends value in the general number format with up to 7 significant digits
/// and no trailing zeros (an exponent only for very large or small values).
void AppendGeneral(std::string& text, float value);

}  // namespace Corvane::UI
