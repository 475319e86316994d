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
// Reading it: LineCount lines, RunCount(line) runs in each, Run(line, i) gives a
// run's text (a view into this value, valid while it lives and is not assigned
// again) and colour.
//
// A value type: copy it, compare it. Assign parses into the value it is called on
// and keeps its storage, so a label whose text changes every frame makes no heap
// call once it has held a text as long. Parsing never fails and never throws
// beyond running out of memory.

#include "engine/math/Vector.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A piece of one line in one colour.
struct RichTextRun {
  std::string_view text;
  /// The markup's colour; empty for text outside every tag.
  std::optional<Color> color;
};

class RichText {
 public:
  /// Parses markup (see the file comment).
  static RichText Parse(std::string_view text);
  /// The text as it stands, split into lines only, without any colour.
  static RichText Plain(std::string_view text);
  /// Parses text again into this value (markup read or, with markup false, the
  /// text as it stands), reusing its storage.
  void Assign(std::string_view text, bool markup = true);

  bool Empty() const { return lineStarts_.empty(); }
  std::size_t LineCount() const { return lineStarts_.size(); }
  /// Runs in a line (0 for a line without text).
  std::size_t RunCount(std::size_t line) const;
  /// Run index of a line, from 0.
  RichTextRun Run(std::size_t line, std::size_t index) const;
  /// The visible characters, lines joined with '\n' (markup removed).
  std::string VisibleText() const;

  bool operator==(const RichText&) const = default;

 private:
  struct Piece {
    std::uint32_t offset = 0;  // into visible_
    std::uint32_t length = 0;
    std::optional<Color> color;
    bool operator==(const Piece&) const = default;
  };
  void StartLine();
  void Append(char c, const std::optional<Color>& color);

  std::string visible_;                   // every run's characters, one after another
  std::vector<Piece> pieces_;             // the runs, line after line
  std::vector<std::uint32_t> lineStarts_; // index of each line's first piece
};

/// The colour of "#RRGGBB" / "#RRGGBBAA" (the '#' optional), or nothing.
std::optional<Color> ParseHexColor(std::string_view hex);

}  // namespace engine
