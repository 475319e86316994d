/*
 * Turns a JSON text into a ServicesConfig or into one message that names the file and what is
 * wrong. The checks run from the text inwards: size, nesting depth, syntax, repeated keys, the
 * root's type, then the members. The member checks are a tree of small reader functions built per
 * call; its leaves write straight into a local config that starts with the default values, so an
 * absent member keeps its default. The first refusal ends the walk, and the half-filled config is
 * dropped with it. Reading from disk only adds the file access in front of the same parse.
 */
#include "engine/services/ServicesConfig.h"

#include "engine/file/ContentFile.h"
#include "engine/file/SmallFile.h"
#include "engine/json/JsonDuplicateKeys.h"
#include "engine/json/JsonLimits.h"
#include "engine/log/Excerpt.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <system_error>
#include <utility>

namespace engine {

// The views point at string literals, so they stay valid for the whole run. These spellings are
// also the ones a services file must use, since DependencyNames builds its table from them;
// changing one changes the file format.
std::string_view DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value that is no enumerator. With no default case in the switch, a compiler
  // can warn when a new enumerator is left out.
  return "UnavailableOther";
}

namespace {

using Json = nlohmann::json;
using Result = JsonResult<ServicesConfig>;

/// The largest file read (a real one is a few hundred bytes).
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{1} << 20;
/// The longest sign-in refusal reason (it is logged as it is).
constexpr std::size_t kMaxReasonBytes = 200;

// The statuses a file can select, in the order an error message lists them. A new enumerator must
// be added here as well as in the switch above, or its name is refused.
constexpr std::array kDependencyStatuses = {
    DependencyStatus::Available,           DependencyStatus::UnavailableDisabled,
    DependencyStatus::UnavailableInvalid,  DependencyStatus::UnavailableMissing,
    DependencyStatus::UnavailablePermission, DependencyStatus::UnavailableUpdateRequired,
    DependencyStatus::UnavailableOther};

// Shortest text that reads back as the same double, so 60.0 gives "60" and 0.5 gives "0.5". That
// form needs at most 24 characters, so 32 are enough; to_chars writes no terminator, hence the
// explicit end.
std::string NumberText(double value) {
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, written.ptr);
}

// Strings are quoted through Excerpt, because their content comes from the file and goes into an
// error message.
std::string Described(const Json& value) {
  if (value.is_string()) return "string \"" + Excerpt(value.get_ref<const std::string&>()) + "\"";
  return json_detail::Describe(value);
}

/// Reads one member's value; false with a message (without the field) when refused.
using MemberReader = std::function<bool(const Json& value, const std::string& field, std::string& error)>;

// The name is only a view, so it must come from something that outlives the reader, such as a
// literal.
struct Member {
  std::string_view name;
  MemberReader read;
};

std::string FieldError(const std::string& field, std::string_view message) {
  return "field \"" + field + "\": " + std::string(message);
}

// The result is false in every case, so a reader can set the error and refuse in a single return
// statement.
bool Mismatch(std::string_view expected, const Json& got, const std::string& field, std::string& error) {
  error = FieldError(field, "expected " + std::string(expected) + ", got " + Described(got));
  return false;
}

/// An object whose members are all optional and all known: each is read by the
/// reader of its name, any other name is refused.
MemberReader Object(std::initializer_list<Member> list) {
  // The list is copied into a vector because an initializer list's array is gone by the time the
  // reader runs.
  return [members = std::vector<Member>(list)](const Json& value, const std::string& field, std::string& error) {
    if (!value.is_object()) return Mismatch("an object", value, field, error);
    // The library's default object iterates in key order, not file order: with faults in both
    // "signIn" and "advert", the one in "advert" is reported.
    for (const auto& item : value.items()) {
      const std::string& name = item.key();
      // The root passes an empty field, so its members get no leading dot; one level down "advert"
      // and "loads" make "advert.loads".
      const std::string path = field.empty() ? name : field + "." + name;
      const auto known = std::find_if(members.begin(), members.end(),
                                      [&name](const Member& m) { return m.name == name; });
      if (known == members.end()) {
        // An unknown name can be any text, so it is shortened here; the raw path goes on only
        // after a name has matched.
        error = FieldError(field.empty() ? Excerpt(name) : field + "." + Excerpt(name), "unknown field");
        return false;
      }
      if (!known->read(item.value(), path, error)) return false;
    }
    return true;
  };
}

MemberReader Bool(bool& out) {
  return [&out](const Json& value, const std::string& field, std::string& error) {
    if (!value.is_boolean()) return Mismatch("true or false", value, field, error);
    out = value.get<bool>();
    return true;
  };
}

// Both bounds are accepted. The target is written only after the range check; it is held by
// reference and must outlive the reader.
MemberReader Seconds(double& out, double min, double max) {
  return [&out, min, max](const Json& value, const std::string& field, std::string& error) {
    if (!value.is_number()) return Mismatch("a number of seconds", value, field, error);
    const double read = value.get<double>();
    if (!(read >= min && read <= max)) {
      error = FieldError(field, value.dump() + " is out of range " + NumberText(min) + ".." + NumberText(max));
      return false;
    }
    out = read;
    return true;
  };
}

// The limit counts bytes, not characters, so accented letters use it up faster. With a limit of
// 200, a text of 200 bytes passes and one of 201 is refused.
MemberReader Text(std::string& out, std::size_t maxBytes) {
  return [&out, maxBytes](const Json& value, const std::string& field, std::string& error) {
    if (!value.is_string()) return Mismatch("a string", value, field, error);
    const auto& text = value.get_ref<const std::string&>();
    if (text.size() > maxBytes) {
      error = FieldError(field, "is " + std::to_string(text.size()) + " bytes long, more than " +
                                    std::to_string(maxBytes));
      return false;
    }
    out = text;
    return true;
  };
}

