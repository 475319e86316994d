/*
 * Parses a JSON file into a tree and hands out typed, checked views of it. A constructor loads and
 * parses the text, Root gives the first Node, and the readers go through Member or Expect, which
 * check presence and kind before a value is converted and held to its range. The first fault is
 * kept in error_; after it, lookups yield null and readers fall back to defaults, so a caller can
 * read everything in a row and ask Finish once at the end. Objects and the members asked of them
 * are recorded in visited_, from which Finish finds fields nobody read.
 */
#include "src/core/content/AssetFileLoader.h"

#include "engine/file/ContentFile.h"
#include "engine/json/JsonDuplicateKeys.h"
#include "engine/json/JsonLimits.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

namespace Corvane {
namespace {

using Json = nlohmann::json;

// Words a value for the "got ..." half of an error. Containers are only named, and strings go
// through Quote, so a large value does not flood the message.
std::string Describe(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "integer " + value.dump();
    case Json::value_t::number_float:
      return "number " + value.dump();
    case Json::value_t::string:
      return "string " + AssetFileLoader::Quote(value.get_ref<const std::string&>());
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "an array";
    default:
      return "an unreadable value";
  }
}

/// Edit distance of two short names (for "did you mean" hints); at least the
/// difference of their lengths, which is all that is worked out for names far
/// apart in length (a file may hold a long one).
std::size_t EditDistance(std::string_view a, std::string_view b) {
  const std::size_t apart = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
  // Member accepts distances up to 2 only, so a larger lower bound already settles the answer and
  // the table is skipped.
  if (apart > 2) return apart;
  // One row of the edit table is enough: row[j] holds the distance between the part of a handled
  // so far and the first j characters of b. For "ab" and "b" the row goes 0 1, then 1 1, then 2 1,
  // so the distance is 1.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // The old row[j] is the diagonal neighbour of the next column, so it has to be kept before
      // it is overwritten.
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string AssetFileLoader::Quote(std::string_view text) { return "\"" + engine::TextExcerpt(text) + "\""; }

// A file that can't be read leaves root_ unparsed and the error set; the object can still be used,
// and its reads then give defaults.
AssetFileLoader::AssetFileLoader(std::filesystem::path path) : path_(std::move(path)) {
  std::string text;
  std::string error;
  if (!engine::ReadContentFile(path_, MaxFileBytes, text, error)) {
    Fail({}, error);
    return;
  }
  Parse(text);
}

AssetFileLoader::AssetFileLoader(std::filesystem::path path, std::string_view text) : path_(std::move(path)) {
  Parse(text);
}

void AssetFileLoader::Parse(std::string_view text) {
  // Repeats the limit for text handed in directly, which did not pass through ReadContentFile.
  if (text.size() > MaxFileBytes) {
    Fail({}, engine::ContentFileTooLarge(text.size(), MaxFileBytes));
    return;
  }
  // Checked on the raw text before Json::parse, so that a tree nested beyond the limit is never
  // built.
  if (const auto tooDeep = engine::FindJsonNestingBeyond(text)) {
    FailAt(text, *tooDeep, engine::JsonNestingFault());
    return;
  }
  try {
    root_ = Json::parse(text.begin(), text.end());
    // The parser keeps the last of two members with one name: refuse the file
    // rather than lose the first without a word.
    if (const auto duplicate = engine::FindDuplicateJsonKey(text)) {
      Fail({}, "line " + std::to_string(duplicate->line) + ", column " + std::to_string(duplicate->column) + ": " +
                   engine::DuplicateJsonKeyFault(*duplicate));
      root_ = Json();
    }
  } catch (const Json::parse_error& error) {
    // error.byte is the 1-based offset of the character that broke the parse.
    FailAt(text, error.byte == 0 ? 0 : error.byte - 1, engine::JsonParseFault(error));
    root_ = Json();
  } catch (const Json::exception& error) {
    // The parser reports some faults apart from syntax, such as a number too
    // large for a double (1E999).
    Fail({}, "invalid JSON: " + engine::JsonParseFault(error));
    root_ = Json();
  }
}

void AssetFileLoader::FailAt(std::string_view text, std::size_t offset, std::string_view message) {
  const std::size_t end = std::min(offset, text.size());
  std::size_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  Fail({}, "invalid JSON at line " + std::to_string(line) + ", column " + std::to_string(end - lineStart + 1) + ": " +
               std::string(message));
}

AssetFileLoader::Node AssetFileLoader::Root() {
  // Only lends its Expect, which is a Node method. After a failed load Expect gets null and adds
  // no second error, and the Node returned is an empty one.
  Node root(this, nullptr, {});
  return Node(this, root.Expect(Ok() ? &root_ : nullptr, {}, Node::Kind::Object), {});
}

void AssetFileLoader::Fail(std::string_view field, std::string_view message) {
  // Keeps the first error only: later ones are often just consequences of it. Ok, and with it
  // every lookup in Expect and Member, depends on this text staying set.
  if (!error_.empty()) return;
  error_ = path_.string() + ": ";
  if (!field.empty()) error_ += "field \"" + std::string(field) + "\": ";
  error_ += message;
}

void AssetFileLoader::NoteObject(const Json& object, const std::string& field) {
  // Objects are known by their address in root_, so the tree must not change once Nodes are handed
  // out. The index stored is the entry's position in visited_; a second visit changes nothing and
  // keeps the first field path.
  if (visitIndex_.try_emplace(&object, visited_.size()).second) visited_.push_back({&object, field, {}});
}

void AssetFileLoader::NoteRead(const Json& object, const std::string& field, std::string_view member) {
  // Makes sure the entry exists, since at() below throws for an unknown object.
  NoteObject(object, field);
  visited_[visitIndex_.at(&object)].read.emplace(member);
}

// The check and the log line happen on the first call only; later calls just return the result.
// Call it after the last read, because a member not yet asked for counts as unknown.
bool AssetFileLoader::Finish() {
  if (!finished_) {
    finished_ = true;
    // Skipped after an error: reading stopped being recorded at that point, so good fields would
    // be reported as unknown.
    if (Ok()) {
      for (const Visited& visit : visited_) {
        for (const auto& [name, value] : visit.object->items()) {
          // An object member nobody opened is reported here by its own name, as its contents were
          // never visited.
          if (name.empty() || name[0] == '_' || visit.read.contains(name)) continue;
          const std::string excerpt = engine::TextExcerpt(name);
          Fail(visit.field.empty() ? excerpt : visit.field + "." + excerpt,
               "unknown field (a misspelling? fields that start with \"_\" are comments)");
          break;
        }
        if (!Ok()) break;
      }
    }
    if (!Ok()) engine::log::Error("{0}", error_);
  }
  return Ok();
}

// -- Node -------------------------------------------------------------------------------

AssetFileLoader::Node::Node(AssetFileLoader* loader, const Json* value, std::string field)
    : loader_(loader), value_(value), field_(std::move(field)) {
  // Recorded on creation, not on the first read, so that an object that was opened but never read
  // from still has its fields checked by Finish.
  if (value_ != nullptr && value_->is_object()) loader_->NoteObject(*value_, field_);
}

std::string AssetFileLoader::Node::FieldOf(std::string_view member) const {
  if (field_.empty()) return std::string(member);
  return field_ + "." + std::string(member);
}

// Does not count as a read: a member that is only tested with Has is still reported by Finish, so
// an optional field has to be read when it is present.
bool AssetFileLoader::Node::Has(std::string_view member) const {
  return value_ != nullptr && value_->is_object() && value_->contains(member);
}

const Json* AssetFileLoader::Node::Expect(const Json* value, const std::string& field, Kind kind) {
  // Null passes through without a new error, which lets calls be chained after a failure.
  if (value == nullptr || !loader_->Ok()) return nullptr;
  bool matches = false;
  const char* expected = "";
  switch (kind) {
    case Kind::Integer:
      // Strict about the written form: 3.0 is stored as a float and refused here, while Number
      // below accepts 3 as well as 3.0.
      matches = value->is_number_integer();
      expected = "an integer";
      break;
    case Kind::Number:
      matches = value->is_number();
      expected = "a number";
      break;
    case Kind::Boolean:
      matches = value->is_boolean();
      expected = "true or false";
      break;
    case Kind::String:
      matches = value->is_string();
      expected = "a string";
      break;
    case Kind::Object:
      matches = value->is_object();
      expected = "an object";
      break;
    case Kind::Array:
      matches = value->is_array();
      expected = "an array";
      break;
  }
  if (!matches) {
    loader_->Fail(field, std::string("expected ") + expected + ", got " + Describe(*value));
    return nullptr;
  }
  return value;
}

const Json* AssetFileLoader::Node::Member(std::string_view member, Kind kind) {
  if (value_ == nullptr || !loader_->Ok()) return nullptr;
  // Noted before the lookup and with the object's own path, so Finish knows the name was asked
  // for.
  loader_->NoteRead(*value_, field_, member);
  const auto found = value_->find(member);
  if (found == value_->end()) {
    std::string message = "missing";
    for (const auto& [name, unused] : value_->items()) {
      // Offers the first name that is at most two edits away: with "speed" missing, a field "sped"
      // (distance 1) is suggested. Names starting with "_" are comments and are passed over.
      if (!name.empty() && name[0] != '_' && EditDistance(name, member) <= 2) {
        message += " (is \"" + name + "\" a misspelling of it?)";
        break;
      }
    }
    loader_->Fail(FieldOf(member), message);
    return nullptr;
  }
  return Expect(&*found, FieldOf(member), kind);
}

namespace {

int ToInt(AssetFileLoader& loader, const Json* value, const std::string& field) {
  if (value == nullptr) return 0;
  // The parser stores integers without a minus sign as unsigned. They are compared as such,
  // because 18446744073709551615 converted to a signed 64-bit value would become -1 and pass as a
  // valid int.
  if (value->is_number_unsigned()) {
    const auto number = value->get<std::uint64_t>();
    if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(number);
  } else {
    const auto number = value->get<std::int64_t>();
    if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
      return static_cast<int>(number);
    }
  }
  loader.Fail(field, "integer " + value->dump() + " is out of range");
  return 0;
}

float ToFloat(AssetFileLoader& loader, const Json* value, const std::string& field) {
  if (value == nullptr) return 0.0f;
  const double number = value->get<double>();
  // Narrowing a double beyond a float's range would give an infinity.
  if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
    loader.Fail(field, "number " + value->dump() + " is out of range (beyond a float)");
    return 0.0f;
  }
  return static_cast<float>(number);
}

std::string BoundText(int bound) { return std::to_string(bound); }
std::string BoundText(std::size_t bound) { return std::to_string(bound); }
// Without a format or precision, to_chars writes the shortest text that reads back as the same
// float, so a bound of 0.1f shows as 0.1 and not as a long decimal.
std::string BoundText(float bound) {
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, bound);
  return std::string(buffer, written.ptr);
}

