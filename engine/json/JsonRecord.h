#pragma once
// JSON of plain records: small structs of data (a drill's upgrade levels, the
// player's settings) written as compact JSON text and read back, for the
// preference store and for content files.
//
// A record is declared once, after the struct and at the namespace scope of the
// struct, by listing its members:
//
//   struct DrillSaveData {
//     int ID = 0;
//     bool IsUnlocked = false;
//     int CurrentShieldUpgradeIndex = 0;
//   };
//   DEEPBORE_JSON_RECORD(DrillSaveData, ID, IsUnlocked, CurrentShieldUpgradeIndex)
//
// Writing (ToJson) gives one JSON object with the listed members in the order
// listed, keyed by the member's name, with no whitespace:
//   {"ID":2,"IsUnlocked":false,"CurrentShieldUpgradeIndex":0}
//
// Reading (FromJson, FromJsonOverwrite) goes by name: members missing from the
// text keep their value (the record's default for FromJson), members of the text
// that the record does not list are ignored, and the order of the text does not
// matter. Types are strict; anything else is an error the caller gets back as a
// message, never an exception and never a half-filled record:
//   - bool             a JSON true or false.
//   - integers         (int, std::int64_t, unsigned, ...; not char types) a JSON
//                      integer that fits the member's type. 2.0 and 1e3 are
//                      numbers with a fraction or exponent and are refused.
//   - float, double    any JSON number that fits the type (1e39 does not fit a
//                      float; numbers are rounded to the nearest value of the
//                      type). `null` reads as NaN, see below.
//   - std::string      a JSON string.
//   - std::vector<X>   a JSON array of X; it replaces the whole vector. Record
//                      elements start from X's defaults.
//   - records          a nested JSON object, read by the same rules: members
//                      missing from it keep their values (for FromJson, the
//                      defaults the enclosing record gives them).
//
// Numbers: floats and doubles are written in the shortest form that reads back to
// the same value (0.1f is written as 0.1, 1.0f as 1.0). JSON has no NaN or
// infinity: a non-finite float or double is written as `null`, and `null` read
// into a float or double gives a quiet NaN. So NaN survives a round trip, while
// an infinity comes back as NaN. `null` for a member of any other type is an error.
//
// Strings are written as UTF-8; bytes that are not valid UTF-8 are replaced by
// U+FFFD when writing. Text to read must be valid UTF-8.
//
// Text nested deeper than kJsonMaxDepth (64) arrays and objects, counting the
// record's own braces, is refused before it is parsed, also inside members the
// record does not list (see JsonLimits.h). Messages quote the text only in short
// excerpts.
//
// Error messages name the member by its path and say what was wrong:
//   member "ID": expected an integer, got string
//   member "Drills[1].ID": integer 4294967296 is out of range [-2147483648, 2147483647]
//   invalid JSON at byte 2: syntax error while parsing object key - ...
//   invalid JSON at byte 65: nested deeper than 64 levels of arrays and objects
//
// Thread-safe: the functions share no state.

#include "engine/json/JsonLimits.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

/// What FromJson gives back: the record read, or the reason it could not be read.
template <class T>
class JsonResult {
 public:
  /// A result holding a record.
  static JsonResult Success(T value) { return JsonResult(std::move(value), {}); }
  /// A result holding only an error message.
  static JsonResult Failure(std::string error) {
    return JsonResult(std::nullopt, std::move(error));
  }

  /// True when the text was read.
  bool Ok() const { return value_.has_value(); }
  explicit operator bool() const { return Ok(); }

  /// The record read. Only valid when Ok().
  const T& Value() const& { return *value_; }
  T& Value() & { return *value_; }
  T&& Value() && { return std::move(*value_); }
  const T& operator*() const& { return *value_; }
  T& operator*() & { return *value_; }
  const T* operator->() const { return &*value_; }
  T* operator->() { return &*value_; }

  /// Why the text could not be read; empty when Ok().
  const std::string& Error() const { return error_; }

 private:
  JsonResult(std::optional<T> value, std::string error)
      : value_(std::move(value)), error_(std::move(error)) {}

  std::optional<T> value_;
  std::string error_;
};