/// A string that must be one of the names given.
template <class E>
MemberReader Named(E& out, std::vector<std::pair<std::string_view, E>> names) {
  return [&out, names = std::move(names)](const Json& value, const std::string& field, std::string& error) {
    if (!value.is_string()) return Mismatch("a string", value, field, error);
    const auto& text = value.get_ref<const std::string&>();
    std::string allowed;
    // The comparison is exact, so "Done" does not match "done". The list of allowed names grows
    // with each miss and is therefore complete when the loop ends without a match.
    for (const auto& [name, enumerator] : names) {
      if (text == name) {
        out = enumerator;
        return true;
      }
      allowed += (allowed.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    }
    error = FieldError(field, "\"" + Excerpt(text) + "\" is not one of " + allowed);
    return false;
  };
}

std::vector<std::pair<std::string_view, DependencyStatus>> DependencyNames() {
  std::vector<std::pair<std::string_view, DependencyStatus>> names;
  for (const DependencyStatus status : kDependencyStatuses) names.emplace_back(DependencyStatusName(status), status);
  return names;
}

/// The line and column (1-based) of a byte offset of text.
std::string Position(std::string_view text, std::size_t offset) {
  const std::size_t end = std::min(offset, text.size());
  const std::size_t lineStart = text.substr(0, end).rfind('\n');
  const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n');
  const std::size_t column = end - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string Prefixed(std::string_view fileName, std::string_view message) {
  return std::string(fileName) + ": " + std::string(message);
}

}  // namespace

Result ParseServicesConfig(std::string_view text, std::string_view fileName) {
  // Checked here too, as a caller can pass text that never went through ReadServicesConfig.
  if (text.size() > kMaxFileBytes) {
    return Result::Failure(Prefixed(fileName, "is " + std::to_string(text.size()) + " bytes, more than 1 MiB"));
  }
  // Comes before the parse, so a text nested too deeply is refused before a tree is built from it.
  if (const auto tooDeep = FindJsonNestingBeyond(text)) {
    return Result::Failure(Prefixed(fileName, "invalid JSON at " + Position(text, *tooDeep) + ": " + JsonNestingFault()));
  }
  Json root;
  try {
    root = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& error) {
    return Result::Failure(Prefixed(fileName, ContentJsonFault(text, error.byte, error.what())));
  } catch (const Json::exception& error) {
    return Result::Failure(Prefixed(fileName, ContentJsonFault(text, 0, error.what())));
  }
  // The parsed tree keeps one value per key and no trace of a repeat, so the text itself is
  // searched.
  if (const auto duplicate = FindDuplicateJsonKey(text)) {
    return Result::Failure(Prefixed(fileName, "at " + Position(text, duplicate->offset) + ": " +
                                                  DuplicateJsonKeyFault(*duplicate)));
  }
  if (!root.is_object()) {
    return Result::Failure(Prefixed(fileName, "expected a JSON object, got " + Described(root)));
  }

  ServicesConfig config;
  ServicesConfig::Advert& advert = config.advert;
  ServicesConfig::SignIn& signIn = config.signIn;
  using Outcome = SignInResult::Outcome;
  // The whole file format in one table: names, types and limits. The readers hold references into
  // config, so they must not be used after it has moved or gone. A new setting needs its entry
  // here, or files that use it are refused as having an unknown field.
  const MemberReader read = Object({
      {"advert", Object({{"loads", Bool(advert.loads)},
                         {"loadDelaySeconds", Seconds(advert.loadDelaySeconds, 0.0, 60.0)},
                         {"opens", Bool(advert.opens)},
                         {"countdownSeconds", Seconds(advert.countdownSeconds, 0.5, 60.0)},
                         {"openTimeoutSeconds", Seconds(advert.openTimeoutSeconds, 1.0, 600.0)}})},
      {"analytics", Object({{"dependencies", Named(config.dependencies, DependencyNames())}})},
      {"signIn", Object({{"succeeds", Bool(signIn.succeeds)},
                         {"reason", Text(signIn.reason, kMaxReasonBytes)},
                         {"serverAuthCode", Bool(signIn.serverAuthCode)}})},
      {"cloudSignIn",
       Named(config.cloudSignIn, {{"done", Outcome::Done}, {"cancelled", Outcome::Cancelled}, {"failed", Outcome::Failed}})},
      {"database", Object({{"writeFails", Bool(config.databaseWriteFails)}})},
      {"social", Object({{"initFails", Bool(config.socialInitFails)},
                         {"alreadyInitialized", Bool(config.socialAlreadyInitialized)}})},
  });
  std::string error;
  // The empty field marks the root. An empty object passes and yields the defaults.
  if (!read(root, {}, error)) return Result::Failure(Prefixed(fileName, error));
  return Result::Success(std::move(config));
}

Result ReadServicesConfig(const std::filesystem::path& file) {
  const std::string name = file.string();
  std::string text;
  // A result here means the read was refused. The oversize case is worded like the parser's own
  // check, so both routes give the same message.
  if (const auto refused = ReadSmallFile(file, static_cast<std::size_t>(kMaxFileBytes), text)) {
    if (refused->reason == SmallFileRefusal::Reason::TooLarge) {
      return Result::Failure(Prefixed(name, "is " + std::to_string(refused->size) + " bytes, more than 1 MiB"));
    }
    return Result::Failure(Prefixed(name, refused->Words("a services file")));
  }
  return ParseServicesConfig(text, name);
}

}  // namespace engine
