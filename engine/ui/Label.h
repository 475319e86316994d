#pragma once
// Label: text drawn into its UiRect with the Graphics service's fonts (DejaVu Sans
// regular or bold), through its text cache. A UiElement component owned by its
// GameObject; see UiElement for when it is drawn. Not a raycast target by default
// (the button or panel behind it takes the press).
//
// Rich text: with RichText on (the default) the text may colour parts of itself:
//   label.SetText("<color=#D5B85A>250</color>");      // a gold price
// See RichText for the markup; text outside tags, unknown and broken tags are
// shown in the label's Color. The text is parsed once per change of text (or of
// the RichText flag), never while drawing.
//
// Colours: text outside tags is Color; a tagged run has its tag's red, green and
// blue, and its tag's alpha times Color's alpha, so fading the label fades all
// of it. Both are multiplied by StateTint.
//
// Placement: FontSize is in reference units (a 48-unit label is 24 pixels on the
// default view; the pixel size is rounded, at least 1). Lines are split at '\n',
// one line skip of the font apart; the block (line count x line skip, the last
// line counting its line height) is placed at the top, middle or bottom of the
// rectangle, and each line on its own at the left, centre or right. There is no
// wrapping and no clipping: text wider than the rectangle runs past its edges as
// the alignment pushes it. Pixel positions are rounded so text stays crisp.
//
// Every run is drawn from the Graphics service's text cache, which keeps its
// texture and its width (the advance to the next run); so drawing a label, and
// setting a text it has shown lately, makes no heap call.
//
// ComposeGlyphs (off by default) is for a text that changes every few frames
// (a readout: the depth, the bounty): each run is then measured and drawn glyph
// by glyph from the text cache's glyphs (GlyphCache), so a new text made of
// glyphs the label has shown before is neither rendered nor cached and makes no
// heap call. Such text has no ligatures; otherwise it looks as the shaped text
// does (same advances, same pixels). Static text keeps it off.
//
// Without a Graphics service (or with a font that failed to open) nothing is
// drawn. Main thread only.

#include "engine/math/Vector.h"
#include "engine/render/TextCache.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiElement.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Font;

class Label : public UiElement {
 public:
  Label() : UiElement(false) {}

  /// The text as written, markup included.
  const std::string& Text() const { return text_; }
  /// Sets the text; parsed now if it differs from the current one (the label's
  /// storage is reused, so a same-length change makes no heap call).
  void SetText(std::string_view text);

  /// Whether markup is read (on) or shown as written (off).
  bool RichTextEnabled() const { return richText_; }
  void SetRichTextEnabled(bool enabled);
  /// The parsed lines and runs of the current text.
  const RichText& Parsed() const { return parsed_; }

  /// Whether runs are put together glyph by glyph (see the file comment).
  bool ComposeGlyphs() const { return composeGlyphs_; }
  void SetComposeGlyphs(bool compose) { composeGlyphs_ = compose; }

  /// Size in reference units. Default 36.
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  /// The font's pixel size in a frame of that scale: FontSize x scale, rounded, at least 1.
  int PixelSize(float unitScale) const;
  bool Bold() const { return bold_; }
  void SetBold(bool bold) { bold_ = bold; }

  /// The colour of text outside tags. Default white.
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }

  TextAlign Alignment() const { return align_; }
  void SetAlignment(TextAlign align) { align_ = align; }
  TextVerticalAlign VerticalAlignment() const { return verticalAlign_; }
  void SetVerticalAlignment(TextVerticalAlign align) { verticalAlign_ = align; }

  /// The block's size in pixels at a scale (widest line, lines as placed); zero
  /// without a Graphics service. For layouts that size a panel to its text (the
  /// runs are rendered into the text cache on the way).
  TextSize Measure(Graphics& graphics, float unitScale);

  void Draw(UiDrawContext& context, const UiFrame& frame) override;

 private:
  const Font& FontOf(Graphics& graphics) const;
  /// The colour a run is drawn in, before alpha (the cache entry's colour).
  Color RunColor(const RichTextRun& run) const;
  /// Width of one run (its advance to the next).
  float RunWidth(TextCache& cache, const Font& font, int pixelSize, const RichTextRun& run) const;
  /// Sum of the run widths of a line.
  float LineWidth(TextCache& cache, const Font& font, int pixelSize, std::size_t line) const;
  /// Height of the whole block.
  int BlockHeight(const Font& font, int pixelSize) const;
  void Reparse();

  std::string text_;
  RichText parsed_;
  bool richText_ = true;
  bool composeGlyphs_ = false;
  float fontSize_ = 36.0f;
  bool bold_ = false;
  Color color_ = Color::White();
  TextAlign align_ = TextAlign::Left;
  TextVerticalAlign verticalAlign_ = TextVerticalAlign::Top;
};

}  // namespace engine
