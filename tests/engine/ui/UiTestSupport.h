#pragma once
// Shared pieces of the interface tests: an engine with a headless Graphics service
// on the game's 540 x 960 view and the UiSystem, so one reference unit is half a
// pixel. Widgets are placed by their top-left corner and size in reference units
// from the canvas's top-left corner: Place(object, {200, 400, 300, 100}) covers
// screen pixels x 100..250, y 200..250.

#include "engine/core/Engine.h"
#include "engine/object/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

namespace engine {
inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
  return out << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace engine

namespace ui_test {

inline constexpr engine::Rgba kBlack{0, 0, 0, 255};
inline constexpr engine::Rgba kRed{255, 0, 0, 255};
inline constexpr engine::Rgba kGreen{0, 255, 0, 255};
inline constexpr engine::Rgba kBlue{0, 0, 255, 255};
inline constexpr engine::Rgba kWhite{255, 255, 255, 255};

inline constexpr engine::Color kRedColor{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr engine::Color kGreenColor{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr engine::Color kBlueColor{0.0f, 0.0f, 1.0f, 1.0f};

/// Channels within tolerance of each other (SDL rounds colour modulation).
inline testing::AssertionResult Near(engine::Rgba actual, engine::Rgba expected, int tolerance = 3) {
  const auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
  if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b)) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "got " << actual << ", expected " << expected;
}

/// A rectangle in reference units from the canvas's top-left corner, y down.
struct RefRect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
};

/// Pins object's UiRect (added if missing) to the parent's top-left corner.
inline engine::UiRect& Place(engine::GameObject& object, RefRect rect) {
  engine::UiRect* ui = object.GetComponent<engine::UiRect>();
  if (ui == nullptr) ui = &object.AddComponent<engine::UiRect>();
  ui->SetPinned({0.0f, 1.0f}, {rect.width, rect.height}, {rect.x, -rect.y});
  return *ui;
}

struct UiScene {
  UiScene() {
    auto created = engine::HeadlessBackend::Create();
    backend = created.get();
    graphics = &engine.AddService<engine::Graphics>(engine, std::move(created));
    ui = &engine.AddService<engine::UiSystem>(engine);
  }

  engine::World& world() { return engine.world(); }

  engine::Canvas& AddCanvas(const std::string& name, int sortOrder = 0, engine::GameObject* parent = nullptr) {
    engine::GameObject& object = world().CreateObject(name, parent);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.SetSortOrder(sortOrder);
    return canvas;
  }
  engine::GameObject& AddObject(engine::GameObject& parent, const std::string& name, RefRect rect) {
    engine::GameObject& object = world().CreateObject(name, &parent);
    Place(object, rect);
    return object;
  }
  engine::Image& AddImage(engine::GameObject& parent, const std::string& name, RefRect rect,
                          engine::Color color = engine::Color::White()) {
    auto& image = AddObject(parent, name, rect).AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
  }
  /// A white image with a button on it.
  engine::Button& AddButton(engine::GameObject& parent, const std::string& name, RefRect rect) {
    engine::Image& image = AddImage(parent, name, rect);
    return image.gameObject().AddComponent<engine::Button>();
  }

  /// Runs one engine frame, which draws the UI over a black clear.
  void Frame() { engine.Step(1.0f / 60.0f); }
  engine::Rgba Pixel(int x, int y) const { return backend->ReadPixel(x, y); }

  /// A tap: down and up at one point.
  void Tap(engine::Vector2 at, int pointer = 0) {
    ui->PointerDown(pointer, at);
    ui->PointerUp(pointer, at);
  }

  engine::Engine engine;
  engine::HeadlessBackend* backend = nullptr;  // owned by graphics
  engine::Graphics* graphics = nullptr;        // owned by the engine
  engine::UiSystem* ui = nullptr;              // owned by the engine
};

}  // namespace ui_test
