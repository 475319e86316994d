// Overlap queries: shapes and layer masks against a small level, result order and
// buffer limits, hidden colliders, changes seen without a step, collider against
// colliders, and Box2D's polygon skin.
#include "PhysicsTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <tuple>
#include <string>
#include <vector>

namespace {

using namespace physics_test;
using engine::Collider2D;
using engine::ContactFilter2D;
using engine::LayerMask;
using Names_t = std::vector<std::string>;

// Registration order is creation order here:
//   Ground A, Ground B (touching 1x1 blocks), Mine (circle), Mineral (small box),
//   Heat Zone (1x1 scaled to 4x2), Tilted (2 x 0.2 turned 45 degrees).
struct Level : PhysicsWorld {
  // The blocks cover x -0.5 to 1.5, the mine x 2.5 to 3.5, and the mineral y 1.75 to 2.25. The
  // query cases are worked out from these edges, so moving or resizing a collider here changes
  // expected results below.
  Level() {
    Box("Ground A", {0, 0}, {1, 1}, kGround);
    Box("Ground B", {1, 0}, {1, 1}, kGround);
    Circle("Mine", {3, 0}, 0.5f, kTrap);
    Box("Mineral", {0, 2}, {0.5f, 0.5f}, kMineral);
    // Scaled after creation, the zone covers x 4 to 8 and y -1 to 1. That is why a point at (7.9,
    // 0.9) is inside and (8.1, 0) is not.
    Box("Heat Zone", {6, 0}, {1, 1}, kEffectZone).transform().SetLocalScale({4, 2, 1});
    // Turned by 45 degrees, the bar's bounds reach (1 + 0.1) * 0.707 = 0.778 from its centre on
    // both axes, while the bar itself fills only a thin diagonal of them.
    Box("Tilted", {0, -3}, {2, 0.2f}, kDefault).transform().SetLocalRotation(45);
  }
};

enum class Query { Box, Circle, Point };

// The rows fill this positionally with the expected names last, so a row has to spell out the
// fields its query ignores, usually as {} or 0.
struct QueryCase {
  std::string label;
  Query query;
  Vector2 at;
  Vector2 size{};       // box
  float angle = 0.0f;   // box
  float radius = 0.0f;  // circle
  LayerMask mask = LayerMask::Everything();
  Names_t expected;
};

// The names are compared as the query returned them, without sorting, so a case also fails when
// the order is wrong.
Names_t RunQuery(Level& level, const QueryCase& c) {
  std::vector<Collider2D*> found;
  switch (c.query) {
    case Query::Box: found = level.physics.OverlapBoxAll(c.at, c.size, c.angle, c.mask); break;
    case Query::Circle: found = level.physics.OverlapCircleAll(c.at, c.radius, c.mask); break;
    case Query::Point: found = level.physics.OverlapPointAll(c.at, c.mask); break;
  }
  return Names(found);
}

TEST(OverlapQuery, ShapesAndMasks) {
  const LayerMask groundOrTrap = LayerMask::FromNames({"Ground", "Trap"});
  // The bar at y -1.5 is 0.1 high and fits between Ground A's bottom at -0.5 and Tilted's top at
  // about -2.22; upright it spans y -3.5 to 0.5 and meets both. The circle at x = 2 is 0.5 from
  // Ground B and from the mine, so 0.45 misses and 0.6 hits. Point (0.566, -2.434) lies 0.8 along
  // the tilted bar, within its half length of 1. Point (0.6, -3) is 0.42 off the bar's axis,
  // beyond its half height of 0.1, yet inside its bounds.
  const std::vector<QueryCase> cases = {
      {"box over both blocks", Query::Box, {0.5f, 0}, {1, 1}, 0, 0, LayerMask::Everything(), {"Ground A", "Ground B"}},
      {"box, ground only", Query::Box, {0.5f, 0}, {1, 1}, 0, 0, LayerMask::Of(kGround), {"Ground A", "Ground B"}},
      {"box, traps only", Query::Box, {0.5f, 0}, {1, 1}, 0, 0, LayerMask::Of(kTrap), {}},
      {"box over everything", Query::Box, {3, 0}, {8, 8}, 0, 0, LayerMask::Everything(),
       {"Ground A", "Ground B", "Mine", "Mineral", "Heat Zone", "Tilted"}},
      {"box over everything, two layers", Query::Box, {3, 0}, {8, 8}, 0, 0, groundOrTrap,
       {"Ground A", "Ground B", "Mine"}},
      {"box, no layers", Query::Box, {3, 0}, {8, 8}, 0, 0, LayerMask::None(), {}},
      {"flat bar between rows", Query::Box, {0, -1.5f}, {4, 0.1f}, 0, 0, LayerMask::Everything(), {}},
      {"the same bar turned upright", Query::Box, {0, -1.5f}, {4, 0.1f}, 90, 0, LayerMask::Everything(),
       {"Ground A", "Tilted"}},
      {"small circle on the mine", Query::Circle, {3, 0}, {}, 0, 0.1f, LayerMask::Everything(), {"Mine"}},
      {"circle in the gap", Query::Circle, {2, 0}, {}, 0, 0.45f, LayerMask::Everything(), {}},
      {"circle reaching both sides", Query::Circle, {2, 0}, {}, 0, 0.6f, LayerMask::Everything(),
       {"Ground B", "Mine"}},
      {"point in the scaled zone's corner", Query::Point, {7.9f, 0.9f}, {}, 0, 0, LayerMask::Everything(),
       {"Heat Zone"}},
      {"point beyond the zone", Query::Point, {8.1f, 0}, {}, 0, 0, LayerMask::Everything(), {}},
      {"point along the tilted box", Query::Point, {0.566f, -2.434f}, {}, 0, 0, LayerMask::Everything(), {"Tilted"}},
      {"point in the tilted box's bounds only", Query::Point, {0.6f, -3}, {}, 0, 0, LayerMask::Everything(), {}},
      {"point on the shared edge", Query::Point, {0.5f, 0}, {}, 0, 0, LayerMask::Everything(),
       {"Ground A", "Ground B"}},
      {"point, masked out", Query::Point, {0.5f, 0}, {}, 0, 0, LayerMask::Of(kMineral), {}},
  };
  // One level serves the whole table, since the queries only read it.
  Level level;
  for (const QueryCase& c : cases) EXPECT_EQ(RunQuery(level, c), c.expected) << c.label;
}

TEST(OverlapQuery, ResultsComeInRegistrationOrder) {
  PhysicsWorld w;
  // Scattered creation order, so Box2D's tree order differs from it.
  const std::array<int, 12> columns = {7, 2, 9, 0, 11, 4, 1, 10, 5, 8, 3, 6};
  // Collects the names as the blocks are made, so it doubles as the expected result.
  Names_t created;
  for (int column : columns) {
    created.push_back("Block " + std::to_string(column));
    w.Box(created.back(), {float(column), 0});
  }
  // The query box spans x -0.5 to 11.5, which takes in columns 0 to 11. The result must start with
  // Block 7, then Block 2, and not run from left to right.
  EXPECT_EQ(Names(w.physics.OverlapBoxAll({5.5f, 0}, {12, 1}, 0, LayerMask::Everything())), created);

  // Enabling again registers again: the collider moves to the end.
  Collider2D* first = w.world().Find("Block 7")->GetComponent<Collider2D>();
  first->SetEnabled(false);
  first->SetEnabled(true);
  // Moves the first name to the back, so the expected order now runs 2, 9, 0 and so on to 6, then
  // 7.
  std::rotate(created.begin(), created.begin() + 1, created.end());
  EXPECT_EQ(Names(w.physics.OverlapBoxAll({5.5f, 0}, {12, 1}, 0, LayerMask::Everything())), created);
}

TEST(OverlapQuery, BufferLimits) {
  PhysicsWorld w;
  Names_t all;
  // The five boxes lie exactly on top of each other, so position cannot decide which ones a short
  // buffer receives; only registration order can.
  for (int i = 0; i < 5; ++i) {
    all.push_back("Stack " + std::to_string(i));
    w.Box(all.back(), {0, 0}, {1, 1}, kGround);
  }
  // The probe sits in the same place on another layer. The ground mask keeps it out of the shape
  // and point queries, and its own overlap query leaves it out.
  engine::BoxCollider2D& probe = w.Box("Probe", {0, 0}, {1, 1}, kDrill);
  const LayerMask ground = LayerMask::Of(kGround);
  const ContactFilter2D filter = ContactFilter2D::NoFilter();
  using Fill = std::function<int(std::span<Collider2D*>)>;
  // Wraps the four span overloads in one signature so that the same capacity checks run on each.
  const std::vector<std::pair<std::string, Fill>> queries = {
      {"box", [&](auto out) { return w.physics.OverlapBox({0, 0}, {0.5f, 0.5f}, 0, ground, out); }},
      {"circle", [&](auto out) { return w.physics.OverlapCircle({0, 0}, 0.2f, ground, out); }},
      {"point", [&](auto out) { return w.physics.OverlapPoint({0, 0}, ground, out); }},
      {"collider", [&](auto out) { return w.physics.Overlap(probe, filter, out); }},
  };
  // A valid pointer that none of these queries can return, so a slot still holding it was not
  // written. A null marker could not be told from a slot the query had set to null.
  Collider2D* const sentinel = &probe;
  for (const auto& [label, fill] : queries) {
    // Covers an empty buffer, two that are too short, an exact fit and one with room to spare.
    for (std::size_t capacity : {0u, 1u, 3u, 5u, 8u}) {
      SCOPED_TRACE(label + " into " + std::to_string(capacity));
      std::vector<Collider2D*> buffer(capacity, sentinel);
      const int count = fill(buffer);
      // The return value is the number written, not the number that overlap: capacity 3 gives 3
      // although five colliders match.
      const std::size_t expected = std::min<std::size_t>(capacity, 5);
      ASSERT_EQ(count, static_cast<int>(expected));
      EXPECT_EQ(Names(std::span(buffer).first(expected)), Names_t(all.begin(), all.begin() + expected))
          << "the first colliders in registration order";
      EXPECT_TRUE(std::all_of(buffer.begin() + expected, buffer.end(), [&](auto* c) { return c == sentinel; }))
          << "nothing written past the count";
    }
  }
  // Starts with two stale entries, so a call that appended instead of clearing would leave seven.
  std::vector<Collider2D*> list = {sentinel, sentinel};
  EXPECT_EQ(w.physics.Overlap(probe, filter, list), 5);
  EXPECT_EQ(Names(list), all) << "the growable list is cleared and takes every collider";
}

TEST(OverlapQuery, HiddenCollidersAreNotFound) {
  using Hide = std::function<void(Collider2D&)>;
  using Show = std::function<void(Collider2D&)>;
  const std::vector<std::tuple<std::string, Hide, Show>> ways = {
      {"object deactivated", [](Collider2D& c) { c.gameObject().SetActive(false); },
       [](Collider2D& c) { c.gameObject().SetActive(true); }},
      {"parent deactivated", [](Collider2D& c) { c.gameObject().Parent()->SetActive(false); },
       [](Collider2D& c) { c.gameObject().Parent()->SetActive(true); }},
      {"collider disabled", [](Collider2D& c) { c.SetEnabled(false); }, [](Collider2D& c) { c.SetEnabled(true); }},
  };
  // A fresh world for each way of hiding, so no state carries over from the one before.
  for (const auto& [label, hide, show] : ways) {
    SCOPED_TRACE(label);
    PhysicsWorld w;
    engine::GameObject& level = w.Object("Level", {});
    Collider2D& block = w.Box("Block", {0, 0}, {1, 1}, kGround, &level);
    // Covers x 0.4 to 1.4, so it overlaps the block's right side but stays clear of the probes
    // around x = -0.3. It remains visible while the block is hidden.
    Collider2D& other = w.Box("Other", {0.9f, 0}, {1, 1}, kGround);
    auto seen = [&] {
      const bool box = !w.physics.OverlapBoxAll({-0.3f, 0}, {0.2f, 0.2f}, 0, LayerMask::Everything()).empty();
      const bool circle = !w.physics.OverlapCircleAll({-0.3f, 0}, 0.1f, LayerMask::Everything()).empty();
      const bool point = !w.physics.OverlapPointAll({-0.3f, 0}, LayerMask::Everything()).empty();
      // The ray checks which collider was hit, not just that something was: with the block hidden
      // it travels on and hits Other at x = 0.4.
      const bool ray = w.physics.Raycast({-3, 0}, {1, 0}, 5, LayerMask::Everything()).collider == &block;
      std::vector<Collider2D*> touching;
      // Block is the only collider Other can touch, so a count of 1 means that the block was
      // found.
      const bool byOther = w.physics.Overlap(other, ContactFilter2D::NoFilter(), touching) == 1;
      // The five answers must match, which lets the box result stand for them all in the return
      // value.
      EXPECT_TRUE(box == circle && circle == point && point == ray && ray == byOther) << "every query agrees";
      return box;
    };
    ASSERT_TRUE(seen());
    hide(block);
    EXPECT_FALSE(seen());
    show(block);
    EXPECT_TRUE(seen());
  }
}

// Each change is made after a query has synced the world, and is seen by the next
// query in the same frame with no engine step in between.
TEST(OverlapQuery, ChangesAreSeenWithoutAStep) {
  struct Change {
    std::string label;
    std::function<void(engine::GameObject& level, engine::GameObject& block, engine::BoxCollider2D& box)> apply;
    // When set, this point must be hit before the change and missed after it, which shows that the
    // old shape is gone and not merely that a new one appeared.
    std::optional<Vector2> before;  // a point inside only before the change (none when the shape just grows)
    // Parent turned: local (2, 0) becomes (0, 2), plus the level's (0, 5) gives (0, 7). Parent
    // scaled by 3: the centre moves to x = 6 with a width of 3, so the block reaches 7.5 and 6.9
    // is inside. Size 5: the right edge is at 2 + 2.5 = 4.5, so 4.4 is inside.
    Vector2 after;                  // a point inside only after it
    // Only the layer case narrows this: the block stays in place, so the same point must miss
    // under the new layer's mask first and hit afterwards.
    LayerMask mask = LayerMask::Everything();
  };
  // The block is 1x1 at (2, 5) in the world: local (2, 0) under the level at (0, 5).
  const std::vector<Change> changes = {
      {"parent moved", [](auto& level, auto&, auto&) { level.transform().SetLocalPosition({0, 10, 0}); },
       Vector2{2, 5}, {2, 10}},
      {"parent turned", [](auto& level, auto&, auto&) { level.transform().SetLocalRotation(90); }, Vector2{2, 5},
       {0, 7}},
      {"parent scaled", [](auto& level, auto&, auto&) { level.transform().SetLocalScale({3, 3, 1}); },
       Vector2{2, 5}, {6.9f, 5}},
      {"object moved", [](auto&, auto& block, auto&) { block.transform().SetPosition({-4, -4, 0}); }, Vector2{2, 5},
       {-4, -4}},
      {"object scaled", [](auto&, auto& block, auto&) { block.transform().SetLocalScale({1, 4, 1}); }, std::nullopt,
       {2, 6.9f}},
      {"object taken out of the level", [](auto&, auto& block, auto&) { block.transform().SetParent(nullptr, false); },
       Vector2{2, 5}, {2, 0}},
      {"size set", [](auto&, auto&, auto& box) { box.SetSize({5, 1}); }, std::nullopt, {4.4f, 5}},
      {"offset set", [](auto&, auto&, auto& box) { box.SetOffset({0, 3}); }, Vector2{2, 5}, {2, 8}},
      {"layer set", [](auto&, auto& block, auto&) { block.SetLayer(kMineral); }, std::nullopt, {2, 5},
       LayerMask::Of(kMineral)},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.label);
    PhysicsWorld w;
    engine::GameObject& level = w.Object("Level", {0, 0});
    engine::GameObject& block = w.Object("Block", {2, 0}, kGround, &level);
    engine::BoxCollider2D& box = block.AddComponent<engine::BoxCollider2D>();
    level.transform().SetLocalPosition({0, 5, 0});  // moved after registering, before the first query
    auto count = [&](Vector2 point) { return w.physics.OverlapPointAll(point, change.mask).size(); };
    if (change.before) {
      EXPECT_EQ(count(*change.before), 1u);
    }
    // This query must come before the change. It brings the physics world up to date, and in the
    // cases without a before point it is the only one that does; without it the change would just
    // be part of the first sync.
    EXPECT_EQ(count(change.after), 0u);
    change.apply(level, block, box);
    EXPECT_EQ(count(change.after), 1u);
    if (change.before) {
      EXPECT_EQ(count(*change.before), 0u);
    }
  }
}

