#pragma once
// Shared pieces of the render tests: an engine with a headless Graphics service on
// a small 9:16 view (90 x 160 pixels, so a camera of size 5 at the origin shows
// 16 pixels per world unit: world (x, y) is screen (45 + 16x, 80 - 16y)), solid
// and striped textures, and colour comparison with a small tolerance for SDL's
// rounding in colour modulation and blending.

#include "engine/core/Engine.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
  return out << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace engine

namespace render_test {

inline constexpr engine::Rgba kBlack{0, 0, 0, 255};
inline constexpr engine::Rgba kRed{255, 0, 0, 255};
inline constexpr engine::Rgba kGreen{0, 255, 0, 255};
inline constexpr engine::Rgba kBlue{0, 0, 255, 255};
inline constexpr engine::Rgba kYellow{255, 255, 0, 255};
inline constexpr engine::Rgba kCyan{0, 255, 255, 255};
inline constexpr engine::Rgba kWhite{255, 255, 255, 255};

/// Channels within tolerance of each other.
inline testing::AssertionResult Near(engine::Rgba actual, engine::Rgba expected, int tolerance = 2) {
  const auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
  if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
      close(actual.a, expected.a)) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "got " << actual << ", expected " << expected;
}

inline engine::TexturePtr SolidTexture(const std::string& name, int width, int height, engine::Rgba color) {
  auto texture = std::make_shared<engine::Texture>(name, width, height);
  texture->Fill(color);
  return texture;
}

/// A texture whose rows, top to bottom, have the given colours (one texel row each).
inline engine::TexturePtr StripedTexture(int width, std::initializer_list<engine::Rgba> rows) {
  auto texture = std::make_shared<engine::Texture>("stripes", width, static_cast<int>(rows.size()));
  int y = 0;
  for (engine::Rgba color : rows) {
    for (int x = 0; x < width; ++x) texture->SetPixel(x, y, color);
    ++y;
  }
  return texture;
}

using TempDirectory = testing_support::TempDirectory;

inline constexpr engine::PixelSize kSmallView{90, 160};

/// An engine with a headless Graphics service and a camera at the origin.
struct Scene {
  explicit Scene(engine::PixelSize size = kSmallView) {
    auto created = engine::HeadlessBackend::Create(size);
    backend = created.get();
    graphics = &engine.AddService<engine::Graphics>(engine, std::move(created));
    engine::GameObject& cameraObject = engine.world().CreateObject("Camera");
    cameraObject.SetTag("MainSceneCamera");
    camera = &cameraObject.AddComponent<engine::Camera>();
  }

  /// A renderer showing sprite at a world position.
  engine::SpriteRenderer& AddSprite(const std::string& name, engine::SpritePtr sprite, engine::Vector2 position,
                                    int sortingOrder = 0) {
    engine::GameObject& object = engine.world().CreateObject(name);
    object.transform().SetPosition(engine::Vector3(position));
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(std::move(sprite));
    renderer.SetSortingOrder(sortingOrder);
    return renderer;
  }
  /// A one-unit square sprite of one colour (16 texels at 16 per unit).
  engine::SpriteRenderer& AddSquare(const std::string& name, engine::Rgba color, engine::Vector2 position,
                                    int sortingOrder = 0) {
    return AddSprite(name, engine::MakeSprite(name, SolidTexture(name, 16, 16, color)), position, sortingOrder);
  }

  /// Runs one engine frame, which draws and presents.
  void Frame() { engine.Step(1.0f / 60.0f); }
  engine::Rgba Pixel(int x, int y) const { return backend->ReadPixel(x, y); }

  engine::Engine engine;
  engine::HeadlessBackend* backend = nullptr;  // owned by graphics
  engine::Graphics* graphics = nullptr;        // owned by the engine
  engine::Camera* camera = nullptr;
};

}  // namespace render_test
