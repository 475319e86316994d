#pragma once
// BareBox2D: the floor the game's physics is measured against. A bare b2World
// with the bodies Physics2D would make (static, one sensor fixture, the layer in
// the fixture's user data) and the same queries run straight on Box2D: an AABB
// query with the exact overlap test for shapes, the closest hit for rays. The
// benchmarks record what the game asked (Physics2D::SetQueryObserver) and replay
// it here; the ratio of the two medians is what the game adds over Box2D.

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace bench_box2d {

class BareBox2D {
 public:
  static constexpr float kDegToRad = 3.14159265358979f / 180.0f;

  b2Body* Make(const engine::ColliderShape2D& shape, int layer) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(shape.center.x, shape.center.y);
    def.angle = shape.angleDegrees * kDegToRad;
    b2Body* body = world_.CreateBody(&def);
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef fixture;
    if (shape.kind == engine::ColliderShape2D::Kind::Box) {
      box.SetAsBox(shape.halfSize.x, shape.halfSize.y);
      fixture.shape = &box;
    } else {
      circle.m_radius = shape.radius;
      fixture.shape = &circle;
    }
    fixture.isSensor = true;
    fixture.userData.pointer = static_cast<uintptr_t>(layer);
    body->CreateFixture(&fixture);
    return body;
  }
  static void MoveTo(b2Body* body, const engine::ColliderShape2D& to) {
    body->SetTransform({to.center.x, to.center.y}, to.angleDegrees * kDegToRad);
  }
  static void Move(std::span<b2Body* const> bodies, std::span<const engine::ColliderShape2D> to) {
    for (std::size_t i = 0; i < bodies.size(); ++i) MoveTo(bodies[i], to[i]);
  }

  /// Shape queries (box, circle, a collider's shape): how many fixtures of the
  /// query's layers overlap it. Rays: 1 when the closest hit on those layers
  /// exists, else 0.
  int Query(const engine::PhysicsQuery2D& query) {
    if (query.kind == engine::PhysicsQuery2D::Kind::Ray) return Ray(query);
    b2PolygonShape box;
    b2CircleShape circle;
    const b2Shape* shape = &circle;
    const b2Vec2 center(query.shape.center.x, query.shape.center.y);
    if (query.shape.kind == engine::ColliderShape2D::Kind::Box) {
      box.SetAsBox(query.shape.halfSize.x, query.shape.halfSize.y, center, query.shape.angleDegrees * kDegToRad);
      shape = &box;
    } else {
      circle.m_p = center;
      circle.m_radius = query.shape.radius;
    }
    b2Transform identity;
    identity.SetIdentity();
    b2AABB bounds;
    shape->ComputeAABB(&bounds, identity, 0);
    candidates_.clear();
    world_.QueryAABB(&collector_, bounds);
    int found = 0;
    for (b2Fixture* fixture : candidates_) {
      if (!query.mask.Contains(static_cast<int>(fixture->GetUserData().pointer))) continue;
      if (b2TestOverlap(shape, 0, fixture->GetShape(), 0, identity, fixture->GetBody()->GetTransform())) ++found;
    }
    return found;
  }
  void Destroy(b2Body* body) { world_.DestroyBody(body); }
  void Destroy(std::vector<b2Body*>& bodies) {
    for (b2Body* body : bodies) world_.DestroyBody(body);
    bodies.clear();
  }
  void StepFrame() { world_.Step(0.0f, 1, 1); }

 private:
  class Collector final : public b2QueryCallback {
   public:
    explicit Collector(std::vector<b2Fixture*>& out) : out_(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
      out_.push_back(fixture);
      return true;
    }

   private:
    std::vector<b2Fixture*>& out_;
  };
  class ClosestHit final : public b2RayCastCallback {
   public:
    engine::LayerMask mask;
    bool hit = false;
    float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float fraction) override {
      if (!mask.Contains(static_cast<int>(fixture->GetUserData().pointer))) return -1.0f;
      hit = true;
      return fraction;
    }
  };
  int Ray(const engine::PhysicsQuery2D& query) {
    ClosestHit closest;
    closest.mask = query.mask;
    const b2Vec2 from(query.shape.center.x, query.shape.center.y);
    const b2Vec2 to(query.rayEnd.x, query.rayEnd.y);
    if ((to - from).LengthSquared() <= 0.0f) return 0;
    world_.RayCast(&closest, from, to);
    return closest.hit ? 1 : 0;
  }

  b2World world_{b2Vec2(0.0f, 0.0f)};
  std::vector<b2Fixture*> candidates_;
  Collector collector_{candidates_};
};

}  // namespace bench_box2d
