#include "src/generation/LevelSectionManager.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "src/core/GameEvent.h"
#include "src/core/Records.h"
#include "src/generation/LevelSection.h"

#include <algorithm>

namespace Corvane {

void LevelSectionManager::Awake() {
  // At most two sections are in play (three for a moment while one is added).
  activeSections.reserve(4);
}

void LevelSectionManager::Update() {
  if (activeSections.empty()) {
    onGenerateNewLevelSection->Raise();
    return;
  }
  const LevelSection* oldest = activeSections.front().Get();
  if (oldest == nullptr || !oldest->IsVisible()) {
    RemoveSection();
    return;
  }
  if (activeSections.size() == 1 && oldest->YCoordinate() >= NewSectionYThreshold) onGenerateNewLevelSection->Raise();
}

void LevelSectionManager::AddNewSection() {
  const engine::Weak<LevelSection> section = newLevelSection->LevelSection();
  if (section.IsNull()) return;
  if (std::find(activeSections.begin(), activeSections.end(), section) != activeSections.end()) return;
  activeSections.push_back(section);
}

void LevelSectionManager::RemoveSection() {
  if (activeSections.empty()) return;
  const engine::Weak<LevelSection> handle = activeSections.front();
  activeSections.erase(activeSections.begin());
  LevelSection* section = handle.Get();
  if (section == nullptr) return;
  engine::GameObject& object = section->gameObject();
  // A child's OnDisable may move things around; walk a snapshot of the children
  // (a child's hook could remove a section too: the snapshot is swapped out meanwhile).
  std::vector<engine::Weak<engine::GameObject>> children;
  children.swap(children_);
  children.clear();
  for (std::size_t i = 0; i < object.ChildCount(); ++i) children.emplace_back(object.GetChild(i));
  for (const auto& child : children) {
    if (engine::GameObject* c = child.Get()) c->SetActive(false);
  }
  children.clear();
  children_.swap(children);
  world().Destroy(&object, SectionDestroyDelay);
}

void LevelSectionManager::Enable() { SetEnabled(true); }

void LevelSectionManager::Disable() {
  while (!activeSections.empty()) RemoveSection();
  SetEnabled(false);
}

}  // namespace Corvane
