/*
 * Turns the elapsed fraction of a blend into the new view's weight. The cut test comes first, so a
 * custom curve can never alter a cut.
 */
#include "engine/camera/CameraBlend.h"

#include <algorithm>

namespace engine {

float CameraBlend::Weight(float t) const {
  if (IsCut()) return 1.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  if (customCurve) return customCurve(t);
  switch (style) {
    case BlendStyle::Linear:
      return t;
    case BlendStyle::EaseIn:
      return t * t;
    case BlendStyle::EaseOut:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case BlendStyle::EaseInOut:
      return t * t * (3.0f - 2.0f * t);
    case BlendStyle::Cut:
      break;
  }
  return 1.0f;
}

}  // namespace engine
