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
// the RichText flag), never while drawing; the run widths are measured once per
// change of text, font or pixel size.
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
// Without a Graphics service (or with a font that failed to open) nothing is
// drawn. Main thread only.

#include "engine/math/Vector.h"
#include "engine/render/TextCache.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiElement.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Font;

class Label : public UiElement {
 public:
  Label() : UiElement(false) {}

  /// The text as written, markup included.
  const std::string& Text() const { return text_; }
  /// Sets the text; parsed now if it differs from the current one.
  void SetText(std::string text);

  /// Whether markup is read (on) or shown as written (off).
  bool RichTextEnabled() const { return richText_; }
  void SetRichTextEnabled(bool enabled);
  /// The parsed lines and runs of the current text.
  const RichText& Parsed() const { return parsed_; }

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
  /// without a Graphics service. For layouts that size a panel to its text.
  TextSize Measure(Graphics& graphics, float unitScale);

  void Draw(UiDrawContext& context, const UiFrame& frame) override;

 private:
  struct LineLayout {
    float width = 0.0f;
    std::vector<float> advances;  // one per run
  };
  const Font& FontOf(Graphics& graphics) const;
  /// Measures the runs when the text, font or pixel size changed since last time.
  void EnsureLayout(const Font& font, int pixelSize);
  void Reparse();

  std::string text_;
  RichText parsed_;
  bool richText_ = true;
  float fontSize_ = 36.0f;
  bool bold_ = false;
  Color color_ = Color::White();
  TextAlign align_ = TextAlign::Left;
  TextVerticalAlign verticalAlign_ = TextVerticalAlign::Top;

  // Measured runs, valid for (layoutFont_, layoutPixelSize_) while layoutValid_.
  std::vector<LineLayout> layout_;
  std::uint64_t layoutFont_ = 0;
  int layoutPixelSize_ = 0;
  int lineSkip_ = 0;
  int lineHeight_ = 0;
  bool layoutValid_ = false;
};

}  // namespace engine
