// Any bytes found in the store file load as a store (possibly empty, the file
// moved aside), never a crash; a store loaded from them saves and reloads.
#include "FuzzTarget.h"

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

DEEPBORE_FUZZ_TARGET(prefs_load) {
  static const std::filesystem::path dir = [] {
    engine::log::SetConsoleEnabled(false);
    auto path = std::filesystem::temp_directory_path() / ("deepbore-fuzz-prefs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ignored)) std::filesystem::remove(entry.path(), ignored);
  const std::filesystem::path file = dir / "prefs.json";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::PreferenceStore store(file);
  const auto keys = store.Keys();
  for (const auto& key : keys) (void)store.GetString(key);
  store.SetInt("fuzz", 1);
  if (!store.Save()) return 0;
  engine::PreferenceStore reloaded(file);
  if (reloaded.GetInt("fuzz") != 1) std::abort();
  return 0;
}
