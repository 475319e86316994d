// Colour markup: what a label's text turns into (lines of coloured runs), for the
// forms the hangar uses (prices, the green MAX), nesting, alpha, and every broken
// form, which must come out as plain text rather than fail; parsing again into a
// value that held another text gives the same runs, without a heap call once the
// value has held a text as long.
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"
#include "support/CountingAllocator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::RichText;

/// A run written as its text and its colour as "#RRGGBBAA" (empty: no colour).
struct Run {
  // Both members are owned copies, so a description stays valid after the RichText it was made
  // from is gone.
  std::string text;
  std::string color;
};
using Lines = std::vector<std::vector<Run>>;

std::string Hex(const std::optional<engine::Color>& color) {
  if (!color) return "";
  // Adding 0.5 before the cast rounds to the nearest byte. Without it, a channel parsed from 80
  // hex (128 / 255) could come out as 127 if the float product fell just below 128.
  const auto byte = [](float channel) { return static_cast<int>(channel * 255.0f + 0.5f); };
  // Room for the hash, eight hex digits and the terminating zero, which holds as long as each
  // channel is within 0 to 1.
  char buffer[10];
  std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(color->r), byte(color->g), byte(color->b),
                byte(color->a));
  return buffer;
}

Lines Describe(const RichText& text) {
  Lines lines;
  for (std::size_t line = 0; line < text.LineCount(); ++line) {
    std::vector<Run> runs;
    for (std::size_t i = 0; i < text.RunCount(line); ++i) {
      const engine::RichTextRun run = text.Run(line, i);
      runs.push_back({std::string(run.text), Hex(run.color)});
    }
    // A line without runs is still added, so blank lines count in the comparison.
    lines.push_back(runs);
  }
  return lines;
}

// Comparing printed text spares Run an equality operator and makes a failure readable. A plain a
// followed by a green b prints as [{'a' -}{'b' #00FF00FF}]. A blank line prints as [] and a text
// with no lines as nothing, so the two stay distinct.
std::string Print(const Lines& lines) {
  std::string out;
  for (const auto& line : lines) {
    out += "[";
    for (const Run& run : line) out += "{'" + run.text + "' " + (run.color.empty() ? "-" : run.color) + "}";
    out += "]";
  }
  return out;
}

