#pragma once
// MaterialPropertyBlock: per-renderer material values by name ("_MainTex",
// "_Tint", "_VerticalOffset"), the way game code changes what one renderer shows
// without touching others. Read a renderer's block, change it, write it back:
//
//   engine::MaterialPropertyBlock block;
//   renderer.GetPropertyBlock(block);
//   block.SetFloat("_VerticalOffset", offset);
//   renderer.SetPropertyBlock(block);
//
// Values not set in the block fall back to the material's defaults (tint white,
// offset 0, no texture).

#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class MaterialPropertyBlock {
 public:
  void SetFloat(std::string_view name, float value) { values_[std::string(name)] = value; }
  void SetColor(std::string_view name, Color value) { values_[std::string(name)] = value; }
  void SetTexture(std::string_view name, TexturePtr value) { values_[std::string(name)] = std::move(value); }

  /// The value, or fallback when the block has no value of that type under name.
  float GetFloat(std::string_view name, float fallback = 0.0f) const { return Get<float>(name, fallback); }
  Color GetColor(std::string_view name, Color fallback = Color::White()) const { return Get<Color>(name, fallback); }
  TexturePtr GetTexture(std::string_view name) const { return Get<TexturePtr>(name, nullptr); }

  bool Has(std::string_view name) const { return values_.find(name) != values_.end(); }
  bool IsEmpty() const { return values_.empty(); }
  void Clear() { values_.clear(); }

 private:
  using Value = std::variant<float, Color, TexturePtr>;
  template <class T>
  T Get(std::string_view name, T fallback) const {
    auto it = values_.find(name);
    if (it == values_.end()) return fallback;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return fallback;
  }
  std::map<std::string, Value, std::less<>> values_;
};

/// Material property names the game uses.
namespace material {
inline constexpr std::string_view kMainTex = "_MainTex";
inline constexpr std::string_view kTint = "_Tint";
inline constexpr std::string_view kVerticalOffset = "_VerticalOffset";
/// ScrollingGround: how many times the texture repeats across the rectangle's
/// width (default 1; values below 0.01 count as 1).
inline constexpr std::string_view kTiling = "_Tiling";
}  // namespace material

}  // namespace engine