TEST(OverlapQuery, CircleRadiusChangeIsSeen) {
  PhysicsWorld w;
  engine::CircleCollider2D& mine = w.Circle("Mine", {0, 0}, 0.5f, kTrap);
  // The point is outside radius 0.5 and inside radius 1. Querying first makes the old radius take
  // effect, so the later hit has to come from the update.
  EXPECT_TRUE(w.physics.OverlapPointAll({0.9f, 0}, LayerMask::Everything()).empty());
  mine.SetRadius(1.0f);
  EXPECT_EQ(w.physics.OverlapPointAll({0.9f, 0}, LayerMask::Everything()).size(), 1u);
}

TEST(OverlapQuery, ColliderAgainstColliders) {
  PhysicsWorld w;
  engine::BoxCollider2D& drill = w.Box("Drill", {0, 0}, {1, 1}, kDrill);
  // Both colliders report the object's name, so the single "Drill" expected below is this circle
  // and not the box that asks.
  drill.gameObject().AddComponent<engine::CircleCollider2D>(0.2f);  // a second collider on the drill
  // Its left edge at 0.4 is inside the drill's right edge at 0.5; the mine overlaps by the same
  // 0.1 on the other side, and the far block starts at 4.5.
  w.Box("Block", {0.9f, 0}, {1, 1}, kGround);
  w.Circle("Mine", {-0.9f, 0}, 0.5f, kTrap);
  w.Box("Far Block", {5, 0}, {1, 1}, kGround);

  std::vector<Collider2D*> found;
  EXPECT_EQ(w.physics.Overlap(drill, ContactFilter2D::NoFilter(), found), 3);
  EXPECT_EQ(Names(found), (Names_t{"Drill", "Block", "Mine"})) << "never itself; its object's other collider is found";
  ContactFilter2D groundOnly;
  groundOnly.SetLayerMask(LayerMask::Of(kGround));
  w.physics.Overlap(drill, groundOnly, found);
  EXPECT_EQ(Names(found), Names_t{"Block"});
  groundOnly.ClearLayerMask();
  EXPECT_EQ(w.physics.Overlap(drill, groundOnly, found), 3) << "a cleared mask filters nothing";

  drill.SetEnabled(false);
  // Preloaded so that the empty check below proves the list is cleared even when the collider is
  // not registered.
  found = {&drill};
  EXPECT_EQ(w.physics.Overlap(drill, ContactFilter2D::NoFilter(), found), 0) << "unregistered: overlaps nothing";
  EXPECT_TRUE(found.empty());
}

