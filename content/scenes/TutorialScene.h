#pragma once
// "TutorialScene": a few short pages over the hangar, loaded on the first run
// (and again after a reset) by the start-up: choosing a drill, upgrading,
// launching and steering, what heat, mines, minerals and zones do, and the
// bounty. "TutorialNextButton" (or Return / Space) turns the page;
// "TutorialCloseButton" (or Escape) dismisses the tutorial, which hides it for
// the rest of the run. Its first frame writes "TutorialShowed" (saved with the
// next save of the store), so later starts skip it until a reset.

#include "engine/core/Engine.h"

namespace Corvane::Content {

inline constexpr const char* kTutorialSceneName = "TutorialScene";

void RegisterTutorialScene(engine::Engine& engine);

}  // namespace Corvane::Content
