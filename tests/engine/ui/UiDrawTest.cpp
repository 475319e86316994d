// What the interface looks like in pixels (headless, read back): filled images at
// several amounts and from each end (the heat meter), nine-slice corners, aspect
// fitting, canvas sort order and hidden canvases, the greyed-out button, and
// labels: coloured runs of markup and the nine alignments.
#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

using engine::Rgba;
using ui_test::Near;
using ui_test::RefRect;
using ui_test::UiScene;
using namespace ui_test;

/// A 4 x 4 texture whose left half is `left` and right half `right`, or (vertical)
/// top half `left` and bottom half `right`.
engine::SpritePtr Halves(Rgba left, Rgba right, bool vertical) {
  auto texture = std::make_shared<engine::Texture>("halves", 4, 4);
  for (int y = 0; y < 4; ++y) {
    // The split falls at texel 2 of 4, so on the 200-pixel-wide meter the colours meet at x 150,
    // the same place where a half fill ends.
    for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, ((vertical ? y : x) < 2) ? left : right);
  }
  return engine::MakeSprite("halves", texture);
}

// A screen pixel and the colour it must have, within the tolerance of Near.
struct Sample {
  int x, y;
  Rgba expected;
};

// One row of the fill table. The amount may lie outside 0..1, and without a sprite the meter is
// plain red. Samples sit a few pixels to either side of the expected boundary, so rounding at the
// edge itself does not matter.
struct FillCase {
  const char* name;
  engine::FillMethod method;
  engine::FillOrigin origin;
  float amount;
  bool withSprite;
  std::vector<Sample> samples;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

class FilledImage : public testing::TestWithParam<FillCase> {};

// The image covers screen x 50..250, y 50..150. Horizontal sprite: green | red;
// vertical sprite: blue over green.
TEST_P(FilledImage, ShowsTheFilledPart) {
  const FillCase& c = GetParam();
  UiScene scene;
  engine::Canvas& canvas = scene.AddCanvas("Mission");
  engine::Image& meter = scene.AddImage(canvas.gameObject(), "HeatMeter", {100, 100, 400, 200});
  if (c.withSprite) {
    // The two colours are split along the fill axis. This tells cropping from squeezing: a half
    // fill from the left must still be green at x 147, where a squeezed picture would already be
    // red.
    const bool vertical = c.method == engine::FillMethod::Vertical;
    meter.SetSprite(vertical ? Halves(kBlue, kGreen, true) : Halves(kGreen, kRed, false));
  } else {
    meter.SetColor(kRedColor);
  }
  meter.SetType(engine::ImageType::Filled);
  meter.SetFillMethod(c.method);
  meter.SetFillOrigin(c.origin);
  meter.SetFillAmount(c.amount);
  scene.Frame();
  for (const Sample& sample : c.samples) {
    EXPECT_TRUE(Near(scene.Pixel(sample.x, sample.y), sample.expected)) << "at " << sample.x << ", " << sample.y;
  }
}

using engine::FillMethod;
using engine::FillOrigin;
// The boundaries follow from the 200 x 100 pixel area: 0.25 across is 50 pixels, so the fill ends
// at x 100 and is sampled at 98 and 102; 0.1 from the bottom is 10 pixels, so it begins at y 140
// and is sampled at 137 and 142. Start means left or bottom, End means right or top, and an amount
// of 7 must look like 1.
const FillCase kFills[] = {
    {"Empty", FillMethod::Horizontal, FillOrigin::Start, 0.0f, true, {{60, 100, kBlack}, {240, 100, kBlack}}},
    {"HalfFromLeftIsCropped",
     FillMethod::Horizontal, FillOrigin::Start, 0.5f, true,
     {{52, 100, kGreen}, {147, 100, kGreen}, {152, 100, kBlack}, {240, 100, kBlack}}},
    {"Full", FillMethod::Horizontal, FillOrigin::Start, 1.0f, true,
     {{52, 100, kGreen}, {147, 100, kGreen}, {152, 100, kRed}, {247, 100, kRed}, {150, 48, kBlack}}},
    {"HalfFromRight", FillMethod::Horizontal, FillOrigin::End, 0.5f, true,
     {{60, 100, kBlack}, {147, 100, kBlack}, {152, 100, kRed}, {247, 100, kRed}}},
    {"QuarterFromLeft", FillMethod::Horizontal, FillOrigin::Start, 0.25f, true,
     {{52, 100, kGreen}, {98, 100, kGreen}, {102, 100, kBlack}}},
    {"AboveOneIsFull", FillMethod::Horizontal, FillOrigin::Start, 7.0f, true, {{247, 100, kRed}}},
    {"HalfFromBottom", FillMethod::Vertical, FillOrigin::Start, 0.5f, true,
     {{150, 60, kBlack}, {150, 97, kBlack}, {150, 102, kGreen}, {150, 147, kGreen}}},
    {"HalfFromTop", FillMethod::Vertical, FillOrigin::End, 0.5f, true,
     {{150, 52, kBlue}, {150, 97, kBlue}, {150, 102, kBlack}}},
    {"VerticalFull", FillMethod::Vertical, FillOrigin::Start, 1.0f, true, {{150, 52, kBlue}, {150, 147, kGreen}}},
    {"PlainColourHalf", FillMethod::Horizontal, FillOrigin::Start, 0.5f, false,
     {{52, 100, kRed}, {147, 100, kRed}, {152, 100, kBlack}}},
    {"PlainColourTenthFromBottom", FillMethod::Vertical, FillOrigin::Start, 0.1f, false,
     {{150, 137, kBlack}, {150, 142, kRed}, {150, 148, kRed}}},
};

// The case name becomes part of the test name, so it has to be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Amounts, FilledImage, testing::ValuesIn(kFills),
                         [](const testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST(ImageDraw, NineSliceKeepsCornersAndPreserveAspectLetterboxes) {
  UiScene scene;
  engine::Canvas& canvas = scene.AddCanvas("Hangar");
  // 3 x 3 texels: red corners, green edges, blue middle; one-texel borders drawn
  // 20 units (10 pixels) wide.
  auto frame = std::make_shared<engine::Texture>("panel_frame", 3, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      // Counts on how many axes the texel lies at the rim: 2 is a corner, 1 an edge, 0 the middle.
      const int edges = (x != 1 ? 1 : 0) + (y != 1 ? 1 : 0);
      frame->SetPixel(x, y, edges == 2 ? kRed : (edges == 1 ? kGreen : kBlue));
    }
  }
  engine::Image& panel = scene.AddImage(canvas.gameObject(), "Panel", {100, 100, 400, 200});
  panel.SetSprite(engine::MakeSprite("panel_frame", frame));
  panel.SetType(engine::ImageType::Sliced);
  panel.SetSliceBorder({1, 1, 1, 1});
  panel.SetBorderScale(20.0f);

  // A 2:1 sprite in a square keeps its shape, centred: screen y 375..425.
  engine::Image& icon = scene.AddImage(canvas.gameObject(), "Icon", {100, 700, 200, 200});
  auto wide = std::make_shared<engine::Texture>("wide", 4, 2);
  wide->Fill(kRed);
  icon.SetSprite(engine::MakeSprite("wide", wide));
  // The icon's square is 50..150 by 350..450 on screen. At 2:1 the full width of 100 leaves a
  // height of 50, with 25 empty pixels above and below.
  icon.SetPreserveAspect(true);
  scene.Frame();

  // The panel covers x 50..250, y 50..150. Samples at 58 lie inside the 10-pixel border and those
  // at 62 just past it. Without slicing, a corner texel would stretch to about 67 x 33 pixels and
  // (62, 55) would be red instead of green.
  const std::vector<Sample> samples = {
      {52, 52, kRed},     {58, 58, kRed},     {62, 55, kGreen},  {150, 55, kGreen}, {55, 100, kGreen},
      {150, 100, kBlue},  {62, 62, kBlue},    {247, 147, kRed},  {242, 142, kRed},  {245, 100, kGreen},
      {100, 372, kBlack}, {100, 378, kRed},   {100, 422, kRed},  {100, 428, kBlack}, {52, 400, kRed},
  };
  for (const Sample& sample : samples) {
    EXPECT_TRUE(Near(scene.Pixel(sample.x, sample.y), sample.expected)) << "at " << sample.x << ", " << sample.y;
  }
}

TEST(CanvasDraw, SortOrderHierarchyAndHiddenCanvases) {
  UiScene scene;
  // The canvas with the higher order is made first, so creation order alone would put blue on top
  // and fail the first check.
  engine::Canvas& hud = scene.AddCanvas("Hud", 1);
  engine::Canvas& background = scene.AddCanvas("Background", 0);
  scene.AddImage(hud.gameObject(), "Red", {0, 0, 400, 400}, kRedColor);
  scene.AddImage(background.gameObject(), "Blue", {0, 0, 400, 400}, kBlueColor);
  engine::Image& parent = scene.AddImage(background.gameObject(), "Parent", {600, 0, 400, 400}, kBlueColor);
  // Child rectangles count from the parent's top-left corner: the parent is at screen x 300..500,
  // y 0..200, and the child takes its upper left quarter, x 300..400, y 0..100.
  scene.AddImage(parent.gameObject(), "Child", {0, 0, 200, 200}, kGreenColor);
  engine::Canvas& panel = scene.AddCanvas("Panel", 0, &background.gameObject());
  // A nested canvas is laid out by its own rectangle, so it needs placing: screen x 0..200, y
  // 500..700, clear of the other images. Only black is behind it once it is hidden.
  ui_test::Place(panel.gameObject(), {0, 1000, 400, 400});
  scene.AddImage(panel.gameObject(), "InPanel", {0, 0, 400, 400}, kGreenColor);
  scene.Frame();
  EXPECT_TRUE(Near(scene.Pixel(100, 100), kRed));    // higher order on top
  EXPECT_TRUE(Near(scene.Pixel(320, 20), kGreen));   // a child over its parent
  EXPECT_TRUE(Near(scene.Pixel(420, 150), kBlue));
  EXPECT_TRUE(Near(scene.Pixel(100, 600), kGreen));  // the nested panel
  ASSERT_EQ(scene.ui->DrawOrder().size(), 2u);       // roots only
  // The list runs from the lowest sort order up, so the canvas at the front is painted first and
  // covered by later ones.
  EXPECT_EQ(scene.ui->DrawOrder().front(), &background);

  // Both changes must show on the next frame: red drops beneath the blue square of the same size,
  // and the disabled nested canvas takes its image with it while its parent stays visible.
  hud.SetSortOrder(-1);
  panel.SetEnabled(false);
  scene.Frame();
  EXPECT_TRUE(Near(scene.Pixel(100, 100), kBlue));
  EXPECT_TRUE(Near(scene.Pixel(100, 600), kBlack));

  // Disabling a root canvas removes its whole tree. Red, still at order -1, comes back into view,
  // and the child's pixel turns black.
  background.SetEnabled(false);
  scene.Frame();
  EXPECT_TRUE(Near(scene.Pixel(100, 100), kRed));
  EXPECT_TRUE(Near(scene.Pixel(320, 20), kBlack));
  // Deactivating the object hides the canvas just as disabling the component does.
  hud.gameObject().SetActive(false);
  scene.Frame();
  EXPECT_TRUE(Near(scene.Pixel(100, 100), kBlack));
}

TEST(ButtonDraw, GreyedOutWhenNotInteractable) {
  UiScene scene;
  engine::Canvas& canvas = scene.AddCanvas("Hangar");
  engine::Button& button = scene.AddButton(canvas.gameObject(), "Upgrade", {100, 100, 200, 200});
  scene.Frame();
  EXPECT_TRUE(Near(scene.Pixel(100, 100), kWhite));
  button.SetInteractable(false);
  scene.Frame();
  EXPECT_TRUE(Near(scene.Pixel(100, 100), {77, 77, 77, 255}));  // 60% grey at half alpha over black
  // A finger that went down while it was greyed out does not become a press.
  scene.ui->PointerDown(0, {100.0f, 100.0f});
  button.SetInteractable(true);
  scene.Frame();
  EXPECT_TRUE(Near(scene.Pixel(100, 100), kWhite));
  // The finger is still down over the button, so this also shows that becoming interactable again
  // does not revive the refused press.
  EXPECT_FALSE(button.IsPressed());
}

// Bounding box of lit pixels, with all four bounds inclusive. It starts inside out, so the first
// Add sets every bound: adding (30, 40) gives left and right 30, top and bottom 40.
struct InkBox {
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  bool Empty() const { return right < left; }
  void Add(int x, int y) { *this = {std::min(left, x), std::min(top, y), std::max(right, x), std::max(bottom, y)}; }
};

TEST(LabelDraw, MarkupRunsAreColouredAndPlainTextTakesTheLabelColour) {
  UiScene scene;
  engine::Canvas& canvas = scene.AddCanvas("Hangar");
  engine::GameObject& object = scene.AddObject(canvas.gameObject(), "Cost", {40, 40, 1000, 300});
  auto& label = object.AddComponent<engine::Label>();
  label.SetFontSize(80);  // 40 pixels
  label.SetColor(kGreenColor);
  // The closing tag must bring back the label colour for the third pair. The blue tag is left open
  // on purpose and must hold to the end of the text.
  label.SetText("HH<color=#FF0000>HH</color>HH\n<color=#0000FF>HH");
  scene.Frame();

  // Classify every lit pixel of the label's area by its strongest channel.
  InkBox red, green, blue;
  // The scan covers the label's own rectangle at half a pixel per unit: x 20..520, y 20..170.
  for (int y = 20; y < 170; ++y) {
    for (int x = 20; x < 520; ++x) {
      const Rgba p = scene.Pixel(x, y);
      // Smoothed glyph edges fade towards black, so only pixels with one strong channel and two
      // weak ones count; the dim ones belong to no box.
      if (p.r > 128 && p.g < 64 && p.b < 64) red.Add(x, y);
      if (p.g > 128 && p.r < 64 && p.b < 64) green.Add(x, y);
      if (p.b > 128 && p.r < 64 && p.g < 64) blue.Add(x, y);
      EXPECT_FALSE(p.r > 64 && p.g > 64) << "a mixed colour at " << x << ", " << y;
    }
  }
  // An empty box still holds INT_MAX and INT_MIN, which would make the comparisons below
  // meaningless and overflow in the sums, so the test stops here.
  ASSERT_FALSE(red.Empty());
  ASSERT_FALSE(green.Empty());
  ASSERT_FALSE(blue.Empty());
  EXPECT_GE(green.left, 20);
  EXPECT_LT(green.left, red.left);     // green HH, then red HH ...
  EXPECT_GT(green.right, red.right);   // ... then green HH again
  EXPECT_LT(red.bottom, blue.top);     // the blue line is below
  EXPECT_LE(blue.left, green.left + 1);  // and starts at the left edge again

  // An empty text draws nothing.
  label.SetText("");
  scene.Frame();
  // Green ink is on the first line only, so this point lies within the first H at about crossbar
  // height, where text left from the previous frame would show.
  EXPECT_TRUE(Near(scene.Pixel(green.left + 5, (green.top + green.bottom) / 2), kBlack));
}

struct AlignCase {
  const char* name;
  engine::TextAlign align;
  engine::TextVerticalAlign vertical;
};

void PrintTo(const AlignCase& c, std::ostream* out) { *out << c.name; }

class LabelAlignment : public testing::TestWithParam<AlignCase> {};

TEST_P(LabelAlignment, PlacesTheBlockInTheRectangle) {
  const AlignCase& c = GetParam();
  UiScene scene;
  engine::Canvas& canvas = scene.AddCanvas("Hangar");
  // Screen rect x 50..450, y 100..300.
  engine::GameObject& object = scene.AddObject(canvas.gameObject(), "Caption", {100, 200, 800, 400});
  auto& label = object.AddComponent<engine::Label>();
  label.SetFontSize(80);
  // Capital H has upright stems and no descender, so its ink gives clear edges to measure on all
  // sides.
  label.SetText("HHH");
  label.SetAlignment(c.align);
  label.SetVerticalAlignment(c.vertical);
  scene.Frame();
  InkBox ink;
  // The scan reaches 10 pixels beyond the rectangle on each side, so ink that spills out widens
  // the box and fails the checks instead of going unseen.
  for (int y = 90; y < 310; ++y) {
    for (int x = 40; x < 460; ++x) {
      if (scene.Pixel(x, y).r > 128) ink.Add(x, y);
    }
  }
  ASSERT_FALSE(ink.Empty());
  // Font size 80 in reference units is 40 pixels on this view, and the line height is asked for in
  // pixels.
  const int lineHeight = scene.graphics->RegularFont().LineHeight(40);
  switch (c.align) {
    // The slack of 5 leaves room for the blank margin a glyph carries beside its stem. On the
    // right the last column inside the rectangle is 449, not 450.
    case engine::TextAlign::Left: EXPECT_NEAR(ink.left, 50, 5); break;
    case engine::TextAlign::Center: EXPECT_NEAR((ink.left + ink.right) / 2, 250, 3); break;
    case engine::TextAlign::Right: EXPECT_NEAR(ink.right, 449, 5); break;
  }
  switch (c.vertical) {
    case engine::TextVerticalAlign::Top:
      EXPECT_GE(ink.top, 100);
      EXPECT_LT(ink.bottom, 100 + lineHeight);
      break;
    // The ink of capitals need not sit at the centre of its line, since the line also has room for
    // descenders; hence a tolerance of a quarter line.
    case engine::TextVerticalAlign::Middle: EXPECT_NEAR((ink.top + ink.bottom) / 2, 200, lineHeight / 4); break;
    case engine::TextVerticalAlign::Bottom:
      EXPECT_LT(ink.bottom, 300);
      EXPECT_GE(ink.top, 300 - lineHeight);
      break;
  }
}

// Every horizontal alignment is paired with every vertical one, so a mistake that shows only in
// combination is caught as well.
const AlignCase kAlignments[] = {
    {"TopLeft", engine::TextAlign::Left, engine::TextVerticalAlign::Top},
    {"TopCentre", engine::TextAlign::Center, engine::TextVerticalAlign::Top},
    {"TopRight", engine::TextAlign::Right, engine::TextVerticalAlign::Top},
    {"MiddleLeft", engine::TextAlign::Left, engine::TextVerticalAlign::Middle},
    {"MiddleCentre", engine::TextAlign::Center, engine::TextVerticalAlign::Middle},
    {"MiddleRight", engine::TextAlign::Right, engine::TextVerticalAlign::Middle},
    {"BottomLeft", engine::TextAlign::Left, engine::TextVerticalAlign::Bottom},
    {"BottomCentre", engine::TextAlign::Center, engine::TextVerticalAlign::Bottom},
    {"BottomRight", engine::TextAlign::Right, engine::TextVerticalAlign::Bottom},
};

INSTANTIATE_TEST_SUITE_P(Nine, LabelAlignment, testing::ValuesIn(kAlignments),
                         [](const testing::TestParamInfo<AlignCase>& info) { return std::string(info.param.name); });

}  // namespace
