// Drawing between simulation steps: on a display faster than the steps, what
// moved is drawn where it stood at the display's moment between the last two
// steps; the camera too, so what it follows stays put on screen; a jump is drawn
// at once, and so is anything registered since the last step.
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace render_test;

/// Moves its object by step units along x every Update.
struct Slider : engine::Component {
  float step = 0.5f;
  void Update() override {
    engine::Vector3 position = transform().Position();
    position.x += step;
    transform().SetPosition(position);
  }
};

/// The first red column of row y, or -1.
int LeftEdge(const Scene& scene, int y) {
  for (int x = 0; x < kSmallView.width; ++x) {
    if (Near(scene.Pixel(x, y), kRed)) return x;
  }
  return -1;
}

TEST(DrawBetweenSteps, WhatMovedIsDrawnAtTheDisplaysMomentBetweenTheLastTwoSteps) {
  Scene scene;
  engine::SpriteRenderer& square = scene.AddSquare("Square", kRed, {-2.0f, 0.0f});
  square.gameObject().AddComponent<Slider>();
  // 120 Hz: a step every other display frame, the frames between drawn halfway.
  std::vector<int> edges;
  for (int frame = 0; frame < 6; ++frame) {
    scene.engine.RunDisplayFrame(1.0 / 120.0);
    edges.push_back(LeftEdge(scene, 80));
  }
  // Left edge at x - 0.5 units: 16 pixels a unit from 45. The first step is
  // drawn where it ended (nothing before it was seen); then 8 pixels a step,
  // half of it on the frames between.
  EXPECT_EQ(edges, (std::vector<int>{45 + 16 * -2, 45 + 16 * -2, 45 + 16 * -2 + 4, 45 + 16 * -2 + 8,
                                     45 + 16 * -2 + 12, 45 + 16 * -2 + 16}));
}

TEST(DrawBetweenSteps, TheCameraIsDrawnBetweenStepsSoWhatItFollowsStaysPut) {
  Scene scene;
  engine::SpriteRenderer& square = scene.AddSquare("Square", kRed, {0.0f, 0.0f});
  square.gameObject().AddComponent<Slider>().step = 0.3f;
  scene.camera->gameObject().AddComponent<Slider>().step = 0.3f;
  for (int frame = 0; frame < 9; ++frame) {
    scene.engine.RunDisplayFrame(1.0 / 144.0);
    EXPECT_EQ(LeftEdge(scene, 80), 45 - 8) << "frame " << frame;
  }
}

TEST(DrawBetweenSteps, AJumpAndAFreshRendererAreDrawnWhereTheyAre) {
  Scene scene;
  engine::SpriteRenderer& square = scene.AddSquare("Square", kRed, {-2.0f, 0.0f});
  scene.engine.RunDisplayFrame(1.0 / 60.0);
  square.transform().SetPosition({2.0f, 0.0f, 0.0f});  // four units in one step: a jump
  scene.engine.RunDisplayFrame(1.0 / 120.0);
  ASSERT_FLOAT_EQ(scene.engine.InterpolationFraction(), 0.5f);
  EXPECT_EQ(LeftEdge(scene, 80), 45 + 16 * 2 - 8) << "not swept across the screen";

  engine::SpriteRenderer& other = scene.AddSquare("Other", kRed, {-2.0f, 2.0f});
  (void)other;
  scene.engine.RunDisplayFrame(1.0 / 120.0);  // no step: drawn at once, where it is
  EXPECT_EQ(LeftEdge(scene, 80 - 32), 45 + 16 * -2 - 8);
}

TEST(DrawBetweenSteps, ADisplayAtTheStepsRateDrawsEveryStepExactly) {
  Scene scene;
  engine::SpriteRenderer& square = scene.AddSquare("Square", kRed, {-2.0f, 0.0f});
  square.gameObject().AddComponent<Slider>();
  for (int frame = 1; frame <= 4; ++frame) {
    scene.engine.RunDisplayFrame(1.0 / 60.0);
    EXPECT_EQ(scene.engine.InterpolationFraction(), 1.0f);
    EXPECT_EQ(LeftEdge(scene, 80), 45 + 16 * -2 - 8 + 8 * frame) << "frame " << frame;
  }
}

}  // namespace
