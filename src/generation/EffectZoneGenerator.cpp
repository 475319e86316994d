/*
 * Scatters rectangular heat or slow zones over the section being generated by trial and error:
 * draw a size, try random centres, test the spacing, place a pooled object. Zones placed earlier
 * are known here only through their colliders, which the physics queries look for. The phase ends
 * by publishing the section, or by the bare event when no rules are in force.
 */
#include "src/generation/EffectZoneGenerator.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "src/core/GameEvent.h"
#include "src/core/IntVariable.h"
#include "src/core/ObjectPool.h"
#include "src/core/Records.h"
#include "src/generation/EffectZoneGenerationRules.h"
#include "src/generation/LevelSection.h"

#include <cmath>

namespace Corvane {

void EffectZoneGenerator::Generate() {
  const Data::EffectZoneGenerationRules* rules = currentGenerationRules->EffectZoneRules();
  if (rules == nullptr) {
    // Raised directly, because Set, which otherwise announces the phase, is skipped here.
    newLevelSection->onEffectZonesGenerated->Raise();
    return;
  }
  LevelSection* underGeneration = SectionUnderGeneration();
  if (underGeneration == nullptr) return;
  LevelSection& section = *underGeneration;
  const engine::Vector3 origin = section.transform().Position();
  const int columns = numberOfColumns->Value();
  const int rows = numberOfRows->Value();
  engine::Random& random = engine().random();

  // The upper end of Range is exclusive, hence the + 1: limits 1 and 3 give 1, 2 or 3.
  const int count = random.Range(rules->MinNumberOfZones(), rules->MaxNumberOfZones() + 1);
  Data::ObjectPool* pool = rules->ZoneType() == EffectZoneType::Slow ? slowZonePool : heatZonePool;
  for (int zone = 0; zone < count; ++zone) {
    const int w = random.Range(rules->MinWidth(), rules->MaxWidth() + 1);
    const int h = random.Range(rules->MinHeight(), rules->MaxHeight() + 1);
    for (int attempt = 0; attempt < numberOfAttempts; ++attempt) {
      // With w = 3 and 7 columns, x is 1 to 5, so the zone's edges stay between -0.5 and 6.5, the
      // outer edges of cells centred on whole numbers.
      const int x = random.Range(w / 2, columns - w / 2);
      const int y = random.Range(h / 2, rows - h / 2);
      const engine::Vector2 q{origin.x + static_cast<float>(x), origin.y - static_cast<float>(y)};
      if (CheckIfOtherZonesAreWithinRestrictedRange(q, rules->MinDistanceBetweenZones(), static_cast<float>(w),
                                                    static_cast<float>(h)))
        continue;
      if (engine::GameObject* object = pool->Get()) {
        object->transform().SetLocalScale({static_cast<float>(w), static_cast<float>(h), 1.0f});
        PlaceInSection(*object, section, {q.x, q.y, 0.0f});
      }
      break;  // placed, or the pool is exhausted: on with the next zone
    }
  }
  newLevelSection->Set(&section, GenerationPhase::EffectZones);
}

bool EffectZoneGenerator::CheckIfOtherZonesAreWithinRestrictedRange(engine::Vector2 targetPosition,
                                                                    int mindDistanceToOtherZones, float width,
                                                                    float height) {
  engine::Physics2D* physics = Physics();
  // Without physics no neighbour can be found, so each candidate is accepted.
  if (physics == nullptr) return false;
  const float x = targetPosition.x;
  const float y = targetPosition.y;
  const float a = height / 2.0f;
  const float e = width / 2.0f;
  const float m = static_cast<float>(mindDistanceToOtherZones) / 2.0f;
  const auto found = [&](engine::Vector2 center, engine::Vector2 size) {
    // Only whether something was hit matters, so one buffer slot is enough.
    return physics->OverlapBox(center, size, 0.0f, effectZoneLayerMask, hitColliders) > 0;
  };
  // For y = -9.3 and height 3 the distance to MaxY is 1.5, equal to a, so this side is skipped.
  if (!engine::Approximately(std::fabs(MaxY - y), a) && found({x, y + m + a}, {width + 2.0f, height - 0.01f}))
    return true;
  if (!engine::Approximately(std::fabs(y - MinY), a) && found({x, y - (m + a)}, {width + 2.0f, height - 0.01f}))
    return true;
  if (!engine::Approximately(std::fabs(MaxX - x), e) && found({x + e + m, y}, {width - 0.01f, height + 2.0f}))
    return true;
  if (!engine::Approximately(std::fabs(x - MinX), e) && found({x - (e + m), y}, {width - 0.01f, height + 2.0f}))
    return true;
  return false;
}

}  // namespace Corvane
