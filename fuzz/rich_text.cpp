// Any label text parses into coloured runs, never a crash; the visible text of
// plain text (no '<') is the text itself.
#include "FuzzTarget.h"

#include "engine/ui/RichText.h"

#include <cstdlib>
#include <string_view>

DEEPBORE_FUZZ_TARGET(rich_text) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const engine::RichText parsed = engine::RichText::Parse(text);
  const std::string visible = parsed.VisibleText();
  if (text.find('<') == std::string_view::npos && text.find('\r') == std::string_view::npos && visible != text) {
    std::abort();
  }
  (void)engine::ParseHexColor(text);
  return 0;
}
