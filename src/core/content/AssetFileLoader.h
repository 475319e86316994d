#pragma once
// AssetFileLoader: reads one authored data file (JSON) and hands its values out
// field by field, so that a designer's typo ends up as one clear message instead
// of a crash or a silently wrong value. Every content file of the game is read
// through it (content/generation/*.json, ...); what each file holds is up to its
// reader, which takes values from Root() and builds its assets from them.
//
//   AssetFileLoader file(contentDir / "generation" / "rules.json");
//   AssetFileLoader::Node root = file.Root();
//   for (AssetFileLoader::Node rule : root.Array("traps", {1, 100})) {
//     const int most = rule.Int("maxNumberOfTraps", {0, 6, "half the trap pool"});
//     if (most < rule.Int("minNumberOfTraps", {0, 6})) rule.Fail("maxNumberOfTraps", "below the minimum");
//   }
//   if (!file.Finish()) return;   // nothing half-made: build assets only now
//
// Rules for the files:
//   - Types are strict: an integer field takes a JSON integer (2.0 is refused), a
//     number field any number, a string field a string, and so on. Colours are
//     "#RRGGBB" or "#RRGGBBAA" strings; 2D vectors are {"x": .., "y": ..}.
//   - Numbers that set a size or a count are read with the range they must lie
//     in (Range: inclusive, with why for the message); a value outside is an
//     error that names the range. Numbers read as float must fit a float: 1e39
//     is refused, not turned into infinity (JSON has no NaN or infinity, and the
//     parser refuses numbers beyond a double).
//   - Every field a reader asks for must be there (readers check Has() for the
//     optional ones).
//   - Members that no reader asked for are errors too (a misspelt field would
//     otherwise vanish unnoticed), except those whose name starts with "_":
//     those are comments for the people editing the file.
//
// Limits on the file itself: at most MaxFileBytes (1 MiB; the game's own files
// are a few KiB), nested at most engine::kJsonMaxDepth (64) arrays and objects
// deep (checked before parsing, so that no walk of a value can run out of stack),
// and it must be a regular file: a directory or a FIFO is refused without being
// opened. Messages quote the file's strings and names only as short excerpts.
//
// Errors: the first one wins and later reads give defaults (0, "", white, empty
// arrays), so a reader can simply go on and check Finish() at the end. Messages
// name the file and the field by its path, or the line and column of a syntax
// error:
//   content/generation/rules.json: field "traps[2].maxNumberOfTraps": expected an integer, got string "3"
//   content/generation/biomes.json: invalid JSON at line 7, column 5: ...
//   content/generation/section.json: field "numberOfRows": 65536 is out of range 1..72 (...)
//   content/generation: is a directory, not a file
//   content/generation/section.json: the file cannot be read (No such file or directory)
// Finish() logs the error (engine::log::Error) once and returns false; the caller
// returns the message (Error()) to whoever asked for the load.
//
// Nodes point into the loader: they must not outlive it. Not thread-safe.

#include "engine/math/Vector.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvane {

class AssetFileLoader {
 public:
  class Node;

  /// The largest file read, in bytes.
  static constexpr std::size_t MaxFileBytes = std::size_t{1} << 20;

  /// An inclusive range a value (or a count of elements, or a length in bytes)
  /// must lie in, and why, shown after the range in the message (may be empty):
  ///   {1, 72, "half the ground block pool"}
  template <class T>
  struct Range {
    T min;
    T max;
    std::string_view why = {};
  };

  /// A piece of the file's text for a message: quoted, cut to a short excerpt.
  static std::string Quote(std::string_view text);

  /// Reads and parses the file at path.
  explicit AssetFileLoader(std::filesystem::path path);
  /// Parses text as if it were the file at path (tools and tests); path only
  /// names the file in messages.
  AssetFileLoader(std::filesystem::path path, std::string_view text);
  AssetFileLoader(const AssetFileLoader&) = delete;
  AssetFileLoader& operator=(const AssetFileLoader&) = delete;

  /// The file's path, as given.
  const std::filesystem::path& Path() const { return path_; }
  /// True while no error has been found.
  bool Ok() const { return error_.empty(); }
  /// The first error, with the file's path; empty while Ok().
  const std::string& Error() const { return error_; }

  /// The file's top-level value, which must be an object.
  Node Root();
  /// Records an error on a field path ("traps[2].maxNumberOfTraps"; empty for
  /// the file as a whole). Only the first error is kept.
  void Fail(std::string_view field, std::string_view message);
  /// Ends the load: members that were never read (and are not "_" comments) are
  /// reported, the error if any is logged. Returns Ok(). Call it once, after the
  /// last read.
  bool Finish();

