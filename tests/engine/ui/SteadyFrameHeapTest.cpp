// A steady frame makes no heap call. The scene has what the review scenes show:
// sprites of several sorting orders enabled out of order (so the draw list is
// sorted every frame), an overlay drawing text blocks beside them, a canvas with
// a translucent nine-slice panel, sliced buttons (one greyed out with its own
// picture), labels with colour markup, one whose text is set every frame and
// cycles through a few values (as the gallery's heat meter does), and a filled
// bar that moves. It runs until everything it shows has been seen once, then is
// counted over many frames: unread (every frame of a headless run but a
// screenshot's) and read back (a screenshot's, drawn by SDL's software renderer).
//
// The read-back frames keep to what SDL draws without a heap call of its own:
// every texture in one blend and modulation state, no copy crossing the view's
// edge, nothing turned or mirrored (SDL's software renderer makes temporary
// surfaces for those; see docs/architecture.md, Drawing and heap use).
#include "UiTestSupport.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "support/CountingAllocator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ui_test;

engine::SpritePtr Solid(const std::string& name, int size, engine::Rgba color) {
  auto texture = std::make_shared<engine::Texture>(name, size, size);
  texture->Fill(color);
  return engine::MakeSprite(name, texture);
}

/// A framed square: an opaque border around a translucent middle.
engine::SpritePtr Frame(const std::string& name, engine::Rgba edge, engine::Rgba middle) {
  auto texture = std::make_shared<engine::Texture>(name, 12, 12);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) texture->SetPixel(x, y, (x < 3 || y < 3 || x > 8 || y > 8) ? edge : middle);
  }
  return engine::MakeSprite(name, texture);
}

engine::Image& Sliced(engine::Image& image, const engine::SpritePtr& sprite) {
  image.SetSprite(sprite);
  image.SetType(engine::ImageType::Sliced);
  image.SetSliceBorder({3, 3, 3, 3});
  image.SetBorderScale(4.0f);
  return image;
}

engine::Label& AddLabel(UiScene& scene, engine::GameObject& parent, RefRect rect, std::string_view text,
                        engine::TextAlign align) {
  auto& label = scene.AddObject(parent, "Label", rect).AddComponent<engine::Label>();
  label.SetText(text);
  label.SetFontSize(40.0f);
  label.SetAlignment(align);
  label.SetVerticalAlignment(engine::TextVerticalAlign::Middle);
  return label;
}

struct ReviewLikeScene {
  ReviewLikeScene() {
    engine::World& world = scene.world();
    engine::GameObject& cameraObject = world.CreateObject("Camera");
    cameraObject.SetTag("MainSceneCamera");
    cameraObject.AddComponent<engine::Camera>().orthographicSize = 8.0f;
    const int orders[] = {2, 0, 1, 0, 2, 1};
    for (int i = 0; i < 6; ++i) {
      engine::GameObject& block = world.CreateObject("block");
      block.transform().SetPosition({-2.5f + static_cast<float>(i), -5.0f + 0.5f * static_cast<float>(i % 2), 0.0f});
      auto& renderer = block.AddComponent<engine::SpriteRenderer>();
      renderer.SetSprite(Solid("block" + std::to_string(i), 16, {200, static_cast<std::uint8_t>(40 * i), 90, 255}));
      renderer.SetColor({0.85f, 0.68f, 0.45f, 1.0f});
      renderer.SetSortingOrder(orders[i]);
    }
    engine::Graphics& graphics = *scene.graphics;
    graphics.AddOverlay([&graphics](engine::RenderBackend& backend) {
      const engine::Color shade{0.92f, 0.92f, 0.88f, 1.0f};
      graphics.Text().Draw(backend, graphics.RegularFont(), 11, "block_1 (anim)", {100.0f, 900.0f}, shade,
                           engine::TextAlign::Center);
      graphics.Text().Draw(backend, graphics.RegularFont(), 11, "Ground A [Ground]\nsecond line",
                           {300.0f, 880.0f}, shade, engine::TextAlign::Center);
      graphics.Text().Draw(backend, graphics.BoldFont(), 16, "Deepbore art sheet", {12.0f, 10.0f},
                           engine::Color::White());
    });

    engine::GameObject& root = scene.AddCanvas("Gallery").gameObject();
    engine::Image& panel = Sliced(scene.AddImage(root, "Panel", {40, 40, 1000, 980}), Frame("panel", kBlue, {0, 0, 80, 200}));
    panel.SetColor({1.0f, 1.0f, 1.0f, 0.92f});
    const engine::SpritePtr buttonSprite = Frame("button", kWhite, {90, 90, 120, 255});
    for (int i = 0; i < 3; ++i) {
      engine::Button& button = scene.AddButton(panel.gameObject(), "Button", {40.0f + 300.0f * i, 200, 280, 110});
      Sliced(*button.gameObject().GetComponent<engine::Image>(), buttonSprite);
      button.SetDisabledSprite(Frame("button_disabled", {120, 120, 120, 255}, {60, 60, 60, 255}));
      if (i == 2) button.SetInteractable(false);
      AddLabel(scene, button.gameObject(), {0, 0, 280, 110}, i == 2 ? "Disabled" : "Play", engine::TextAlign::Center);
    }
    AddLabel(scene, panel.gameObject(), {40, 20, 920, 80}, "Widget gallery", engine::TextAlign::Left).SetBold(true);
    AddLabel(scene, panel.gameObject(), {40, 100, 920, 60},
             "Price <color=#FFD24A>1200</color>  Level <color=#7FD4FF>3</color>/<color=#7FD4FF>5</color>",
             engine::TextAlign::Right);
    heat = &AddLabel(scene, root, {730, 1290, 320, 96}, "Heat", engine::TextAlign::Left);
    fill = &scene.AddImage(root, "Fill", {60, 1300, 600, 48});
    fill->SetSprite(Solid("fill", 4, {255, 120, 0, 255}));
    fill->SetType(engine::ImageType::Filled);
  }

