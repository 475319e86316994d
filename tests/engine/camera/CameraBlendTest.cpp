// Blend curves: the weight of the new view for each style at a few fractions,
// custom curves, and what counts as a cut.
#include "engine/camera/CameraBlend.h"

#include <gtest/gtest.h>

namespace {

using engine::BlendStyle;
using engine::CameraBlend;

// EaseIn is t * t, so 0.25 gives 0.0625. EaseOut mirrors it as 1 - (1 - t)^2, giving 0.4375.
// EaseInOut is t * t * (3 - 2t), giving 0.0625 * 2.5 = 0.15625. Cut is fully on the new view even
// at 0.
TEST(CameraBlend, WeightsFollowEachStylesCurve) {
  struct Case {
    BlendStyle style;
    float t;
    float weight;
  };
  const Case cases[] = {
      {BlendStyle::Linear, 0.0f, 0.0f},      {BlendStyle::Linear, 0.25f, 0.25f},
      {BlendStyle::Linear, 1.0f, 1.0f},      {BlendStyle::EaseIn, 0.25f, 0.0625f},
      {BlendStyle::EaseIn, 0.5f, 0.25f},     {BlendStyle::EaseIn, 0.75f, 0.5625f},
      {BlendStyle::EaseOut, 0.25f, 0.4375f}, {BlendStyle::EaseOut, 0.5f, 0.75f},
      {BlendStyle::EaseInOut, 0.25f, 0.15625f}, {BlendStyle::EaseInOut, 0.5f, 0.5f},
      {BlendStyle::EaseInOut, 0.75f, 0.84375f}, {BlendStyle::EaseIn, -1.0f, 0.0f},  // t clamped
      {BlendStyle::EaseOut, 2.0f, 1.0f},     {BlendStyle::Cut, 0.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << static_cast<int>(c.style) << " t " << c.t);
    // The duration must be above zero here, or every style would count as a cut and weigh 1. The
    // extra parentheses keep the macro from splitting at the commas in the braces.
    EXPECT_FLOAT_EQ((CameraBlend{c.style, 1.0f, {}}.Weight(c.t)), c.weight);
  }
}

TEST(CameraBlend, CustomCurveReplacesTheStyleButNeverACut) {
  const auto cube = [](float t) { return t * t * t; };
  EXPECT_FLOAT_EQ((CameraBlend{BlendStyle::EaseIn, 1.0f, cube}.Weight(0.5f)), 0.125f);
  // 3.0 becomes 1 before the curve sees it, so the result is 1 and not 27.
  EXPECT_FLOAT_EQ((CameraBlend{BlendStyle::Linear, 1.0f, cube}.Weight(3.0f)), 1.0f) << "input clamped";
  EXPECT_FLOAT_EQ((CameraBlend{BlendStyle::Linear, 1.0f, [](float) { return 1.5f; }}.Weight(0.5f)), 1.5f)
      << "output used as it is";
  EXPECT_FLOAT_EQ((CameraBlend{BlendStyle::Cut, 1.0f, cube}.Weight(0.5f)), 1.0f);
}

// A zero or negative duration makes any style a cut, and Weight agrees with IsCut: EaseIn at 0
// gives 1, where a timed one gives 0.
TEST(CameraBlend, CutStyleOrNoDurationIsACut) {
  EXPECT_TRUE(CameraBlend::Cut().IsCut());
  EXPECT_TRUE((CameraBlend{BlendStyle::Cut, 2.0f, {}}.IsCut()));
  EXPECT_TRUE(CameraBlend::EaseIn(0.0f).IsCut());
  EXPECT_TRUE(CameraBlend::Linear(-1.0f).IsCut());
  EXPECT_FALSE(CameraBlend::EaseIn(0.5f).IsCut());
  EXPECT_FALSE(CameraBlend{}.IsCut());
  EXPECT_FLOAT_EQ(CameraBlend::EaseIn(0.0f).Weight(0.0f), 1.0f);
}

}  // namespace
