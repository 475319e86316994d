#pragma once
// Asset: a data asset (event channel, shared value, runtime record, rule or
// configuration). Assets are made from authored content when the game starts and
// live for the whole run, across scene loads; the AssetRegistry owns them and
// outlives every scene object. Components may therefore keep plain pointers to
// assets (they are never destroyed under them); Weak<T> works as well.

#include "engine/object/Object.h"

namespace engine {

class AssetRegistry;

class Asset : public Object {
 public:
  Asset() = default;
  ~Asset() override = default;

  /// The registry that owns this asset; asserts when made outside a registry.
  AssetRegistry& registry() const;

 protected:
  /// Runs once when the asset is loaded, after its authored fields are set.
  virtual void OnEnable() {}
  /// Runs once when the registry is torn down.
  virtual void OnDisable() {}

 private:
  friend class AssetRegistry;
  AssetRegistry* registry_ = nullptr;
  bool enabled_ = false;
};

}  // namespace engine
