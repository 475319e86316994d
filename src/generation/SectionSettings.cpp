/*
 * Turns plain section settings into an object template whose build function assembles the section,
 * its marker child and, on request, its mover.
 */
#include "src/generation/SectionSettings.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "src/generation/LevelSection.h"
#include "src/generation/TransformMover.h"

namespace Corvane {

engine::Template SectionSettings::SectionTemplate(bool withMover) const {
  // The build function captures this copy, not the settings object, so it stays valid after that
  // object is gone and ignores later edits to it.
  const SectionSettings settings = *this;
  return engine::Template("LevelSection", [settings, withMover](engine::GameObject& root) {
    auto& section = root.AddComponent<LevelSection>();
    engine::GameObject& marker = root.world().CreateObject("LowestRowMarker", &root);
    marker.transform().SetLocalPosition(engine::Vector3(settings.lowestRowMarkerPosition));
    section.lowestRowMarker = &marker;
    if (!withMover) return;
    auto& mover = root.AddComponent<TransformMover>();
    mover.direction = settings.moverDirection;
    mover.speed = settings.moverSpeed;
  });
}

}  // namespace Corvane
