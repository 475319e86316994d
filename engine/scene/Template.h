#pragma once
// Template: a named recipe that builds an object tree, the engine's stand-in for
// an authored object template. Components hold Templates in their fields and
// instantiate them with World::Instantiate. A Template is a cheap value to copy;
// its build function is shared.
//
// The build function receives the new root object (already named after the
// template and set to the template's active flag) and adds components and
// children to it. While it runs no lifecycle hook is called: Awake and OnEnable
// run for the whole tree once Instantiate has placed it, and only if the template
// is active (an inactive template's clone waits for its first activation).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

class Template {
 public:
  using Build = std::function<void(GameObject& root)>;

  Template() = default;
  Template(std::string name, Build build, bool active = true)
      : name_(std::move(name)), build_(std::make_shared<const Build>(std::move(build))), active_(active) {}

  const std::string& Name() const { return name_; }
  /// Whether clones start active.
  bool IsActive() const { return active_; }
  /// False for a default-constructed (unset) template.
  explicit operator bool() const { return build_ != nullptr; }
  /// Runs the build function on root (used by World::Instantiate).
  void BuildInto(GameObject& root) const {
    if (build_ && *build_) (*build_)(root);
  }

 private:
  std::string name_;
  std::shared_ptr<const Build> build_;
  bool active_ = true;
};

/// Templates by name, for content that refers to templates by name (tools,
/// data files). Owned by the Engine.
class TemplateRegistry {
 public:
  /// Adds or replaces a template under its name.
  void Register(Template t) { templates_[t.Name()] = std::move(t); }
  /// The template of that name, or nullptr.
  const Template* Find(std::string_view name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, Template, std::less<>> templates_;
};

}  // namespace engine
