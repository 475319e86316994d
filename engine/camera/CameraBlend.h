#pragma once
// CameraBlend: how the view moves from one virtual camera to the next when the
// live camera changes, and CameraPose, the part of a view that is blended.
//
// A blend is a plain value: a style, a duration in seconds and an optional
// custom curve. The CameraBrain keeps one as its default blend and copies it
// into every blend it starts, so changing the default later never alters a blend
// that is already running.
//
//   brain.defaultBlend = engine::CameraBlend::Cut();            // the next change snaps
//   brain.defaultBlend = engine::CameraBlend::EaseIn(0.5f);     // the next change eases in
//   brain.defaultBlend = {engine::BlendStyle::Linear, 2.0f,     // a curve of our own
//                         [](float t) { return t * t * t; }};
//
// Weights. A blend that has run for a fraction t (0..1) of its duration shows
// Lerp(from, to, Weight(t)):
//
//   | style     | Weight(t)          | feel                                  |
//   |-----------|--------------------|---------------------------------------|
//   | Cut       | 1                  | the new view at once                  |
//   | Linear    | t                  | constant speed                        |
//   | EaseIn    | t²                 | starts slowly, arrives at full speed  |
//   | EaseOut   | 1 − (1 − t)²       | leaves at full speed, settles slowly  |
//   | EaseInOut | 3t² − 2t³          | slow at both ends (smoothstep)        |
//
// A custom curve replaces the style's curve for every style except Cut (a cut
// never blends). Its input is clamped to 0..1; its output is used as it is, so a
// curve may overshoot on purpose. A blend with a duration of 0 or less is a cut
// whatever its style. When a blend's time is up the view is exactly the new
// camera's, whatever the curve's value at 1.

#include "engine/math/Vector.h"

#include <functional>

namespace engine {

/// The part of a camera's view that blends: where its centre is and how much it
/// shows. The real camera's z and every other camera setting are its own.
struct CameraPose {
  /// Centre of the view in world units (the transform's x and y).
  Vector2 position;
  /// Half the view's height in world units.
  float orthographicSize = 5.0f;

  constexpr bool operator==(const CameraPose&) const = default;
};

/// The pose weight of the way from a to b: position and size each interpolated
/// linearly (weight 0 is a, 1 is b; other values extrapolate).
constexpr CameraPose Lerp(const CameraPose& a, const CameraPose& b, float weight) {
  return {a.position + (b.position - a.position) * weight,
          a.orthographicSize + (b.orthographicSize - a.orthographicSize) * weight};
}

/// The shape of a blend; see the table above.
enum class BlendStyle { Cut, EaseInOut, EaseIn, EaseOut, Linear };

struct CameraBlend {
  /// Which curve moves the view; Cut switches at once.
  BlendStyle style = BlendStyle::EaseInOut;
  /// Seconds from the old view to the new one (of scaled time unless the brain
  /// runs on unscaled time).
  float duration = 2.0f;
  /// Replaces the style's curve when set (not for Cut): fraction of the duration
  /// in, weight of the new view out.
  std::function<float(float)> customCurve;

  /// The instant switch: style Cut, duration 0, no curve.
  static CameraBlend Cut() { return {BlendStyle::Cut, 0.0f, {}}; }
  /// Constant speed over seconds.
  static CameraBlend Linear(float seconds) { return {BlendStyle::Linear, seconds, {}}; }
  /// Slow start over seconds (the game's launch and mission blends use 0.5).
  static CameraBlend EaseIn(float seconds) { return {BlendStyle::EaseIn, seconds, {}}; }
  /// Slow end over seconds.
  static CameraBlend EaseOut(float seconds) { return {BlendStyle::EaseOut, seconds, {}}; }
  /// Slow at both ends over seconds.
  static CameraBlend EaseInOut(float seconds) { return {BlendStyle::EaseInOut, seconds, {}}; }

  /// True when this blend switches at once: style Cut, or no positive duration.
  bool IsCut() const { return style == BlendStyle::Cut || !(duration > 0.0f); }

  /// Weight of the new view after the fraction t of the duration has passed
  /// (t is clamped to 0..1). A cut weighs 1 at every t.
  float Weight(float t) const;
};

}  // namespace engine