  /// One frame: the heat meter moves and its label is set, as the gallery does.
  void Step(bool read) {
    const int value = 40 + (frame++ % 4) * 15;
    fill->SetFillAmount(static_cast<float>(value) / 100.0f);
    char text[64];
    std::snprintf(text, sizeof text, "Heat <color=%s>%d%%</color>", value > 75 ? "#FF5A3C" : "#FFC040", value);
    heat->SetText(text);
    scene.Frame();
    if (read) scene.backend->Flush();
  }

  /// A display frame of seconds on a display faster than the steps: the blocks
  /// slide (so the frames between steps draw them between two places) and the
  /// camera follows them.
  void DisplayFrame(double seconds, bool read) {
    if (sliding.empty()) {
      for (engine::GameObject* object : scene.world().Objects()) {
        if (object->Name() == "block" || object->Name() == "Camera") sliding.push_back(&object->transform());
      }
    }
    const float shift = (frame++ % 2 == 0) ? 0.02f : -0.02f;
    for (engine::Transform* transform : sliding) {
      engine::Vector3 position = transform->Position();
      position.x += shift;
      transform->SetPosition(position);
    }
    scene.engine.RunDisplayFrame(seconds);
    if (read) scene.backend->Flush();
  }

  UiScene scene;
  std::vector<engine::Transform*> sliding;
  engine::Label* heat = nullptr;
  engine::Image* fill = nullptr;
  int frame = 0;
};

TEST(SteadyFrame, MakesNoHeapCall) {
  ReviewLikeScene review;
  for (int i = 0; i < 8; ++i) review.Step(false);  // every heat value seen, every text rendered

  heap_count::Counts before = heap_count::Now();
  for (int i = 0; i < 120; ++i) review.Step(false);
  EXPECT_EQ((heap_count::Now() - before).Calls(), 0u) << "unread frames (headless run)";

  for (int i = 0; i < 4; ++i) review.Step(true);  // uploads
  before = heap_count::Now();
  for (int i = 0; i < 30; ++i) review.Step(true);
  EXPECT_EQ((heap_count::Now() - before).Calls(), 0u) << "frames read back (screenshots)";

  EXPECT_NE(review.scene.Pixel(40, 40), kBlack) << "the panel is drawn";
  EXPECT_EQ(review.scene.ui->NineSlices().Size(), 3u) << "panel, button, greyed-out button";
}

}  // namespace

TEST(SteadyFrame, DrawingBetweenStepsMakesNoHeapCall) {
  ReviewLikeScene review;
  for (int i = 0; i < 16; ++i) review.DisplayFrame(1.0 / 144.0, false);
  ASSERT_LT(review.scene.engine.InterpolationFraction(), 1.0f) << "the last frame is between two steps";

  heap_count::Counts before = heap_count::Now();
  for (int i = 0; i < 288; ++i) review.DisplayFrame(1.0 / 144.0, false);
  EXPECT_EQ((heap_count::Now() - before).Calls(), 0u) << "unread frames at 144 Hz";

  for (int i = 0; i < 8; ++i) review.DisplayFrame(1.0 / 144.0, true);
  before = heap_count::Now();
  for (int i = 0; i < 60; ++i) review.DisplayFrame(1.0 / 144.0, true);
  EXPECT_EQ((heap_count::Now() - before).Calls(), 0u) << "frames read back at 144 Hz";
}
