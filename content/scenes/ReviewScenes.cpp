/*
 * Registers two scenes for looking things over by eye. One lays out the sprite library's contents
 * in a labelled grid, playing animations in place, and moves the camera when the grid is taller
 * than the view. The other moves a probe among fixed colliders and recolours blocks and a ray from
 * live overlap and ray-cast results. Both builders share the camera helper, and the playground
 * builds its shapes from two one-unit white sprites, so an object's scale is its size in world
 * units.
 */
#include "content/scenes/ReviewScenes.h"

#include "content/art/SpriteLibrary.h"
#include "content/scenes/WorldLabels.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <set>

namespace Corvane::Content {
namespace {

constexpr engine::Color kSheetBackground{0.16f, 0.17f, 0.2f, 1.0f};

engine::GameObject& MakeCamera(engine::World& world, float orthographicSize, engine::Vector3 position,
                               engine::Color background) {
  engine::GameObject& object = world.CreateObject("Main Camera");
  object.SetTag("MainSceneCamera");
  object.transform().SetPosition(position);
  auto& camera = object.AddComponent<engine::Camera>();
  camera.orthographicSize = orthographicSize;
  camera.backgroundColor = background;
  return object;
}

/// A plain white square sprite, tinted by renderers (outlines, rays, boxes).
engine::SpritePtr WhiteSquare() {
  // Made on the first call and then shared by later ones; 4 pixels at 4 per unit give a square one
  // unit wide.
  static const engine::SpritePtr sprite = [] {
    auto texture = std::make_shared<engine::Texture>("white", 4, 4);
    texture->Fill({255, 255, 255, 255});
    return engine::MakeSprite("white", texture, 4.0f);
  }();
  return sprite;
}

/// A white disc, for circle colliders.
engine::SpritePtr WhiteDisc() {
  static const engine::SpritePtr sprite = [] {
    constexpr int kSize = 32;
    auto texture = std::make_shared<engine::Texture>("disc", kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const float dx = static_cast<float>(x) + 0.5f - kSize * 0.5f;
        const float dy = static_cast<float>(y) + 0.5f - kSize * 0.5f;
        // Measured from pixel centres against the squared radius, 16 x 16 = 256: a corner pixel
        // gives 2 x 15.5 x 15.5 = 480.5 and is left out, while one at the middle of an edge gives
        // 240.25 + 0.25 = 240.5 and is painted.
        if (dx * dx + dy * dy <= kSize * kSize * 0.25f) texture->SetPixel(x, y, {255, 255, 255, 255});
      }
    }
    // 32 pixels at 32 per unit make a disc of radius 0.5, the radius MakeBlock gives its circle
    // collider.
    return engine::MakeSprite("disc", texture, static_cast<float>(kSize));
  }();
  return sprite;
}

// -- ArtSheet ------------------------------------------------------------------------

/// Scrolls the sheet's camera down and back up, so a window shows every row.
class SheetScroller : public engine::Component {
 public:
  float top = 0.0f;
  float bottom = 0.0f;
  float speed = 1.2f;

