#pragma once
// The rock behind the tunnel: a "Ground" object with the biome's ground texture
// on the scrolling material, tiled so that it rises exactly as fast as the level
// sections, and its GroundScroller and ScrollSpeedSetter. Shared by the scenes
// that show a mission area (the level generation review, the mission sandbox).

#include "engine/object/World.h"

namespace Corvane {
struct GenerationContent;
class GroundScroller;
}  // namespace Corvane

namespace Corvane::Data {
class BiomeConfig;
}

namespace Corvane::Content {

/// Adds "Ground" centred at (0, centerY), 6 units wide and 20 tall, behind
/// everything; returns its scroller (enabled, as authored).
GroundScroller& AddMissionGround(engine::World& world, const GenerationContent& content,
                                 const Data::BiomeConfig& biome, float centerY);

}  // namespace Corvane::Content
