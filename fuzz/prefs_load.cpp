// Any bytes found in the store file, with a good backup beside it, load without a
// crash, and the store loaded is one of the two: the file's own contents when
// they are a valid store (both files then left as they were), else exactly the
// backup's (the file kept aside byte for byte, the backup put back in its place),
// never an empty store. Whatever was loaded saves and reloads value for value.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "engine/prefs/PreferenceStore.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBackup =
    R"({"format": "deepbore-prefs", "version": 1, "values": {"Currency": {"int": 1200}, )"
    R"("Name": {"string": "backup"}, "Volume": {"float": 0.5}}})";

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A key's type and value as one string, exact to the float's bits.
std::string ValueOf(const engine::PreferenceStore& store, const std::string& key) {
  if (store.GetInt(key, 1) == store.GetInt(key, 2)) {
    return "int " + std::to_string(store.GetInt(key));
  }
  const float number = store.GetFloat(key, std::numeric_limits<float>::quiet_NaN());
  if (!std::isnan(number)) return "float " + std::to_string(std::bit_cast<std::uint32_t>(number));
  return "string " + store.GetString(key);
}

bool SameValues(const engine::PreferenceStore& a, const engine::PreferenceStore& b) {
  if (a.Keys() != b.Keys()) return false;
  for (const std::string& key : a.Keys()) {
    if (ValueOf(a, key) != ValueOf(b, key)) return false;
  }
  return true;
}

bool IsTheBackup(const engine::PreferenceStore& store) {
  return store.Keys() == std::vector<std::string>{"Currency", "Name", "Volume"} &&
         store.GetInt("Currency") == 1200 && store.GetString("Name") == "backup" &&
         store.GetFloat("Volume") == 0.5f;
}

std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

std::string StoreOf(const std::string& entries) {
  return R"({"format": "deepbore-prefs", "version": 1, "values": {)" + entries + "}}";
}

std::string WideEntries(int keys) {
  std::string entries;
  for (int i = 0; i < keys; ++i) {
    if (i > 0) entries += ",\n";
    entries += "\"Key" + std::to_string(i) + "\": ";
    switch (i % 3) {
      case 0: entries += "{\"int\": " + std::to_string(i * 7919 - 20000000) + "}"; break;
      case 1: entries += "{\"float\": " + std::to_string(i) + ".25e-3}"; break;
      default:
        entries += "{\"string\": \"" + std::string(60, static_cast<char>('a' + i % 26)) + "\"}";
    }
  }
  return entries;
}

}  // namespace

DEEPBORE_FUZZ_SEEDS(prefs_load) {
  std::string wideArray = "[0";
  for (int i = 0; i < 20000; ++i) wideArray += ",1";
  wideArray += "]";
  return {
      // Nested far beyond the store's limit, in an entry's value and at the top.
      StoreOf(R"("Currency": {"int": )" + Nested(100000) + "}"),
      Nested(100000),
      // Right at the limit, in a member the game does not know.
      R"({"format": "deepbore-prefs", "version": 1, "values": {}, "extra": )" +
          Nested(engine::PreferenceStore::kMaxNesting - 1) + "}",
      // Thousands of keys (about 300 KB): valid, and spoilt by one last entry.
      StoreOf(WideEntries(6000)),
      StoreOf(WideEntries(6000) + R"(, "Last": {"int": )" + wideArray + "}"),
      StoreOf(R"("Name": {"string": ")" + std::string(200000, 'n') + "\"}"),
  };
}

DEEPBORE_FUZZ_TARGET(prefs_load) {
  static const fuzz::ScratchDirectory scratch("prefs");
  const fs::path& dir = scratch.Path();
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(dir, ignored)) fs::remove(entry.path(), ignored);
  const std::string_view input = fuzz::Text(data, size);
  const fs::path file = scratch.Write("prefs.json", input);
  const fs::path backup = scratch.Write("prefs.json.bak", kBackup);

  engine::PreferenceStore store(file);
  std::vector<fs::path> aside;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().starts_with("prefs.json.corrupt-")) {
      aside.push_back(entry.path());
    }
  }
  if (aside.empty()) {
    fuzz::Require(ReadBytes(file) == input);
  } else {
    fuzz::Require(aside.size() == 1 && ReadBytes(aside[0]) == input);
    fuzz::Require(IsTheBackup(store));
    fuzz::Require(ReadBytes(file) == kBackup);
  }
  fuzz::Require(ReadBytes(backup) == kBackup);

  store.SetInt("fuzz", 1);
  if (!store.Save()) return 0;
  const engine::PreferenceStore reloaded(file);
  fuzz::Require(SameValues(store, reloaded));
  return 0;
}