template <class T>
std::string RangeText(const AssetFileLoader::Range<T>& range) {
  std::string text = "out of range " + BoundText(range.min) + ".." + BoundText(range.max);
  if (!range.why.empty()) text += " (" + std::string(range.why) + ")";
  return text;
}

/// read if it lies in range; else an error naming got and the range, and the
/// nearest end of the range. Nothing more after an earlier error.
template <class T>
T InRange(AssetFileLoader& loader, const std::string& field, T read, const std::string& got,
          const AssetFileLoader::Range<T>& range) {
  if (!loader.Ok() || (read >= range.min && read <= range.max)) return read;
  loader.Fail(field, got + " is " + RangeText(range));
  return read < range.min ? range.min : range.max;
}

int RangedInt(AssetFileLoader& loader, const Json* value, const std::string& field,
              const AssetFileLoader::Range<int>& range) {
  const int read = ToInt(loader, value, field);
  // With no value the default 0 is returned as it is, even if the range excludes it. For a range
  // 1..10, a missing member gives 0, whereas a 12 in the file gives an error and 10.
  return value == nullptr ? read : InRange(loader, field, read, std::to_string(read), range);
}

float RangedFloat(AssetFileLoader& loader, const Json* value, const std::string& field,
                  const AssetFileLoader::Range<float>& range) {
  const float read = ToFloat(loader, value, field);
  // The error quotes the value from the tree, not the float it was narrowed to.
  return value == nullptr ? read : InRange(loader, field, read, value->dump(), range);
}

}  // namespace