namespace json_detail {

using ReadJson = nlohmann::json;           // parsed text: members found by name
using WriteJson = nlohmann::ordered_json;  // written text: members in declared order

/// A reading error on its way out: `path` is filled in as the error unwinds
/// through the members and elements that contain it.
struct ReadError {
  std::string path;     // "Drills[1].ID"; empty for the record itself
  std::string message;  // "expected an integer, got string"
};

// The parts that need no template, in JsonRecord.cpp.
bool Parse(std::string_view text, ReadJson& out, std::string& error);
std::string Dump(const WriteJson& json);
std::string Describe(const ReadJson& json);  // "string", "number 2.5", ...
std::string FormatError(const ReadError& error);
void PrependMember(ReadError& error, std::string_view name);
void PrependIndex(ReadError& error, std::size_t index);
ReadError Mismatch(std::string_view expected, const ReadJson& got);
bool ReadInteger(const ReadJson& in, std::int64_t min, std::uint64_t max, std::int64_t& asSigned,
                 std::uint64_t& asUnsigned, bool& isNegative, ReadError& error);
bool ReadFloat(const ReadJson& in, float& out, ReadError& error);
bool ReadDouble(const ReadJson& in, double& out, ReadError& error);
WriteJson WriteFloat(float value);
WriteJson WriteDouble(double value);

/// Passed to a record's visit function to find out whether the record is declared.
struct ProbeVisitor {
  template <class Member>
  bool operator()(const char*, Member&) const {
    return true;
  }
};

/// A type declared with DEEPBORE_JSON_RECORD (found through its namespace).
template <class T>
concept Record = std::is_class_v<T> && requires(T& record, const T& constRecord) {
  { DeepboreJsonVisit(record, ProbeVisitor{}) } -> std::same_as<bool>;
  { DeepboreJsonVisit(constRecord, ProbeVisitor{}) } -> std::same_as<bool>;
};

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
concept Integer = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                  !std::same_as<T, wchar_t> && !std::same_as<T, char8_t> &&
                  !std::same_as<T, char16_t> && !std::same_as<T, char32_t>;

template <class T>
inline constexpr bool kUnsupported = false;

template <class T>
bool ReadValue(const ReadJson& in, T& out, ReadError& error);

template <Record T>
bool ReadRecord(const ReadJson& in, T& record, ReadError& error) {
  if (!in.is_object()) {
    error = Mismatch("an object", in);
    return false;
  }
  return DeepboreJsonVisit(record, [&](const char* name, auto& member) {
    const auto found = in.find(name);
    if (found == in.end()) return true;
    if (ReadValue(*found, member, error)) return true;
    PrependMember(error, name);
    return false;
  });
}

template <class T>
bool ReadValue(const ReadJson& in, T& out, ReadError& error) {
  if constexpr (std::same_as<T, bool>) {
    if (!in.is_boolean()) {
      error = Mismatch("a boolean", in);
      return false;
    }
    out = in.get<bool>();
    return true;
  } else if constexpr (Integer<T>) {
    std::int64_t asSigned = 0;
    std::uint64_t asUnsigned = 0;
    bool isNegative = false;
    constexpr auto min = static_cast<std::int64_t>(std::numeric_limits<T>::min());
    constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    if (!ReadInteger(in, min, max, asSigned, asUnsigned, isNegative, error)) return false;
    out = isNegative ? static_cast<T>(asSigned) : static_cast<T>(asUnsigned);
    return true;
  } else if constexpr (std::same_as<T, float>) {
    return ReadFloat(in, out, error);
  } else if constexpr (std::same_as<T, double>) {
    return ReadDouble(in, out, error);
  } else if constexpr (std::same_as<T, std::string>) {
    if (!in.is_string()) {
      error = Mismatch("a string", in);
      return false;
    }
    out = in.get_ref<const std::string&>();
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!in.is_array()) {
      error = Mismatch("an array", in);
      return false;
    }
    using Element = typename T::value_type;
    T elements;
    elements.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
      Element element{};
      if (!ReadValue(in[i], element, error)) {
        PrependIndex(error, i);
        return false;
      }
      elements.push_back(std::move(element));
    }
    out = std::move(elements);
    return true;
  } else if constexpr (Record<T>) {
    return ReadRecord(in, out, error);
  } else {
    static_assert(kUnsupported<T>,
                  "JSON records hold bool, integers, float, double, std::string, std::vector "
                  "and records declared with DEEPBORE_JSON_RECORD");
    return false;
  }
}

template <class T>
WriteJson WriteValue(const T& value) {
  if constexpr (std::same_as<T, bool> || Integer<T> || std::same_as<T, std::string>) {
    return WriteJson(value);
  } else if constexpr (std::same_as<T, float>) {
    return WriteFloat(value);
  } else if constexpr (std::same_as<T, double>) {
    return WriteDouble(value);
  } else if constexpr (IsVector<T>::value) {
    using Element = typename T::value_type;
    WriteJson array = WriteJson::array();
    for (const Element& element : value) array.push_back(WriteValue<Element>(element));
    return array;
  } else if constexpr (Record<T>) {
    WriteJson object = WriteJson::object();
    DeepboreJsonVisit(value, [&](const char* name, const auto& member) {
      object[name] = WriteValue(member);
      return true;
    });
    return object;
  } else {
    static_assert(kUnsupported<T>,
                  "JSON records hold bool, integers, float, double, std::string, std::vector "
                  "and records declared with DEEPBORE_JSON_RECORD");
    return {};
  }
}

