#include "engine/ui/Label.h"

#include "engine/render/Font.h"
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

void Label::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Reparse();
}

void Label::SetRichTextEnabled(bool enabled) {
  if (enabled == richText_) return;
  richText_ = enabled;
  Reparse();
}

void Label::Reparse() {
  parsed_ = richText_ ? RichText::Parse(text_) : RichText::Plain(text_);
  layoutValid_ = false;
}

int Label::PixelSize(float unitScale) const {
  return std::max(1, static_cast<int>(std::lround(fontSize_ * unitScale)));
}

const Font& Label::FontOf(Graphics& graphics) const { return bold_ ? graphics.BoldFont() : graphics.RegularFont(); }

void Label::EnsureLayout(const Font& font, int pixelSize) {
  if (layoutValid_ && layoutFont_ == font.Id() && layoutPixelSize_ == pixelSize) return;
  layout_.clear();
  layout_.reserve(parsed_.Lines().size());
  for (const RichTextLine& line : parsed_.Lines()) {
    LineLayout measured;
    measured.advances.reserve(line.runs.size());
    for (const RichTextRun& run : line.runs) {
      const auto advance = static_cast<float>(font.Measure(run.text, pixelSize).width);
      measured.advances.push_back(advance);
      measured.width += advance;
    }
    layout_.push_back(std::move(measured));
  }
  lineSkip_ = font.LineSkip(pixelSize);
  lineHeight_ = font.LineHeight(pixelSize);
  layoutFont_ = font.Id();
  layoutPixelSize_ = pixelSize;
  layoutValid_ = true;
}

TextSize Label::Measure(Graphics& graphics, float unitScale) {
  const Font& font = FontOf(graphics);
  if (!font.IsLoaded() || parsed_.Empty()) return {};
  EnsureLayout(font, PixelSize(unitScale));
  float widest = 0.0f;
  for (const LineLayout& line : layout_) widest = std::max(widest, line.width);
  const int height = static_cast<int>(layout_.size() - 1) * lineSkip_ + lineHeight_;
  return {static_cast<int>(std::ceil(widest)), height};
}

void Label::Draw(UiDrawContext& context, const UiFrame& frame) {
  if (context.graphics == nullptr || parsed_.Empty()) return;
  Graphics& graphics = *context.graphics;
  const Font& font = FontOf(graphics);
  if (!font.IsLoaded()) return;
  const int pixelSize = PixelSize(frame.scale);
  EnsureLayout(font, pixelSize);

  const Color tint = StateTint();
  const Color base = MultiplyColor(color_, tint);
  const RectF& rect = frame.rect;
  const float blockHeight = static_cast<float>(static_cast<int>(layout_.size() - 1) * lineSkip_ + lineHeight_);
  float top = rect.y;
  if (verticalAlign_ == TextVerticalAlign::Middle) top += (rect.height - blockHeight) * 0.5f;
  if (verticalAlign_ == TextVerticalAlign::Bottom) top += rect.height - blockHeight;

  const std::vector<RichTextLine>& lines = parsed_.Lines();
  for (std::size_t i = 0; i < lines.size(); ++i, top += static_cast<float>(lineSkip_)) {
    const LineLayout& line = layout_[i];
    float x = rect.x;
    if (align_ == TextAlign::Center) x += (rect.width - line.width) * 0.5f;
    if (align_ == TextAlign::Right) x += rect.width - line.width;
    for (std::size_t r = 0; r < lines[i].runs.size(); ++r) {
      const RichTextRun& run = lines[i].runs[r];
      const Color color = run.color ? Color{run.color->r * tint.r, run.color->g * tint.g, run.color->b * tint.b,
                                            run.color->a * base.a}
                                    : base;
      if (color.a > 0.0f) {
        if (TexturePtr texture = graphics.Text().Get(font, pixelSize, run.text, color)) {
          TextureDraw draw;
          draw.destination = {std::round(x), std::round(top), static_cast<float>(texture->Width()),
                              static_cast<float>(texture->Height())};
          draw.color = {1.0f, 1.0f, 1.0f, color.a};
          context.backend.DrawTexture(texture, draw);
        }
      }
      x += line.advances[r];
    }
  }
}

}  // namespace engine
