/*
 * Forwards a component's requests to its game object and, through that, to the world, which is
 * handed the component to know whose timers and routines are meant. Nearly all of it needs
 * gameObject_ to be set.
 */
#include "engine/object/Component.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }
Engine& Component::engine() const { return gameObject_->world().engine(); }
const Time& Component::time() const { return gameObject_->world().time(); }

void Component::SetEnabled(bool enabled) { gameObject_->world().SetComponentEnabled(*this, enabled); }

bool Component::IsBeingDestroyed() const {
  // Tolerates a null gameObject_, so it can be asked before the component is attached.
  return pendingDestroy_ || (gameObject_ != nullptr && gameObject_->IsBeingDestroyed());
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !pendingDestroy_ && gameObject_->ActiveInHierarchy();
}

void Component::Invoke(std::function<void()> fn, float delaySeconds) {
  world().Invoke(*this, std::move(fn), delaySeconds);
}

// Reached only when a class does not override the hook, or calls the base version; it reports to
// the world that this component has no Update.
void Component::Update() { world().NoteMissingHook(*this, World::kNoUpdate); }
void Component::LateUpdate() { world().NoteMissingHook(*this, World::kNoLateUpdate); }

void Component::CancelInvoke() { world().CancelInvokes(*this); }
bool Component::IsInvoking() const { return world().HasInvokes(*this); }

RoutineId Component::StartRoutine(Routine routine) { return world().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { world().StopRoutine(id); }
void Component::StopAllRoutines() { world().StopRoutines(*this); }

}  // namespace engine
