/*
 * Gives vectors componentwise arithmetic, length and distance, and adds a tolerant comparison for
 * floats and vectors. The types are plain values with no shared state, and much of the arithmetic
 * is constexpr, so constants can be computed at compile time.
 */
#pragma once
// Small value types for 2D game maths: Vector2, Vector3 and Color.
// Equality with == is exact; use Approximately for floating-point comparisons.

#include <cmath>

namespace engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 One() { return {1.0f, 1.0f}; }
  static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

  float Magnitude() const { return std::sqrt(x * x + y * y); }
  // Avoids the square root when only comparing lengths; compare it with a squared limit. For (3,
  // 4) this is 25, where Magnitude gives 5.
  constexpr float SqrMagnitude() const { return x * x + y * y; }

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  // The divisor is not checked: with IEEE floats, dividing by zero gives infinities or NaN.
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vector2&) const = default;
};

// Lets the scalar stand on the left, as in 2.0f * v.
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  /// A 2D point lifted into the plane z = 0.
  constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

  static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }

  /// The x and y components.
  constexpr Vector2 XY() const { return {x, y}; }
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vector3&) const = default;
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

/// Distance between two points.
inline float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
inline float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }

/// Floating-point comparison with a tolerance scaled to the operands, in the
/// spirit of "equal within floating-point tolerance".
inline bool Approximately(float a, float b) {
  // The tolerance is a millionth of the larger magnitude, but at least 1e-5, so values near zero
  // can still match. The two meet at magnitude 10: for 100 and 100.00005 the tolerance is about
  // 1e-4 and they match, while for 0 and 0.00002 it is 1e-5 and they do not.
  const float scale = std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), 1e-5f);
  // A NaN or infinite operand gives false, even for two equal infinities, whose difference is NaN.
  return std::fabs(a - b) < scale;
}
// Each axis uses its own tolerance, not one for the whole vector: (1000, 0) and (1000, 0.0005)
// differ, because y is judged near zero although x alone would allow about 0.001.
inline bool Approximately(Vector2 a, Vector2 b) { return Approximately(a.x, b.x) && Approximately(a.y, b.y); }
inline bool Approximately(Vector3 a, Vector3 b) {
  return Approximately(a.x, b.x) && Approximately(a.y, b.y) && Approximately(a.z, b.z);
}

/// A colour with float channels in 0..1.
struct Color {
  // A default colour is opaque white, unlike Clear(), which is black with zero alpha.
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  constexpr bool operator==(const Color&) const = default;
};

}  // namespace engine
