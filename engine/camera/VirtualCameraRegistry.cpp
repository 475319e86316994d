/*
 * Keeps the lists of enabled cameras and brains free of duplicates and in order of registration,
 * and creates the engine's service on the first call of Of.
 */
#include "engine/camera/VirtualCameraRegistry.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <class T>
void RemoveFrom(std::vector<T*>& list, T& item) {
  // Keeps the order of the remaining entries, on which Brain() relies when it takes the front one;
  // an item that isn't listed leaves the list as it was.
  list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

}  // namespace

VirtualCameraRegistry& VirtualCameraRegistry::Of(Engine& engine) {
  if (VirtualCameraRegistry* registry = engine.FindService<VirtualCameraRegistry>()) return *registry;
  return engine.AddService<VirtualCameraRegistry>();
}

VirtualCameraRegistry* VirtualCameraRegistry::Find(const Engine& engine) {
  return engine.FindService<VirtualCameraRegistry>();
}

void VirtualCameraRegistry::Register(VirtualCamera& camera) { AddOnce(cameras_, camera); }
void VirtualCameraRegistry::Unregister(VirtualCamera& camera) { RemoveFrom(cameras_, camera); }
void VirtualCameraRegistry::Register(CameraBrain& brain) { AddOnce(brains_, brain); }
void VirtualCameraRegistry::Unregister(CameraBrain& brain) { RemoveFrom(brains_, brain); }

}  // namespace engine
