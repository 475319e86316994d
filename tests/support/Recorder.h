#pragma once
// Test helpers: a component that writes every lifecycle hook it receives into a
// shared journal, so tests can compare the order of calls with a table.

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
 public:
  Recorder() = default;
  Recorder(Journal* j, std::string l) : journal(j), label(std::move(l)) {}

  Journal* journal = nullptr;
  std::string label;
  /// Optional extra work inside Update (destroy, spawn, ...).
  std::function<void(Recorder&)> onUpdate;

  void Note(const std::string& what) {
    if (journal != nullptr) journal->push_back(label + ":" + what);
  }

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
  void OnApplicationQuit() override { Note("Quit"); }
};

/// Adds a Recorder labelled label that writes into journal.
inline Recorder& AddRecorder(engine::GameObject& object, Journal& journal, std::string label) {
  // Through the constructor, so an Awake that runs inside AddComponent is noted.
  return object.AddComponent<Recorder>(&journal, std::move(label));
}

/// Returns the journal's lines and empties it.
inline Journal Take(Journal& journal) {
  Journal taken = std::move(journal);
  journal.clear();
  return taken;
}

}  // namespace testing_support
