/*
 * Keeps the lookup and lifetime side of the registry: assets_ owns the objects in creation order,
 * while byName_ holds plain pointers into it.
 */
#include "engine/asset/AssetRegistry.h"

namespace engine {

AssetRegistry& Asset::registry() const {
  assert(registry_ != nullptr && "Asset::registry(): make assets with AssetRegistry::Create");
  return *registry_;
}

AssetRegistry::~AssetRegistry() {
  // Nothing is freed until this loop ends, so an OnDisable can still look up other assets,
  // including ones already disabled.
  for (auto it = assets_.rbegin(); it != assets_.rend(); ++it) {
    Asset& asset = **it;
    if (asset.enabled_) {
      asset.enabled_ = false;
      asset.OnDisable();
    }
  }
  byName_.clear();
  assets_.clear();
}

void AssetRegistry::Enable(Asset& asset) {
  if (asset.enabled_) return;
  asset.enabled_ = true;
  asset.OnEnable();
}

Asset* AssetRegistry::FindAny(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

std::vector<Asset*> AssetRegistry::All() const {
  std::vector<Asset*> all;
  all.reserve(assets_.size());
  for (const auto& asset : assets_) all.push_back(asset.get());
  return all;
}

}  // namespace engine