 protected:
  void Update() override {
    // A sheet that fits the view has bottom equal to top; leaving here also keeps fmod from being
    // given a zero divisor.
    if (bottom >= top) return;
    const float span = top - bottom;
    const float t = static_cast<float>(time().time) * speed;
    // One round trip is twice the span. With top 0 and bottom -6, a phase of 4 is on the way down
    // at y = -4, and a phase of 8 is on the way back up, at -6 + 2 = -4.
    const float phase = std::fmod(t, 2.0f * span);
    const float y = phase < span ? top - phase : bottom + (phase - span);
    engine::Vector3 p = transform().Position();
    p.y = y;
    transform().SetPosition(p);
  }
};

/// Sprite names grouped: an animation ("explosion") stands for its frames
/// ("explosion_0" ...), every other name for itself.
struct SheetEntry {
  std::string name;
  bool animation = false;
};

// Keeps the library's order; an animation takes the place of the first of its frames met.
std::vector<SheetEntry> SheetEntries(const SpriteLibrary& library) {
  std::vector<SheetEntry> entries;
  std::set<std::string> animations;
  for (const std::string& name : library.Names()) {
    const auto underscore = name.find_last_of('_');
    // The part after the last underscore must be non-empty and all digits: explosion_12 passes,
    // rock_ and rock_big do not.
    const bool indexed = underscore != std::string::npos && underscore + 1 < name.size() &&
                         std::all_of(name.begin() + static_cast<std::ptrdiff_t>(underscore) + 1, name.end(),
                                     [](unsigned char c) { return std::isdigit(c) != 0; });
    if (indexed) {
      const std::string prefix = name.substr(0, underscore);
      // Both frame 0 and frame 1 must exist, so a lone rock_0 is listed under its full name as a
      // still sprite.
      if (library.Contains(prefix + "_0") && library.Contains(prefix + "_1")) {
        // The insertion succeeds just for a new prefix, so later frames are dropped instead of
        // adding the animation again.
        if (animations.insert(prefix).second) entries.push_back({prefix, true});
        continue;
      }
    }
    entries.push_back({name, false});
  }
  return entries;
}

void BuildArtSheet(engine::World& world, engine::Scene&) {
  auto* library = world.engine().FindService<SpriteLibrary>();
  constexpr int kColumns = 5;
  constexpr float kCell = 1.8f;   // world units per cell
  constexpr float kFit = 1.35f;   // largest side of a sprite in the cell
  engine::GameObject& camera = MakeCamera(world, 8.0f, {0.0f, 0.0f, -10.0f}, kSheetBackground);
  auto& labels = world.CreateObject("Labels").AddComponent<WorldLabels>();
  labels.SetHeadline("Deepbore art sheet");
  if (library == nullptr) {
    engine::log::Error("ArtSheet: the sprite library is not installed");
    return;
  }
  const std::vector<SheetEntry> entries = SheetEntries(*library);
  // Centres the columns on x = 0: five cells of 1.8 put the first at -3.6 and the last at 3.6.
  const float left = -0.5f * kCell * static_cast<float>(kColumns - 1);
  const float firstRow = 8.0f - 1.6f;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const SheetEntry& entry = entries[i];
    const int column = static_cast<int>(i % kColumns);
    const int row = static_cast<int>(i / kColumns);
    engine::GameObject& cell = world.CreateObject(entry.name);
    cell.transform().SetPosition({left + kCell * static_cast<float>(column), firstRow - kCell * static_cast<float>(row), 0.0f});
    auto& renderer = cell.AddComponent<engine::SpriteRenderer>();
    engine::SpritePtr shown;
    if (entry.animation) {
      std::vector<engine::SpritePtr> frames = library->Frames(entry.name);
      shown = frames.empty() ? nullptr : frames.front();
      engine::AnimatorController controller;
      controller.AddState("Play", engine::MakeClip(entry.name, std::move(frames), 8.0f, true));
      cell.AddComponent<engine::Animator>(std::make_shared<const engine::AnimatorController>(std::move(controller)));
    } else {
      shown = library->Get(entry.name);
    }
    renderer.SetSprite(shown);
    if (shown) {
      const engine::Vector2 size = shown->Size();
      const float largest = std::max(size.x, size.y);
      // Scales by the longer side, so proportions survive: a 2.7 x 1.35 sprite gets 0.5. A sprite
      // without extent keeps scale 1 instead of dividing by zero.
      const float scale = largest > 0.0f ? kFit / largest : 1.0f;
      cell.transform().SetLocalScale({scale, scale, 1.0f});
    }
    labels.Add(cell, entry.animation ? entry.name + " (anim)" : entry.name, {0.0f, -0.72f});
  }
  // Rounds up, so 12 entries make 3 rows.
  const int rows = static_cast<int>((entries.size() + kColumns - 1) / kColumns);
  auto& scroller = camera.AddComponent<SheetScroller>();
  scroller.top = 0.0f;
  // Stops with the last row 2 units above the view's lower edge. 50 entries make 10 rows, the last
  // at 6.4 - 16.2 = -9.8, so the camera goes down to -3.8 and sees to -11.8. A short sheet is
  // clamped to 0, which turns scrolling off.
  scroller.bottom = std::min(0.0f, firstRow - kCell * static_cast<float>(rows - 1) + 6.0f);
}