 private:
  friend class Node;
  struct Visited {
    const nlohmann::json* object;
    std::string field;
    std::set<std::string, std::less<>> read;
  };
  void Parse(std::string_view text);
  /// Fails with a message about the file's text at offset (line and column).
  void FailAt(std::string_view text, std::size_t offset, std::string_view message);
  void NoteObject(const nlohmann::json& object, const std::string& field);
  void NoteRead(const nlohmann::json& object, const std::string& field, std::string_view member);

  std::filesystem::path path_;
  nlohmann::json root_;
  std::string error_;
  std::vector<Visited> visited_;                      // objects in the order first seen
  std::map<const nlohmann::json*, std::size_t> visitIndex_;
  bool finished_ = false;
};

/// A value of the file (usually an object) together with its field path. Reads
/// of members record what was read and report wrong types and missing members.
class AssetFileLoader::Node {
 public:
  /// The field path of this value ("biomes[1]"; empty for the root).
  const std::string& Field() const { return field_; }
  /// The path of one of its members ("biomes[1].tint").
  std::string FieldOf(std::string_view member) const;
  /// True when this value is an object that has the member.
  bool Has(std::string_view member) const;

  /// Typed members; a missing or mistyped member is an error and reads as the default.
  int Int(std::string_view member);
  float Float(std::string_view member);
  bool Bool(std::string_view member);
  std::string String(std::string_view member);
  engine::Color Color(std::string_view member);
  engine::Vector2 Vector2(std::string_view member);
  /// The same with a range: a value outside it is an error and reads as the
  /// nearest end of the range. For a Vector2 the range is each coordinate's, for
  /// a String its length in bytes.
  int Int(std::string_view member, Range<int> range);
  float Float(std::string_view member, Range<float> range);
  std::string String(std::string_view member, Range<std::size_t> length);
  engine::Vector2 Vector2(std::string_view member, Range<float> range);
  /// A nested object.
  Node Object(std::string_view member);
  /// The elements of an array member, each with its path ("traps[2]"); with a
  /// range, an array with too few or too many elements is an error and reads
  /// as empty.
  std::vector<Node> Array(std::string_view member);
  std::vector<Node> Array(std::string_view member, Range<std::size_t> count);
  /// A string member that must be one of the names given.
  template <class E>
  E Enum(std::string_view member, std::initializer_list<std::pair<std::string_view, E>> names) {
    return EnumOf(Member(member, Kind::String), FieldOf(member), names);
  }

  /// This value itself (array elements of plain types).
  std::vector<Node> Elements();
  std::vector<Node> Elements(Range<std::size_t> count);
  int AsInt();
  float AsFloat();
  int AsInt(Range<int> range);
  float AsFloat(Range<float> range);
  std::string AsString();
  template <class E>
  E AsEnum(std::initializer_list<std::pair<std::string_view, E>> names) {
    return EnumOf(Expect(value_, field_, Kind::String), field_, names);
  }

  /// Records an error on a member of this value / on this value.
  void Fail(std::string_view member, std::string_view message);
  void Fail(std::string_view message);

 private:
  friend class AssetFileLoader;
  enum class Kind { Integer, Number, Boolean, String, Object, Array };
  Node(AssetFileLoader* loader, const nlohmann::json* value, std::string field);

  /// The member if it exists and has the kind, else nullptr (and an error).
  const nlohmann::json* Member(std::string_view member, Kind kind);
  const nlohmann::json* Expect(const nlohmann::json* value, const std::string& field, Kind kind);
  template <class E>
  E EnumOf(const nlohmann::json* value, const std::string& field,
           std::initializer_list<std::pair<std::string_view, E>> names) {
    if (value == nullptr) return names.begin()->second;
    const auto& text = value->get_ref<const std::string&>();
    for (const auto& [name, enumerator] : names) {
      if (text == name) return enumerator;
    }
    std::string allowed;
    for (const auto& entry : names) allowed += (allowed.empty() ? "\"" : ", \"") + std::string(entry.first) + "\"";
    loader_->Fail(field, Quote(text) + " is not one of " + allowed);
    return names.begin()->second;
  }

  AssetFileLoader* loader_;
  const nlohmann::json* value_;  // nullptr after an error
  std::string field_;
};

}  // namespace Corvane
