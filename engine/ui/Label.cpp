/*
 * Turns a label's parsed runs into widths, a block height and positioned draws. Changing the text
 * or the markup flag parses again into parsed_, which Measure and Draw then only read. Both get
 * pixel size, font and line widths from the same helpers, so a measured size agrees with what is
 * drawn. Each run takes one of two routes, glyph by glyph or as a cached texture, and
 * composeGlyphs_ must pick the same route for measuring and drawing.
 */
#include "engine/ui/Label.h"

#include "engine/render/Font.h"
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Label::SetText(std::string_view text) {
  // Setting the same text again every frame costs one comparison and keeps the current parse.
  if (text == text_) return;
  text_.assign(text);
  Reparse();
}

void Label::SetRichTextEnabled(bool enabled) {
  if (enabled == richText_) return;
  richText_ = enabled;
  Reparse();
}

void Label::Reparse() { parsed_.Assign(text_, richText_); }

int Label::PixelSize(float unitScale) const {
  // At a scale of 0.5 a size of 36 gives 18; at 0.01 it gives 0.36, which rounds to 0 and is
  // raised to 1.
  return std::max(1, static_cast<int>(std::lround(fontSize_ * unitScale)));
}

const Font& Label::FontOf(Graphics& graphics) const { return bold_ ? graphics.BoldFont() : graphics.RegularFont(); }

Color Label::RunColor(const RichTextRun& run) const {
  const Color tint = StateTint();
  if (!run.color) return MultiplyColor(color_, tint);
  // The label's own red, green and blue are left out here. A tag alpha of 0.5 on a label alpha of
  // 0.5 with an opaque tint gives 0.25.
  return {run.color->r * tint.r, run.color->g * tint.g, run.color->b * tint.b, run.color->a * color_.a * tint.a};
}

float Label::RunWidth(TextCache& cache, const Font& font, int pixelSize, const RichTextRun& run) const {
  if (composeGlyphs_) return static_cast<float>(cache.Glyphs().Measure(font, pixelSize, run.text).width);
  // Asks with the colour Draw will use, so measuring and drawing request the same cached run.
  return static_cast<float>(cache.Run(font, pixelSize, run.text, RunColor(run)).size.width);
}

float Label::LineWidth(TextCache& cache, const Font& font, int pixelSize, std::size_t line) const {
  float width = 0.0f;
  for (std::size_t r = 0; r < parsed_.RunCount(line); ++r) width += RunWidth(cache, font, pixelSize, parsed_.Run(line, r));
  return width;
}

int Label::BlockHeight(const Font& font, int pixelSize) const {
  // Needs at least one line, since LineCount() - 1 is unsigned; both callers return early on an
  // empty parse. Three lines with a skip of 40 and a line height of 44 give 2 x 40 + 44 = 124.
  return static_cast<int>(parsed_.LineCount() - 1) * font.LineSkip(pixelSize) + font.LineHeight(pixelSize);
}

TextSize Label::Measure(Graphics& graphics, float unitScale) {
  const Font& font = FontOf(graphics);
  if (!font.IsLoaded() || parsed_.Empty()) return {};
  const int pixelSize = PixelSize(unitScale);
  float widest = 0.0f;
  for (std::size_t line = 0; line < parsed_.LineCount(); ++line) {
    widest = std::max(widest, LineWidth(graphics.Text(), font, pixelSize, line));
  }
  return {static_cast<int>(std::ceil(widest)), BlockHeight(font, pixelSize)};
}

void Label::Draw(UiDrawContext& context, const UiFrame& frame) {
  if (context.graphics == nullptr || parsed_.Empty()) return;
  Graphics& graphics = *context.graphics;
  TextCache& cache = graphics.Text();
  const Font& font = FontOf(graphics);
  if (!font.IsLoaded()) return;
  const int pixelSize = PixelSize(frame.scale);

  const RectF& rect = frame.rect;
  const auto blockHeight = static_cast<float>(BlockHeight(font, pixelSize));
  float top = rect.y;
  // A block taller than the rectangle gives a negative offset: 124 in a height of 100 starts 12
  // above the top edge and ends 12 below the bottom.
  if (verticalAlign_ == TextVerticalAlign::Middle) top += (rect.height - blockHeight) * 0.5f;
  if (verticalAlign_ == TextVerticalAlign::Bottom) top += rect.height - blockHeight;
  const auto lineSkip = static_cast<float>(font.LineSkip(pixelSize));

  TextureDraw draw;
  for (std::size_t line = 0; line < parsed_.LineCount(); ++line, top += lineSkip) {
    float x = rect.x;
    // Left-aligned lines need no width up front, so the measuring pass over their runs is skipped.
    if (align_ != TextAlign::Left) {
      const float width = LineWidth(cache, font, pixelSize, line);
      x += align_ == TextAlign::Center ? (rect.width - width) * 0.5f : rect.width - width;
    }
    for (std::size_t r = 0; r < parsed_.RunCount(line); ++r) {
      const RichTextRun run = parsed_.Run(line, r);
      const Color color = RunColor(run);
      if (composeGlyphs_) {
        x += cache.Glyphs().Draw(context.backend, font, pixelSize, run.text, {x, top}, color);
        continue;
      }
      const CachedText& cached = cache.Run(font, pixelSize, run.text, color);
      // Parsing splits at line breaks, so a run is a single line and the front entry holds all of
      // it. An invisible run is not drawn but still advances x below.
      if (color.a > 0.0f && !cached.lines.empty() && cached.lines.front().texture) {
        const TexturePtr& texture = cached.lines.front().texture;
        // Only the destination is rounded; x and top keep their fractions, so rounding errors do
        // not add up along the line.
        draw.destination = {std::round(x), std::round(top), static_cast<float>(texture->Width()),
                            static_cast<float>(texture->Height())};
        // The run's red, green and blue went into the cached text already; multiplying by them
        // here would apply them twice.
        draw.color = {1.0f, 1.0f, 1.0f, color.a};
        context.backend.DrawTexture(texture, draw);
      }
      x += static_cast<float>(cached.size.width);
    }
  }
}

}  // namespace engine