// -- PhysicsPlayground ----------------------------------------------------------------

/// Moves a box back and forth through the playground's colliders, lights up what
/// it overlaps and casts a ray to the right.
class PlaygroundProbe : public engine::Component {
 public:
  std::vector<engine::Weak<engine::SpriteRenderer>> targets;
  engine::Weak<engine::SpriteRenderer> ray;
  engine::Weak<engine::GameObject> hitMarker;

 protected:
  void Update() override {
    const float t = static_cast<float>(time().time);
    // The two rates differ, so the probe wanders over an area 1.6 units to either side and 1.5 up
    // and down instead of retracing one line.
    transform().SetPosition({1.6f * std::sin(t * 0.8f), 1.5f * std::sin(t * 0.5f), 0.0f});
    auto* physics = engine().FindService<engine::Physics2D>();
    if (physics == nullptr) return;
    const engine::Vector2 center = transform().Position().XY();
    // The targets go back to their resting colour first, so a block the probe has left does not
    // stay lit.
    for (const auto& target : targets) {
      if (engine::SpriteRenderer* renderer = target.Get()) renderer->SetColor({0.35f, 0.45f, 0.6f, 1.0f});
    }
    std::array<engine::Collider2D*, 8> hits{};
    // The box matches the probe's one-unit sprite. At most 8 hits fit the array, and the effect
    // zone's layer is not in the mask, so that block stays unlit even when covered.
    const int count = physics->OverlapBox(center, {1.0f, 1.0f}, 0.0f,
                                          engine::LayerMask::FromNames({"Ground", "Trap", "Mineral"}), hits);
    for (int i = 0; i < count; ++i) {
      if (auto* renderer = hits[static_cast<std::size_t>(i)]->gameObject().GetComponent<engine::SpriteRenderer>()) {
        renderer->SetColor({1.0f, 0.55f, 0.2f, 1.0f});
      }
    }
    // Starts at the middle of the probe's right edge; a miss draws the full 6 units in grey.
    const engine::Vector2 origin = center + engine::Vector2{0.5f, 0.0f};
    const engine::RaycastHit2D hit = physics->Raycast(origin, {1.0f, 0.0f}, 6.0f, engine::LayerMask::FromNames({"Ground"}));
    const float length = hit ? hit.distance : 6.0f;
    if (engine::SpriteRenderer* line = ray.Get()) {
      // The sprite is centred on its position, so the line is placed at its midpoint: from x = 1
      // with length 2, it sits at 2 and spans 1 to 3.
      line->transform().SetPosition({origin.x + 0.5f * length, origin.y, 0.0f});
      line->transform().SetLocalScale({length, 0.06f, 1.0f});
      line->SetColor(hit ? engine::Color{1.0f, 0.25f, 0.25f, 1.0f} : engine::Color{0.6f, 0.6f, 0.6f, 1.0f});
    }
    if (engine::GameObject* marker = hitMarker.Get()) {
      marker->SetActive(static_cast<bool>(hit));
      if (hit) marker->transform().SetPosition({hit.point.x, hit.point.y, 0.0f});
    }
  }
};