int AssetFileLoader::Node::Int(std::string_view member, Range<int> range) {
  return RangedInt(*loader_, Member(member, Kind::Integer), FieldOf(member), range);
}

float AssetFileLoader::Node::Float(std::string_view member, Range<float> range) {
  return RangedFloat(*loader_, Member(member, Kind::Number), FieldOf(member), range);
}

std::string AssetFileLoader::Node::String(std::string_view member, Range<std::size_t> length) {
  const Json* value = Member(member, Kind::String);
  if (value == nullptr) return {};
  const auto& text = value->get_ref<const std::string&>();
  // The limits count bytes of UTF-8, not characters: "é" has length 2.
  if (text.size() < length.min || text.size() > length.max) {
    loader_->Fail(FieldOf(member), Quote(text) + " is " + std::to_string(text.size()) + " bytes long, " +
                                       RangeText(length));
    return {};
  }
  return text;
}

engine::Vector2 AssetFileLoader::Node::Vector2(std::string_view member, Range<float> range) {
  // Object records the nested object, so Finish also reports a member besides x and y. If it is
  // missing, both reads give 0 and the error names the vector itself.
  Node vector = Object(member);
  const float x = vector.Float("x", range);
  const float y = vector.Float("y", range);
  return {x, y};
}

std::vector<AssetFileLoader::Node> AssetFileLoader::Node::Array(std::string_view member, Range<std::size_t> count) {
  // The temporary Node carries the member's path, so errors about the count or an element name the
  // array.
  return Node(loader_, Member(member, Kind::Array), FieldOf(member)).Elements(count);
}

