/*
 * While enabled, the component keeps one drawing callback registered with the graphics service.
 * The callback reads the labels and headline each time it runs, so texts added later need no new
 * registration.
 */
#include "content/scenes/WorldLabels.h"

#include "engine/core/Engine.h"
#include "engine/render/Graphics.h"

namespace Corvane::Content {

void WorldLabels::Add(engine::GameObject& anchor, std::string text, engine::Vector2 offset) {
  labels_.push_back({engine::Weak<engine::GameObject>(&anchor), std::move(text), offset});
}

void WorldLabels::OnEnable() {
  auto* graphics = engine().FindService<engine::Graphics>();
  if (graphics == nullptr) return;
  // The callback captures this, so it must be removed before the component goes away; the stored
  // id is what OnDisable needs for that.
  overlay_ = graphics->AddOverlay([this, graphics](engine::RenderBackend& backend) {
    const engine::OrthographicView view = graphics->CurrentView();
    const engine::Font& font = graphics->RegularFont();
    for (const Label& label : labels_) {
      engine::GameObject* anchor = label.anchor.Get();
      if (anchor == nullptr || !anchor->ActiveInHierarchy()) continue;
      const engine::Vector2 at = anchor->transform().Position().XY() + label.offset;
      const engine::Vector2 screen = view.WorldToScreen(at);
      // Skips by height alone, with a 20-pixel margin: for a 600-pixel view, y = 610 is drawn and
      // y = 621 is not.
      if (screen.y < -20.0f || screen.y > static_cast<float>(view.pixels.height) + 20.0f) continue;
      graphics->Text().Draw(backend, font, pixelSize, label.text, screen, color, engine::TextAlign::Center,
                            engine::TextVerticalAlign::Top);
    }
    if (!headline_.empty()) {
      graphics->Text().Draw(backend, graphics->BoldFont(), 16, headline_, {12.0f, 10.0f}, engine::Color::White());
    }
  });
}

void WorldLabels::OnDisable() {
  // Zero means no overlay was registered, as when OnEnable found no graphics service.
  if (overlay_ == 0) return;
  if (auto* graphics = engine().FindService<engine::Graphics>()) graphics->RemoveOverlay(overlay_);
  overlay_ = 0;
}

}  // namespace Corvane::Content