engine::GameObject& MakeBlock(engine::World& world, const char* name, engine::Vector2 at, engine::Vector2 size,
                              const char* layer, bool circle) {
  engine::GameObject& object = world.CreateObject(name);
  object.transform().SetPosition({at.x, at.y, 0.0f});
  // An unknown layer name, if reported as a negative index, falls back to layer 0.
  object.SetLayer(std::max(0, engine::LayerMask::NameToLayer(layer)));
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.SetSprite(circle ? WhiteDisc() : WhiteSquare());
  renderer.SetColor({0.35f, 0.45f, 0.6f, 1.0f});
  object.transform().SetLocalScale({size.x, size.y, 1.0f});
  if (circle) {
    object.AddComponent<engine::CircleCollider2D>(0.5f);
  } else {
    object.AddComponent<engine::BoxCollider2D>();
  }
  return object;
}

void BuildPhysicsPlayground(engine::World& world, engine::Scene&) {
  MakeCamera(world, 5.0f, {0.0f, 0.0f, -10.0f}, {0.08f, 0.09f, 0.11f, 1.0f});
  auto& labels = world.CreateObject("Labels").AddComponent<WorldLabels>();
  labels.SetHeadline("Physics playground: overlap box + ray cast");
  std::vector<engine::Weak<engine::SpriteRenderer>> targets;
  struct PlacedBlock {
    const char* name;
    engine::Vector2 at;
    engine::Vector2 size;
    const char* layer;
    bool circle;
  };
  const PlacedBlock blocks[] = {
      {"Ground A", {-1.8f, 2.0f}, {1.0f, 1.0f}, "Ground", false},
      {"Ground B", {2.1f, 0.0f}, {0.8f, 3.0f}, "Ground", false},
      {"Ground C", {-1.0f, -2.2f}, {2.0f, 1.0f}, "Ground", false},
      {"Mine", {0.4f, 1.2f}, {0.8f, 0.8f}, "Trap", true},
      {"Crystal", {-2.0f, -0.4f}, {0.6f, 0.6f}, "Mineral", true},
      {"Zone (not queried)", {0.9f, -1.5f}, {1.5f, 1.0f}, "EffectZone", false},
  };
  for (const PlacedBlock& placed : blocks) {
    engine::GameObject& block = MakeBlock(world, placed.name, placed.at, placed.size, placed.layer, placed.circle);
    targets.emplace_back(block.GetComponent<engine::SpriteRenderer>());
    labels.Add(block, std::string(placed.name) + " [" + placed.layer + "]", {0.0f, -0.5f * placed.size.y - 0.1f});
  }
  engine::GameObject& probe = world.CreateObject("Probe");
  auto& probeRenderer = probe.AddComponent<engine::SpriteRenderer>();
  probeRenderer.SetSprite(WhiteSquare());
  probeRenderer.SetColor({0.3f, 0.9f, 0.4f, 0.55f});
  // Probe 5, ray 6 and marker 7, so the hit point is drawn over the line and the line over the
  // probe.
  probeRenderer.SetSortingOrder(5);
  engine::GameObject& ray = world.CreateObject("Ray");
  auto& rayRenderer = ray.AddComponent<engine::SpriteRenderer>();
  rayRenderer.SetSprite(WhiteSquare());
  rayRenderer.SetSortingOrder(6);
  engine::GameObject& marker = world.CreateObject("Hit");
  auto& markerRenderer = marker.AddComponent<engine::SpriteRenderer>();
  markerRenderer.SetSprite(WhiteSquare());
  markerRenderer.SetColor({1.0f, 1.0f, 0.3f, 1.0f});
  markerRenderer.SetSortingOrder(7);
  marker.transform().SetLocalScale({0.18f, 0.18f, 1.0f});
  auto& component = probe.AddComponent<PlaygroundProbe>();
  component.targets = std::move(targets);
  component.ray = &rayRenderer;
  component.hitMarker = &marker;
}

}  // namespace

void RegisterReviewScenes(engine::Engine& engine) {
  engine.scenes().Register("ArtSheet", BuildArtSheet);
  engine.scenes().Register("PhysicsPlayground", BuildPhysicsPlayground);
}

}  // namespace Corvane::Content