/// Parses `text` into `record`, which is changed only when the whole text is read.
template <Record T>
bool ReadText(std::string_view text, T& record, std::string& error) {
  ReadJson json;
  if (!Parse(text, json, error)) return false;
  if (!json.is_object()) {
    error = "expected a JSON object, got " + Describe(json);
    return false;
  }
  T scratch = record;
  ReadError readError;
  if (!ReadRecord(json, scratch, readError)) {
    error = FormatError(readError);
    return false;
  }
  record = std::move(scratch);
  return true;
}

}  // namespace json_detail

/// The record as compact JSON text: one object, members in declared order, no
/// whitespace. Never fails.
template <json_detail::Record T>
std::string ToJson(const T& record) {
  return json_detail::Dump(json_detail::WriteValue(record));
}

/// Reads a record from JSON text, starting from a default-constructed T; members
/// missing from the text keep their defaults. On any error the result holds only
/// the message (see the file comment for the rules).
template <json_detail::Record T>
JsonResult<T> FromJson(std::string_view text) {
  static_assert(std::is_default_constructible_v<T>,
                "FromJson needs a default-constructible record");
  T record{};
  std::string error;
  if (!json_detail::ReadText(text, record, error)) return JsonResult<T>::Failure(std::move(error));
  return JsonResult<T>::Success(std::move(record));
}

/// Reads JSON text over an existing record: members missing from the text keep
/// their current values. Returns true on success. On failure the record is left
/// exactly as it was and, when `error` is not null, the message is stored there.
template <json_detail::Record T>
bool FromJsonOverwrite(std::string_view text, T& record, std::string* error = nullptr) {
  std::string message;
  if (json_detail::ReadText(text, record, message)) return true;
  if (error != nullptr) *error = std::move(message);
  return false;
}

}  // namespace engine

// The member list of a record: DEEPBORE_JSON_RECORD(Type, member1, member2, ...),
// at the namespace scope of Type (after its definition). It defines the visit
// functions that ToJson and FromJson find through Type's namespace. Members are
// written in the order listed here; list them in declared order.
#define DEEPBORE_JSON_RECORD(Type, ...)                                          \
  template <class DeepboreVisitor>                                               \
  bool DeepboreJsonVisit(const Type& record, DeepboreVisitor&& visit) {          \
    return true DEEPBORE_JSON_FOR_EACH(DEEPBORE_JSON_VISIT_MEMBER, __VA_ARGS__); \
  }                                                                              \
  template <class DeepboreVisitor>                                               \
  bool DeepboreJsonVisit(Type& record, DeepboreVisitor&& visit) {                \
    return true DEEPBORE_JSON_FOR_EACH(DEEPBORE_JSON_VISIT_MEMBER, __VA_ARGS__); \
  }

// Machinery of DEEPBORE_JSON_RECORD: applies a macro to each of up to 256
// arguments (C++20 __VA_OPT__ recursion through repeated rescans).
#define DEEPBORE_JSON_VISIT_MEMBER(member) &&visit(#member, record.member)
#define DEEPBORE_JSON_PARENS ()
#define DEEPBORE_JSON_EXPAND(...) \
  DEEPBORE_JSON_EXPAND4(          \
      DEEPBORE_JSON_EXPAND4(DEEPBORE_JSON_EXPAND4(DEEPBORE_JSON_EXPAND4(__VA_ARGS__))))
#define DEEPBORE_JSON_EXPAND4(...) \
  DEEPBORE_JSON_EXPAND3(           \
      DEEPBORE_JSON_EXPAND3(DEEPBORE_JSON_EXPAND3(DEEPBORE_JSON_EXPAND3(__VA_ARGS__))))
#define DEEPBORE_JSON_EXPAND3(...) \
  DEEPBORE_JSON_EXPAND2(           \
      DEEPBORE_JSON_EXPAND2(DEEPBORE_JSON_EXPAND2(DEEPBORE_JSON_EXPAND2(__VA_ARGS__))))
#define DEEPBORE_JSON_EXPAND2(...) \
  DEEPBORE_JSON_EXPAND1(           \
      DEEPBORE_JSON_EXPAND1(DEEPBORE_JSON_EXPAND1(DEEPBORE_JSON_EXPAND1(__VA_ARGS__))))
#define DEEPBORE_JSON_EXPAND1(...) __VA_ARGS__
#define DEEPBORE_JSON_FOR_EACH(macro, ...) \
  __VA_OPT__(DEEPBORE_JSON_EXPAND(DEEPBORE_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define DEEPBORE_JSON_FOR_EACH_STEP(macro, first, ...) \
  macro(first) __VA_OPT__(DEEPBORE_JSON_FOR_EACH_AGAIN DEEPBORE_JSON_PARENS(macro, __VA_ARGS__))
#define DEEPBORE_JSON_FOR_EACH_AGAIN() DEEPBORE_JSON_FOR_EACH_STEP
