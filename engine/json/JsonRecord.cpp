#include "engine/json/JsonRecord.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace engine::json_detail {

bool Parse(std::string_view text, ReadJson& out, std::string& error) {
  if (const auto tooDeep = FindJsonNestingBeyond(text)) {
    error = "invalid JSON at byte " + std::to_string(*tooDeep + 1) + ": " + JsonNestingFault();
    return false;
  }
  try {
    out = ReadJson::parse(text.begin(), text.end());
    return true;
  } catch (const ReadJson::parse_error& e) {
    error = "invalid JSON at byte " + std::to_string(e.byte) + ": " + JsonParseFault(e);
  } catch (const ReadJson::exception& e) {
    // Numbers too large for a double ("1e400") are reported as out_of_range.
    error = "invalid JSON: " + JsonParseFault(e);
  }
  return false;
}

std::string Dump(const WriteJson& json) {
  return json.dump(-1, ' ', false, WriteJson::error_handler_t::replace);
}

std::string Describe(const ReadJson& json) {
  switch (json.type()) {
    case ReadJson::value_t::null: return "null";
    case ReadJson::value_t::boolean: return "boolean";
    case ReadJson::value_t::string: return "string";
    case ReadJson::value_t::array: return "array";
    case ReadJson::value_t::object: return "object";
    case ReadJson::value_t::number_integer:
    case ReadJson::value_t::number_unsigned:
    case ReadJson::value_t::number_float: return "number " + json.dump();
    case ReadJson::value_t::binary:
    case ReadJson::value_t::discarded: break;
  }
  return "an unreadable value";
}

std::string FormatError(const ReadError& error) {
  if (error.path.empty()) return error.message;
  return "member \"" + error.path + "\": " + error.message;
}

void PrependMember(ReadError& error, std::string_view name) {
  if (error.path.empty()) {
    error.path = name;
  } else if (error.path.front() == '[') {
    error.path.insert(0, name);
  } else {
    error.path.insert(0, std::string(name) + ".");
  }
}

void PrependIndex(ReadError& error, std::size_t index) {
  std::string prefix = "[" + std::to_string(index) + "]";
  if (!error.path.empty() && error.path.front() != '[') prefix += ".";
  error.path.insert(0, prefix);
}

ReadError Mismatch(std::string_view expected, const ReadJson& got) {
  return {{}, "expected " + std::string(expected) + ", got " + Describe(got)};
}

bool ReadInteger(const ReadJson& in, std::int64_t min, std::uint64_t max, std::int64_t& asSigned,
                 std::uint64_t& asUnsigned, bool& isNegative, ReadError& error) {
  const auto outOfRange = [&] {
    error = {{},
             "integer " + in.dump() + " is out of range [" + std::to_string(min) + ", " +
                 std::to_string(max) + "]"};
    return false;
  };
  if (in.is_number_unsigned()) {
    asUnsigned = in.get<std::uint64_t>();
    isNegative = false;
    return asUnsigned <= max ? true : outOfRange();
  }
  if (in.is_number_integer()) {
    asSigned = in.get<std::int64_t>();
    if (asSigned >= 0) {
      asUnsigned = static_cast<std::uint64_t>(asSigned);
      isNegative = false;
      return asUnsigned <= max ? true : outOfRange();
    }
    isNegative = true;
    return asSigned >= min ? true : outOfRange();
  }
  error = Mismatch("an integer", in);
  return false;
}

bool ReadDouble(const ReadJson& in, double& out, ReadError& error) {
  if (in.is_null()) {
    out = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  if (!in.is_number()) {
    error = Mismatch("a number", in);
    return false;
  }
  // The parser refuses numbers beyond a double's range, so this is finite.
  out = in.get<double>();
  return true;
}

bool ReadFloat(const ReadJson& in, float& out, ReadError& error) {
  double value = 0.0;
  if (!ReadDouble(in, value, error)) return false;
  // Numbers up to halfway between FLT_MAX and 2^128 round to FLT_MAX (its
  // shortest text, 3.4028235e+38, is itself above FLT_MAX); beyond that they do
  // not fit. Converting them to float directly would be undefined.
  constexpr double kFloatMax = std::numeric_limits<float>::max();
  constexpr double kHalfwayToOverflow = 0x1.ffffffp127;
  if (std::fabs(value) >= kHalfwayToOverflow) {
    error = {{}, "number " + in.dump() + " is out of range for float"};
    return false;
  }
  out = std::fabs(value) > kFloatMax ? static_cast<float>(std::copysign(kFloatMax, value))
                                     : static_cast<float>(value);
  return true;
}

WriteJson WriteFloat(float value) {
  if (!std::isfinite(value)) return WriteJson(nullptr);
  // The JSON holds a double, whose shortest form would show the float's binary
  // noise (0.1f is 0.10000000149011612). Take the float's own shortest decimal
  // and store the double nearest to it, which prints as that same decimal.
  // For two floats (±0x1.5c87fap-84) that double rounds to a neighbouring float
  // when read back; they keep their exact double form.
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double nearest = static_cast<double>(value);
  std::from_chars(buffer, written.ptr, nearest);
  if (static_cast<float>(nearest) != value) nearest = static_cast<double>(value);
  return WriteJson(nearest);
}

WriteJson WriteDouble(double value) {
  if (!std::isfinite(value)) return WriteJson(nullptr);
  return WriteJson(value);
}

}  // namespace engine::json_detail
