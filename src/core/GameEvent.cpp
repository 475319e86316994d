#include "src/core/GameEvent.h"

#include "engine/log/Trace.h"
#include "src/core/GameEventListener.h"

#include <algorithm>
#include <array>

namespace Corvane::Events {

void GameEvent::Raise() {
  if (engine::trace::Enabled()) engine::trace::Event(Name());
  const std::size_t count = EventListeners.size();
  if (count == 0) return;

  // Walk a snapshot of the list as it is now; most raises have a handful of
  // listeners, which fit on the stack.
  constexpr std::size_t kInline = 16;
  std::array<engine::Weak<GameEventListener>, kInline> inlineSnapshot;
  std::vector<engine::Weak<GameEventListener>> heapSnapshot;
  engine::Weak<GameEventListener>* snapshot = inlineSnapshot.data();
  if (count > kInline) {
    heapSnapshot = EventListeners;
    snapshot = heapSnapshot.data();
  } else {
    std::copy(EventListeners.begin(), EventListeners.end(), inlineSnapshot.begin());
  }
  const std::uint64_t changesAtStart = changes_;

  for (std::size_t i = count; i-- > 0;) {
    GameEventListener* listener = snapshot[i].Get();
    if (listener == nullptr) continue;
    // Marked for destruction (itself or its object) by an earlier listener, by its
    // own response or before the raise: it answers nothing, although it stays
    // registered until its OnDisable at the end-of-frame flush.
    if (listener->IsBeingDestroyed()) continue;
    // Only when the list changed during this raise can a listener have left it.
    if (changes_ != changesAtStart && !IsRegistered(*listener)) continue;
    listener->OnEventRaised(*this);
  }
}

void GameEvent::RegisterListener(GameEventListener& listener) {
  if (IsRegistered(listener)) return;
  EventListeners.emplace_back(&listener);
  ++changes_;
}

void GameEvent::UnregisterListener(GameEventListener& listener) {
  const engine::ObjectId id = listener.Id();
  auto it = std::find_if(EventListeners.begin(), EventListeners.end(),
                         [&](const engine::Weak<GameEventListener>& entry) { return entry.Id() == id; });
  if (it == EventListeners.end()) return;
  EventListeners.erase(it);
  ++changes_;
}

bool GameEvent::IsRegistered(const GameEventListener& listener) const {
  const engine::ObjectId id = listener.Id();
  return std::any_of(EventListeners.begin(), EventListeners.end(),
                     [&](const engine::Weak<GameEventListener>& entry) { return entry.Id() == id; });
}

}  // namespace Corvane::Events