struct Case {
  const char* name;
  std::string markup;
  Lines expected;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name instead of its raw
// bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class RichTextParse : public testing::TestWithParam<Case> {};

TEST_P(RichTextParse, GivesTheRuns) {
  const Case& c = GetParam();
  EXPECT_EQ(Print(Describe(RichText::Parse(c.markup))), Print(c.expected)) << c.markup;
}

TEST_P(RichTextParse, AssignedOverAnotherTextGivesTheSameRuns) {
  const Case& c = GetParam();
  // The old text has four lines, one of them blank, and two colours, so lines, runs or colours
  // left behind by Assign would show in the result, most plainly for the empty markup.
  RichText reused = RichText::Parse("<color=#123456>old\n\nlines</color> and <color=#654321>runs</color>\nx");
  reused.Assign(c.markup);
  EXPECT_EQ(Print(Describe(reused)), Print(c.expected)) << c.markup;
  EXPECT_EQ(reused, RichText::Parse(c.markup));
}

// A trailing line break opens one more, empty line, while an empty text has no lines at all.
// Closing a nested tag returns to the colour around it, and neighbouring runs of one colour become
// one run. Only six or eight hex digits make a tag; with any other number the tag stays as text. A
// closing tag with nothing open is text too, so in ExtraClose the first one ends the red and the
// second is shown.
const Case kCases[] = {
    {"Empty", "", {}},
    {"Plain", "Planet: Ferros", {{{"Planet: Ferros", ""}}}},
    {"AffordablePrice", "<color=#D5B85A>250</color>", {{{"250", "#D5B85AFF"}}}},
    {"MaxMarker", "<color=#0B6623>MAX</color>", {{{"MAX", "#0B6623FF"}}}},
    {"TextAroundTag", "Cost <color=#BA1A1B>100</color> now", {{{"Cost ", ""}, {"100", "#BA1A1BFF"}, {" now", ""}}}},
    {"LowerCaseHexAndTagName", "<COLOR=#d5b85a>x</Color>", {{{"x", "#D5B85AFF"}}}},
    {"WithAlpha", "<color=#FF000080>half</color>", {{{"half", "#FF000080"}}}},
    {"Nested",
     "<color=#FF0000>a<color=#00FF00>b</color>c</color>d",
     {{{"a", "#FF0000FF"}, {"b", "#00FF00FF"}, {"c", "#FF0000FF"}, {"d", ""}}}},
    {"SameColourMerges", "<color=#FF0000>a</color><color=#FF0000>b</color>", {{{"ab", "#FF0000FF"}}}},
    {"EmptyTagDropped", "<color=#FF0000></color>x", {{{"x", ""}}}},
    {"OpenToTheEnd", "<color=#FF0000>abc", {{{"abc", "#FF0000FF"}}}},
    {"ColourCarriesOverLines",
     "a<color=#00FF00>b\nc</color>d",
     {{{"a", ""}, {"b", "#00FF00FF"}}, {{"c", "#00FF00FF"}, {"d", ""}}}},
    {"LineBreaks", "one\n\nthree\n", {{{"one", ""}}, {}, {{"three", ""}}, {}}},
    {"CarriageReturnDropped", "a\r\nb", {{{"a", ""}}, {{"b", ""}}}},
    {"UnknownTag", "<colour=#FF0000>x</colour>", {{{"<colour=#FF0000>x</colour>", ""}}}},
    {"OtherTagsAreText", "<b>bold</b>", {{{"<b>bold</b>", ""}}}},
    {"UnclosedTag", "<color=#fff", {{{"<color=#fff", ""}}}},
    {"MissingBracket", "<color=#FF0000 x", {{{"<color=#FF0000 x", ""}}}},
    {"ShortHex", "<color=#fff>x", {{{"<color=#fff>x", ""}}}},
    {"FiveDigits", "<color=#12345>x", {{{"<color=#12345>x", ""}}}},
    {"SevenDigits", "<color=#1234567>x", {{{"<color=#1234567>x", ""}}}},
    {"NineDigits", "<color=#123456789>x", {{{"<color=#123456789>x", ""}}}},
    {"NotHex", "<color=#GG0000>x", {{{"<color=#GG0000>x", ""}}}},
    {"StrayClose", "a</color>b", {{{"a</color>b", ""}}}},
    {"ExtraClose", "<color=#FF0000>a</color></color>b", {{{"a", "#FF0000FF"}, {"</color>b", ""}}}},
    {"LoneBracket", "1 < 2 <", {{{"1 < 2 <", ""}}}},
    {"TagCutOffAtEnd", "x<color=#FF00", {{{"x<color=#FF00", ""}}}},
};

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Markup, RichTextParse, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(RichText, PlainKeepsMarkupAndVisibleTextDropsIt) {
  // Plain leaves tags alone but still splits at line breaks.
  EXPECT_EQ(Print(Describe(RichText::Plain("<color=#FF0000>a</color>\nb"))),
            Print({{{"<color=#FF0000>a</color>", ""}}, {{"b", ""}}}));
  EXPECT_EQ(RichText::Parse("x<color=#FF0000>y\nz</color>").VisibleText(), "xy\nz");
}

TEST(RichText, AssigningAgainMakesNoHeapCall) {
  RichText text;
  // This first text makes the storage grow. It is at least as long as those in the loop, with 100
  // and 1200 against at most 98 and 980, so the later calls can reuse what is held.
  text.Assign("Heat <color=#FF5A3C>100%</color>\nDepth <color=#7FD4FF>1200</color> m");
  char buffer[96];
  for (int value = 0; value < 100; value += 7) {
    std::snprintf(buffer, sizeof buffer, "Heat <color=#FFC040>%d%%</color>\nDepth <color=#7FD4FF>%d</color> m",
                  value, value * 10);
    // The count is taken after the text is formatted, so that only Assign is measured.
    const heap_count::Counts before = heap_count::Now();
    text.Assign(buffer);
    EXPECT_EQ((heap_count::Now() - before).Calls(), 0u) << buffer;
  }
  // The last multiple of 7 below 100 is 98, which gives the depth 980.
  EXPECT_EQ(text.VisibleText(), "Heat 98%\nDepth 980 m");
}

TEST(RichText, LabelParsesOnTextChangeAndCanShowMarkupAsWritten) {
  engine::World world;
  engine::Label& label = world.CreateObject("Price").AddComponent<engine::Label>();
  label.SetText("<color=#FF0000>9</color>");
  EXPECT_EQ(label.Parsed().VisibleText(), "9");
  // Switching the setting must change the parsed result by itself, as SetText is not called again
  // in between.
  label.SetRichTextEnabled(false);
  EXPECT_EQ(label.Parsed().VisibleText(), "<color=#FF0000>9</color>");
  label.SetRichTextEnabled(true);
  label.SetText("");
  EXPECT_TRUE(label.Parsed().Empty());
}

}  // namespace
