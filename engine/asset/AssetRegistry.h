#pragma once
// AssetRegistry: owns every data asset of a run, by unique name. Owned by the
// Engine, which tears it down after the world, so no scene object ever sees an
// asset disappear.
//
//   auto& heat = assets.Create<FloatVariable>("drillHeat", [](FloatVariable& v) {
//     v.SetLimits(0, 100);
//   });
//
// Create runs the authoring function (the asset's authored fields), then the
// asset's OnEnable ("loaded"). Names are unique: creating a second asset with a
// taken name is an authoring fault, logged as an error, and returns the first one
// if it has the asked type.

#include "engine/asset/Asset.h"
#include "engine/log/Log.h"

#include <cassert>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

class AssetRegistry {
 public:
  explicit AssetRegistry(Engine* engine = nullptr) : engine_(engine) {}
  /// Disables every asset (newest first), then frees them.
  ~AssetRegistry();
  AssetRegistry(const AssetRegistry&) = delete;
  AssetRegistry& operator=(const AssetRegistry&) = delete;

  /// The engine this registry belongs to; asserts when there is none.
  Engine& engine() const {
    assert(engine_ != nullptr && "AssetRegistry::engine(): this registry was made without an Engine");
    return *engine_;
  }
  bool HasEngine() const { return engine_ != nullptr; }

  /// Makes a new asset named name, lets author set its fields, then loads it.
  template <class T>
  T& Create(std::string name, const std::function<void(T&)>& author = {}) {
    static_assert(std::is_base_of_v<Asset, T>, "AssetRegistry::Create<T> needs T derived from engine::Asset");
    if (Asset* existing = FindAny(name)) {
      log::Error("An asset named \"{0}\" already exists; asset names must be unique", name);
      if (T* typed = dynamic_cast<T*>(existing)) return *typed;
      name += "#duplicate";
    }
    auto owned = std::make_unique<T>();
    T& asset = *owned;
    asset.SetName(name);
    asset.registry_ = this;
    byName_.emplace(std::move(name), &asset);
    assets_.push_back(std::move(owned));
    if (author) author(asset);
    Enable(asset);
    return asset;
  }

  /// The asset of that name if it has type T, else nullptr.
  template <class T>
  T* Find(std::string_view name) const {
    return dynamic_cast<T*>(FindAny(name));
  }
  /// As Find, but a missing or mistyped asset is logged as an error naming it.
  template <class T>
  T* Require(std::string_view name) const {
    Asset* any = FindAny(name);
    T* typed = dynamic_cast<T*>(any);
    if (any == nullptr) {
      log::Error("Asset \"{0}\" is missing", name);
    } else if (typed == nullptr) {
      log::Error("Asset \"{0}\" has the wrong type", name);
    }
    return typed;
  }
  Asset* FindAny(std::string_view name) const;
  /// Every asset in creation order.
  std::vector<Asset*> All() const;
  std::size_t Count() const { return assets_.size(); }

 private:
  void Enable(Asset& asset);

  Engine* engine_;
  std::vector<std::unique_ptr<Asset>> assets_;
  std::map<std::string, Asset*, std::less<>> byName_;
};

}  // namespace engine