// Box2D pads polygons with a skin of b2_polygonRadius (0.01): boxes whose outlines
// are less than about 0.02 apart count as overlapping. The game's zone spacing
// depends on it, so it is kept and pinned here.
TEST(OverlapQuery, PolygonSkin) {
  struct Gap {
    float gap;
    // Both shapes carry the skin, so the limit is 0.01 + 0.01 = 0.02. The rows at 0.019 and 0.021
    // bracket it closely.
    bool boxesOverlap;   // box collider against box collider or query box
    // With one skin the limit is 0.01, so a gap of 0.015 separates the circle from the box while
    // two boxes still overlap.
    bool circleOverlaps;  // circle against a box: only the box's skin
  };
  const std::vector<Gap> gaps = {
      {0.0f, true, true}, {0.005f, true, true}, {0.015f, true, false},
      {0.019f, true, false}, {0.021f, false, false}, {0.03f, false, false},
  };
  for (const Gap& g : gaps) {
    SCOPED_TRACE("gap " + std::to_string(g.gap));
    PhysicsWorld w;
    engine::BoxCollider2D& left = w.Box("Left", {0, 0});
    // Unit boxes reach 0.5 from their centres, so a centre distance of 1 + gap leaves exactly that
    // gap between the outlines.
    w.Box("Right", {1.0f + g.gap, 0});
    w.Box("Above", {0, 1.0f + g.gap});
    std::vector<Collider2D*> found;
    w.physics.Overlap(left, ContactFilter2D::NoFilter(), found);
    EXPECT_EQ(found.size(), g.boxesOverlap ? 2u : 0u) << "collider against colliders, sideways and upwards";
    // The query box coincides with Left, so Left is always counted: 3 with both neighbours, 1
    // without them. The collider query above leaves Left out and gives 2 or 0.
    EXPECT_EQ(w.physics.OverlapBoxAll({0, 0}, {1, 1}, 0, LayerMask::Everything()).size(), g.boxesOverlap ? 3u : 1u)
        << "query box";
    // The circle's right edge is at -0.5 - gap, facing Left's edge at -0.5. On this side neither
    // of the other boxes is in reach.
    EXPECT_EQ(w.physics.OverlapCircleAll({-1.0f - g.gap, 0}, 0.5f, LayerMask::Everything()).size(),
              g.circleOverlaps ? 1u : 0u)
        << "query circle";
    EXPECT_EQ(left.Bounds().max.x, 0.5f) << "bounds are exact, without the skin";
  }
}

}  // namespace
