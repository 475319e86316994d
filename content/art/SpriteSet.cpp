/*
 * Keeps sprites in a vector for their order and a map from name to position for lookup; nothing is
 * removed or reordered, so positions stay valid and Replace can swap in place.
 */
#include "content/art/SpriteSet.h"

namespace Corvane::Content {

void SpriteSet::Add(std::string name, const PixelCanvas& canvas, float pixelsPerUnit, engine::Vector2 pivot,
                    engine::TextureWrap wrap) {
  if (index_.contains(name)) return;
  engine::TexturePtr texture = canvas.ToTexture(name);
  texture->SetWrap(wrap);
  // size() is the position the sprite is about to take, so this runs before push_back, and before
  // name is moved away.
  index_.emplace(name, sprites_.size());
  sprites_.push_back(engine::MakeSprite(std::move(name), std::move(texture), pixelsPerUnit, pivot));
}

bool SpriteSet::Replace(engine::SpritePtr sprite) {
  if (!sprite) return false;
  const auto it = index_.find(sprite->name);
  if (it == index_.end()) return false;
  sprites_[it->second] = std::move(sprite);
  return true;
}

engine::SpritePtr SpriteSet::Find(std::string_view name) const {
  const auto it = index_.find(std::string(name));
  return it == index_.end() ? nullptr : sprites_[it->second];
}

}  // namespace Corvane::Content
