#pragma once
// Scene: a named group of top-level objects, loaded and unloaded as a whole by the
// SceneManager. Each GameObject belongs to the scene of its root. The
// SceneManager owns Scene records; a record lives until its scene is unloaded.

#include <string>

namespace engine {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  /// True once the scene's objects are built and its load has completed.
  bool IsLoaded() const { return loaded_; }

 private:
  friend class SceneManager;
  std::string name_;
  bool loaded_ = false;
  bool unloading_ = false;
};

}  // namespace engine