std::vector<AssetFileLoader::Node> AssetFileLoader::Node::Elements(Range<std::size_t> count) {
  const Json* array = Expect(value_, field_, Kind::Array);
  if (array == nullptr) return {};
  // Tested before any element Node is made, so an array that is too long costs no allocation for
  // its elements.
  if (array->size() < count.min || array->size() > count.max) {
    loader_->Fail(field_, "has " + std::to_string(array->size()) + " elements, " + RangeText(count));
    return {};
  }
  return Elements();
}

int AssetFileLoader::Node::AsInt(Range<int> range) {
  return RangedInt(*loader_, Expect(value_, field_, Kind::Integer), field_, range);
}

float AssetFileLoader::Node::AsFloat(Range<float> range) {
  return RangedFloat(*loader_, Expect(value_, field_, Kind::Number), field_, range);
}

int AssetFileLoader::Node::Int(std::string_view member) {
  return ToInt(*loader_, Member(member, Kind::Integer), FieldOf(member));
}

float AssetFileLoader::Node::Float(std::string_view member) {
  return ToFloat(*loader_, Member(member, Kind::Number), FieldOf(member));
}

bool AssetFileLoader::Node::Bool(std::string_view member) {
  const Json* value = Member(member, Kind::Boolean);
  return value != nullptr && value->get<bool>();
}

std::string AssetFileLoader::Node::String(std::string_view member) {
  const Json* value = Member(member, Kind::String);
  return value != nullptr ? value->get<std::string>() : std::string();
}

engine::Color AssetFileLoader::Node::Color(std::string_view member) {
  const Json* value = Member(member, Kind::String);
  if (value == nullptr) return engine::Color::White();
  const auto& text = value->get_ref<const std::string&>();
  // The size is tested first, so text[0] is not reached for an empty string.
  bool valid = (text.size() == 7 || text.size() == 9) && text[0] == '#';
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  // Takes two hex digits per channel: i = 1, 3, 5 and, with nine characters, 7 map to channels 0
  // to 3. "#FF8000" gives 1.0, 128 / 255 (about 0.502) and 0, and alpha keeps its preset 1.
  for (std::size_t i = 1; valid && i + 1 < text.size(); i += 2) {
    const int high = HexDigit(text[i]);
    const int low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) {
      valid = false;
      break;
    }
    channels[(i - 1) / 2] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  if (!valid) {
    // A malformed colour is an error like any other; the white returned only gives the caller
    // something to hold until it checks the result.
    loader_->Fail(FieldOf(member), "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + Describe(*value));
    return engine::Color::White();
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

engine::Vector2 AssetFileLoader::Node::Vector2(std::string_view member) {
  Node vector = Object(member);
  const float x = vector.Float("x");
  const float y = vector.Float("y");
  return {x, y};
}

AssetFileLoader::Node AssetFileLoader::Node::Object(std::string_view member) {
  return Node(loader_, Member(member, Kind::Object), FieldOf(member));
}

std::vector<AssetFileLoader::Node> AssetFileLoader::Node::Array(std::string_view member) {
  return Node(loader_, Member(member, Kind::Array), FieldOf(member)).Elements();
}

std::vector<AssetFileLoader::Node> AssetFileLoader::Node::Elements() {
  std::vector<Node> elements;
  const Json* array = Expect(value_, field_, Kind::Array);
  if (array == nullptr) return elements;
  elements.reserve(array->size());
  for (std::size_t i = 0; i < array->size(); ++i) {
    // Each Node points into root_ and back to the loader, so it must not outlive the loader. The
    // path gets the index, as in "items[2]", and a member read from that Node is then named
    // "items[2].x".
    elements.push_back(Node(loader_, &(*array)[i], field_ + "[" + std::to_string(i) + "]"));
  }
  return elements;
}

int AssetFileLoader::Node::AsInt() { return ToInt(*loader_, Expect(value_, field_, Kind::Integer), field_); }

float AssetFileLoader::Node::AsFloat() { return ToFloat(*loader_, Expect(value_, field_, Kind::Number), field_); }

std::string AssetFileLoader::Node::AsString() {
  const Json* value = Expect(value_, field_, Kind::String);
  return value != nullptr ? value->get<std::string>() : std::string();
}

// Lets a caller report a rule of its own under the member's full path; it fails the whole load,
// and is dropped if an earlier error is already set.
void AssetFileLoader::Node::Fail(std::string_view member, std::string_view message) {
  loader_->Fail(FieldOf(member), message);
}

void AssetFileLoader::Node::Fail(std::string_view message) { loader_->Fail(field_, message); }

}  // namespace Corvane
