#pragma once
// Font: one TrueType font file, opened with SDL2_ttf at as many pixel sizes as
// are asked for (each size is opened on first use and kept). The game uses DejaVu
// Sans, regular and bold; the paths can be overridden (GraphicsOptions).
//
// The file is read once, when the font is made, through the content reader
// (engine/file/ContentFile.h, up to kMaxFileBytes), and every size is opened from
// those bytes in memory: a size first asked for mid-game reads no file, and a
// font packaged with the game (a phone's assets) needs nothing more than the
// content reader does.
//
// A font whose file is missing or unreadable logs one error naming the path when
// it is made; it then measures every string as empty and renders nothing, so UI
// code never has to check (IsLoaded tells, Error says why).
//
// Strings are UTF-8 and measured and rendered as one line (no wrapping, '\n' is
// not special here; TextCache splits lines). Rendering gives an engine Texture,
// which any back end can draw. Owned by whoever made it (Graphics owns the
// game's two fonts). TextCache keys its entries by Id(), never by address, so a
// font made where a freed one lived never picks up the old one's strings.
//
// Main thread only.

#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct _TTF_Font;

namespace engine {

/// Width and height of a piece of text in pixels.
struct TextSize {
  int width = 0;
  int height = 0;
  constexpr bool operator==(const TextSize&) const = default;
};

/// How one character is placed when text is put together glyph by glyph
/// (GlyphCache), in the terms SDL2_ttf lays out a shaped line with: the pen
/// moves by advance64 (1/64 pixel, not rounded), each glyph sits at the pen's
/// whole pixel, and its ink spans inkLeft..inkRight pixels from there.
struct GlyphMetrics {
  /// False for a font that failed (or a size that did not open).
  bool found = false;
  int advance64 = 0;
  int inkLeft = 0;
  int inkRight = 0;  // inkLeft == inkRight: no ink (a space)
  constexpr bool operator==(const GlyphMetrics&) const = default;
};

class Font {
 public:
  static constexpr const char* kDefaultRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kDefaultBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  /// The largest font file read, in bytes (32 MiB; DejaVu Sans is under 1 MiB).
  static constexpr std::size_t kMaxFileBytes = std::size_t{32} << 20;

  /// Opens the font file (and SDL2_ttf, which counts its users). On failure logs
  /// "Font: cannot open '<path>': <reason>" and makes an empty font.
  explicit Font(std::filesystem::path path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool IsLoaded() const { return loaded_; }
  /// Why the font is not loaded (names the path); empty when it is.
  const std::string& Error() const { return error_; }
  const std::filesystem::path& Path() const { return path_; }
  /// Unique among all fonts made during the run (cache keys use it).
  std::uint64_t Id() const { return id_; }

  /// Size of text as one line at pixelSize: the advance width, and the font's line
  /// height (so runs of one line share a height). {0, 0} for a font that failed.
  TextSize Measure(std::string_view text, int pixelSize) const;
  /// Height of a rendered line (ascent + descent) at pixelSize.
  int LineHeight(int pixelSize) const;
  /// Distance between the tops of two lines at pixelSize.
  int LineSkip(int pixelSize) const;
  /// Distance from a line's top to its baseline at pixelSize.
  int Ascent(int pixelSize) const;

  /// text as one line, anti-aliased, in color (alpha kept in the texture's alpha),
  /// a texture of Measure(text) pixels. Null for empty text or a font that failed.
  TexturePtr Render(std::string_view text, int pixelSize, Color color) const;

  // -- Glyph by glyph (GlyphCache) ----------------------------------------------------
  /// The metrics of one character at pixelSize. The advance is the one the
  /// shaped line moves by (SDL2_ttf with HarfBuzz keeps HarfBuzz's unrounded
  /// advances and floors each position): taken as the width of 128 copies less
  /// that of 64, which is exactly 64 advances whatever the rounding. A character
  /// the font lacks measures as the glyph drawn for it. Measures two strings with
  /// SDL2_ttf (heap calls): callers keep the result.
  GlyphMetrics Glyph(char32_t codepoint, int pixelSize) const;
  /// What the shaped line adds between previous and next (1/64 pixel): the
  /// font's kerning table when SDL2_ttf lays out without HarfBuzz; 0 with
  /// HarfBuzz, whose shaping of the game's fonts applies no pair kerning (their
  /// shaped widths are those with kerning switched off), so the glyphs put
  /// together match it.
  int Kerning64(char32_t previous, char32_t next, int pixelSize) const;
  /// Whether Kerning64 can be other than 0 (SDL2_ttf lays out without HarfBuzz).
  static bool KernsPairs();
  /// One character rendered as Render renders it alone (its ink left of the pen
  /// shifts the pen right by as much).
  TexturePtr RenderGlyph(char32_t codepoint, int pixelSize, Color color) const;

 private:
  struct TtfLease {
    TtfLease();
    ~TtfLease();
    bool ok;
  };
  struct FontCloser {
    void operator()(_TTF_Font* font) const;
  };
  /// The font at pixelSize (clamped to 1..512), opened now from bytes_ if need be;
  /// null on failure.
  _TTF_Font* AtSize(int pixelSize) const;

  TtfLease ttf_;  // first in, last out: every font closes before SDL2_ttf stops
  std::filesystem::path path_;
  std::string bytes_;  // the file; every open size reads from it, so it outlives sizes_
  std::uint64_t id_;
  bool loaded_ = false;
  std::string error_;
  mutable std::map<int, std::unique_ptr<_TTF_Font, FontCloser>> sizes_;
};

}  // namespace engine
