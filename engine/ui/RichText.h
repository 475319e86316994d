#pragma once
// RichText: a label's text split into lines of coloured runs, parsed once when the
// text changes and kept by the Label.
//
// Markup:
//  - "<color=#RRGGBB>" or "<color=#RRGGBBAA>" (hex digits in either case, the tag
//    name too) starts a colour; "</color>" ends the innermost open one. Tags nest:
//    "<color=#FF0000>a<color=#00FF00>b</color>c</color>" is a red, b green, c red.
//  - Text outside every tag has no colour of its own (the label's colour).
//  - A colour still open at the end of the text runs to the end; colours carry
//    across line breaks.
//  - Anything else is text, shown as written: an unknown tag ("<colour=#FF0000>",
//    "<b>"), a broken one ("<color=#fff", "<color=#12345>", a tag without its
//    '>'), a "</color>" with no colour open.
//  - '\n' breaks the line; '\r' is dropped. There is no wrapping.
// Empty runs are dropped and neighbouring runs of the same colour are merged, so
// the number of runs is the number of colour changes. An empty text has no lines;
// any other text has one line more than it has '\n' (a line may have no runs).
//
// A value type: copy it, compare it. Parsing never fails and never throws beyond
// running out of memory.

#include "engine/math/Vector.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A piece of one line in one colour.
struct RichTextRun {
  std::string text;
  /// The markup's colour; empty for text outside every tag.
  std::optional<Color> color;
  bool operator==(const RichTextRun&) const = default;
};

struct RichTextLine {
  std::vector<RichTextRun> runs;
  bool operator==(const RichTextLine&) const = default;
};

class RichText {
 public:
  /// Parses markup (see the file comment).
  static RichText Parse(std::string_view text);
  /// The text as it stands, split into lines only, without any colour.
  static RichText Plain(std::string_view text);

  const std::vector<RichTextLine>& Lines() const { return lines_; }
  bool Empty() const { return lines_.empty(); }
  /// The visible characters, lines joined with '\n' (markup removed).
  std::string VisibleText() const;

  bool operator==(const RichText&) const = default;

 private:
  std::vector<RichTextLine> lines_;
};

/// The colour of "#RRGGBB" / "#RRGGBBAA" (the '#' optional), or nothing.
std::optional<Color> ParseHexColor(std::string_view hex);

}  // namespace engine
