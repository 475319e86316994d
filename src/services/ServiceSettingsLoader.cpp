/*
 * Turns a settings file, or the same content as text, into a ServiceSettings or an error. The two
 * entry points differ only in how they build the AssetFileLoader; both then go through Read, so
 * they obey the same rules.
 */
#include "src/services/ServiceSettingsLoader.h"

#include "src/core/content/AssetFileLoader.h"

#include <string>
#include <utility>

namespace Corvane {
namespace {

using Result = engine::JsonResult<ServiceSettings>;

Result Read(AssetFileLoader& file) {
  AssetFileLoader::Node root = file.Root();
  const AssetFileLoader::Range<std::size_t> length{1, ServiceSettingsLoader::MaxLength};
  ServiceSettings settings;
  settings.advertAppId = root.String("advertAppId", length);
  settings.rewardedAdUnitId = root.String("rewardedAdUnitId", length);
  settings.databaseUrl = root.String("databaseUrl", length);
  settings.overheatCause = root.String("overheatCause", length);
  settings.trapCause = root.String("trapCause", length);
  // Compared only when the reads succeeded, so a bad field is not also reported as a clash.
  if (file.Ok() && settings.overheatCause == settings.trapCause) {
    root.Fail("trapCause", "must differ from overheatCause (the two deaths are told apart by it)");
  }
  // Comes after the comparison so that a clash also ends as a Failure.
  if (!file.Finish()) return Result::Failure(file.Error());
  return Result::Success(std::move(settings));
}

}  // namespace

Result ServiceSettingsLoader::Load(const std::filesystem::path& file) {
  AssetFileLoader loader(file);
  return Read(loader);
}

Result ServiceSettingsLoader::LoadText(const std::filesystem::path& path, std::string_view text) {
  AssetFileLoader loader(path, text);
  return Read(loader);
}

}  // namespace Corvane
