/*
 * Lays out the interface widgets in one scene, over a wall of blocks seen by two virtual cameras.
 * GalleryAnimator moves the heat bar and prints the joystick's value each frame, and CameraFlipper
 * trades the cameras' priorities when its button is pressed. The builder makes the widgets first,
 * then gives weak handles to the components and click listeners that use them later. Missing art
 * or sounds leave the widgets plain or silent, but the scene is still built.
 */
#include "content/scenes/WidgetGallery.h"

#include "content/scenes/UiParts.h"

#include "content/art/SpriteLibrary.h"
#include "content/audio/SoundLibrary.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace Corvane::Content {
namespace {

using engine::Vector2;

// Takes loose numbers in place of a UiBox; as there, they count from the parent's top-left corner.
engine::UiRect& Place(engine::GameObject& object, float x, float y, float width, float height) {
  return PlaceOnCanvas(object, {x, y, width, height});
}

// Every label made here has the object name "Label", so keep the returned reference to reach a
// particular one. Text is left-aligned by default, unlike in AddCanvasLabel.
engine::Label& AddLabel(engine::World& world, engine::GameObject& parent, const std::string& text, float x, float y,
                        float width, float height, float size, engine::TextAlign align = engine::TextAlign::Left) {
  return AddCanvasLabel(world, parent, "Label", text, {x, y, width, height}, size, align,
                        {0.95f, 0.95f, 0.9f, 1.0f});
}

// The caption is also the object's name, so changing the visible text changes the name the button
// is found by.
engine::Button& AddButton(engine::World& world, engine::GameObject& parent, const SpriteLibrary*,
                          const std::string& text, float x, float y, float width, float height) {
  return AddCanvasButton(world, parent, text, text, {x, y, width, height}, 38.0f);
}

/// Fills the heat bar back and forth and shows the joystick's value.
class GalleryAnimator : public engine::Component {
 public:
  engine::Weak<engine::Image> heat;
  engine::Weak<engine::Label> heatLabel;
  engine::Weak<engine::FloatingJoystick> joystick;
  engine::Weak<engine::Label> joystickLabel;

 protected:
  void Update() override {
    // The sine runs from -1 to 1, and this maps it to the 0 to 1 of a fill amount. One full swing
    // takes 2 pi / 0.9, about 7 seconds.
    const float fill = 0.5f + 0.5f * std::sin(static_cast<float>(time().time) * 0.9f);
    if (engine::Image* image = heat.Get()) image->SetFillAmount(fill);
    if (engine::Label* label = heatLabel.Get()) {
      // Red above 0.75, amber above 0.4 and up to 0.75, blue otherwise. A fill of 0.6 is amber and
      // reads 60%. Adding 0.5 before the cast rounds to the nearest whole number, so 75.6 is shown
      // as 76 and not 75.
      const char* colour = fill > 0.75f ? "#FF5A3C" : (fill > 0.4f ? "#FFC040" : "#7FD4FF");
      char text[96];
      std::snprintf(text, sizeof text, "Heat <color=%s>%d%%</color>", colour, static_cast<int>(fill * 100.0f + 0.5f));
      label->SetText(text);
    }
    if (engine::FloatingJoystick* stick = joystick.Get()) {
      if (engine::Label* label = joystickLabel.Get()) {
        char text[96];
        // The plus flag prints a sign for both directions, so 0.5 reads +0.50.
        std::snprintf(text, sizeof text, "Joystick x <color=#9CF29C>%+.2f</color>", stick->Horizontal());
        label->SetText(text);
      }
    }
  }
};

/// Swaps which of two virtual cameras is live when asked.
class CameraFlipper : public engine::Component {
 public:
  engine::Weak<engine::VirtualCamera> first;
  engine::Weak<engine::VirtualCamera> second;

  // The higher priority counts as live. From 20 and 10 the first call gives 10 and 20, and the
  // next call swaps them back. Equal priorities count as the second being live, so the first
  // camera gets 20. With either camera gone, neither priority is touched.
  void Flip() {
    engine::VirtualCamera* a = first.Get();
    engine::VirtualCamera* b = second.Get();
    if (a == nullptr || b == nullptr) return;
    const bool firstLive = a->Priority() > b->Priority();
    a->SetPriority(firstLive ? 10 : 20);
    b->SetPriority(firstLive ? 20 : 10);
  }
};

void BuildWidgetGallery(engine::World& world, engine::Scene&) {
  engine::Engine& engine = world.engine();
  const SpriteLibrary* art = engine.FindService<SpriteLibrary>();
  const SoundLibrary* sounds = engine.FindService<SoundLibrary>();

  // The world behind the interface: a strip of ground blocks, so a camera blend shows.
  engine::GameObject& cameraObject = world.CreateObject("Main Camera");
  cameraObject.SetTag("MainSceneCamera");
  cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.backgroundColor = {0.1f, 0.11f, 0.14f, 1.0f};
  cameraObject.AddComponent<engine::CameraBrain>(engine::CameraBlend::EaseInOut(1.0f));
  if (art != nullptr) {
    for (int row = 0; row < 10; ++row) {
      for (int column = 0; column < 6; ++column) {
        // Leaves gaps in a regular pattern, so the wall is not a uniform block: row 0 loses
        // columns 0 and 5, row 1 loses column 1.
        if ((row * 7 + column * 3) % 5 == 0) continue;
        engine::GameObject& block = world.CreateObject("block");
        // Centres the grid on the origin: six columns from x = -2.5 to 2.5, ten rows from y = 4.5
        // down to -4.5.
        block.transform().SetPosition({-2.5f + static_cast<float>(column), 4.5f - static_cast<float>(row) * 1.0f, 0.0f});
        auto& renderer = block.AddComponent<engine::SpriteRenderer>();
        // Cycles through block_1 to block_4 along the diagonals: row 2, column 5 gives 1 + 7 % 4 =
        // 4.
        renderer.SetSprite(art->Get("block_" + std::to_string(1 + (row + column) % 4)));
        renderer.SetColor({0.85f, 0.68f, 0.45f, 1.0f});
      }
    }
  }
  engine::GameObject& wide = world.CreateObject("Wide Camera");
  wide.transform().SetPosition({0.0f, 0.0f, -10.0f});
  // Starts at 20 against the close camera's 10, the same pair of values that Flip assigns, so the
  // wide view is live first and the first press goes to the close one.
  auto& wideCamera = wide.AddComponent<engine::VirtualCamera>(20);
  wideCamera.orthographicSize = 7.0f;
  engine::GameObject& close = world.CreateObject("Close Camera");
  close.transform().SetPosition({1.5f, 3.0f, -10.0f});
  auto& closeCamera = close.AddComponent<engine::VirtualCamera>(10);
  closeCamera.orthographicSize = 3.0f;
  auto& flipper = cameraObject.AddComponent<CameraFlipper>();
  flipper.first = &wideCamera;
  flipper.second = &closeCamera;

  // The interface.
  engine::GameObject& root = world.CreateObject("Gallery Canvas");
  root.AddComponent<engine::Canvas>();
  engine::GameObject& panel = world.CreateObject("Panel", &root);
  Place(panel, 40.0f, 40.0f, 1000.0f, 980.0f);
  auto& panelImage = panel.AddComponent<engine::Image>();
  if (art != nullptr) {
    panelImage.SetSprite(art->Get("ui_panel"));
    panelImage.SetType(engine::ImageType::Sliced);
    panelImage.SetSliceBorder({12, 12, 12, 12});
    panelImage.SetBorderScale(3.0f);
  }
  panelImage.SetColor({1.0f, 1.0f, 1.0f, 0.92f});

  AddLabel(world, panel, "Widget gallery", 40.0f, 20.0f, 920.0f, 80.0f, 56.0f).SetBold(true);
  AddLabel(world, panel,
           "Price <color=#FFD24A>1200</color>  Level <color=#7FD4FF>3</color>/<color=#7FD4FF>5</color>  "
           "<colour=#FF0000>broken tag shown as text</color>",
           40.0f, 100.0f, 920.0f, 60.0f, 32.0f);

  engine::Button& enabled = AddButton(world, panel, art, "Enabled", 40.0f, 180.0f, 440.0f, 110.0f);
  engine::Button& disabled = AddButton(world, panel, art, "Disabled", 520.0f, 180.0f, 440.0f, 110.0f);
  disabled.SetInteractable(false);
  engine::Label& clicks = AddLabel(world, panel, "Clicks: 0", 40.0f, 300.0f, 920.0f, 50.0f, 32.0f);
  // The listener runs long after this function has returned, so the count lives on the heap. A
  // shared pointer also lets the lambda change the number without being mutable, and copies of the
  // listener share one count.
  auto clickCount = std::make_shared<int>(0);
  engine::Weak<engine::Label> clicksHandle(&clicks);
  enabled.AddClickListener([clickCount, clicksHandle] {
    ++*clickCount;
    if (engine::Label* label = clicksHandle.Get()) label->SetText("Clicks: <color=#9CF29C>" + std::to_string(*clickCount) + "</color>");
  });
  // Gives the first button the focus from the start, if the engine has a UiSystem.
  if (auto* ui = engine.FindService<engine::UiSystem>()) ui->SetFocusedButton(&enabled);

  engine::Button& cameraButton = AddButton(world, panel, art, "Blend cameras", 40.0f, 370.0f, 920.0f, 110.0f);
  engine::Weak<CameraFlipper> flipperHandle(&flipper);
  cameraButton.AddClickListener([flipperHandle] {
    if (CameraFlipper* f = flipperHandle.Get()) f->Flip();
  });

  // One button per generated sound, all played through one source.
  auto& speaker = root.AddComponent<engine::AudioSource>();
  engine::Weak<engine::AudioSource> speakerHandle(&speaker);
  float y = 500.0f;
  int index = 0;
  // Fills two columns: even indices go to x = 40, odd ones to x = 520, and y moves down 105 after
  // each odd one. Indices 0 and 1 sit at y = 500, 2 and 3 at 605.
  for (std::string_view name : SoundLibrary::kNames) {
    const float x = index % 2 == 0 ? 40.0f : 520.0f;
    engine::Button& play = AddButton(world, panel, art, std::string(name), x, y, 440.0f, 90.0f);
    // The clip is fetched once and held by the listener, so a press does not go back to the
    // library. Without a library the buttons are still made, with a null clip.
    engine::AudioClipPtr clip = sounds != nullptr ? sounds->Get(name) : nullptr;
    play.AddClickListener([speakerHandle, clip] {
      if (engine::AudioSource* source = speakerHandle.Get()) {
        // The clip is set on each press because the buttons share this source. The button's own
        // click comes from a separate source, so setting the clip here does not replace it.
        source->SetClip(clip);
        source->Play();
      }
    });
    if (index % 2 == 1) y += 105.0f;
    ++index;
  }
  engine::Button& mute = AddButton(world, panel, art, "Sound on/off", 40.0f, y + 10.0f, 920.0f, 90.0f);
  engine::Engine* enginePointer = &engine;
  // The audio service is looked up at each press and not captured, so an engine without one simply
  // ignores the button.
  mute.AddClickListener([enginePointer] {
    if (auto* audio = enginePointer->FindService<engine::Audio>()) {
      // Only a volume of exactly 1 is switched to 0; any other value, such as 0.5, goes to 1. This
      // is the engine's master volume, not that of the gallery's source.
      audio->SetMasterVolume(audio->MasterVolume() == 1.0f ? 0.0f : 1.0f);
    }
  });

  // Heat bar: a frame with a filled image inside.
  engine::GameObject& meter = world.CreateObject("Heat Meter", &root);
  Place(meter, 60.0f, 1290.0f, 640.0f, 96.0f);
  auto& frame = meter.AddComponent<engine::Image>();
  engine::GameObject& fillObject = world.CreateObject("Fill", &meter);
  // Sits 24 units inside the frame on every side: 640 - 48 = 592 wide and 96 - 48 = 48 high.
  // Resize it together with the frame.
  Place(fillObject, 24.0f, 24.0f, 592.0f, 48.0f);
  auto& fill = fillObject.AddComponent<engine::Image>();
  if (art != nullptr) {
    frame.SetSprite(art->Get("heat_meter_frame"));
    fill.SetSprite(art->Get("heat_meter_fill"));
  }
  // The animator drives this image through its fill amount, so it needs the Filled type and a
  // direction to fill in.
  fill.SetType(engine::ImageType::Filled);
  fill.SetFillMethod(engine::FillMethod::Horizontal);
  engine::Label& heatLabel = AddLabel(world, root, "Heat", 730.0f, 1290.0f, 320.0f, 96.0f, 40.0f);

  // The joystick area covers the bottom of the screen.
  engine::GameObject& stickObject = world.CreateObject("Joystick", &root);
  // 1420 + 500 = 1920, the canvas's full height, so the area ends at the bottom edge. Its label
  // lies within the same area.
  Place(stickObject, 0.0f, 1420.0f, 1080.0f, 500.0f);
  auto& stick = stickObject.AddComponent<engine::FloatingJoystick>();
  if (art != nullptr) {
    stick.SetBaseSprite(art->Get("joystick_base"));
    stick.SetKnobSprite(art->Get("joystick_knob"));
  }
  engine::Label& stickLabel = AddLabel(world, root, "Joystick", 60.0f, 1430.0f, 960.0f, 60.0f, 36.0f);

  // Added last, once the widgets it refers to exist. It tests each handle every frame, so a widget
  // that is removed just stops being updated.
  auto& animator = root.AddComponent<GalleryAnimator>();
  animator.heat = &fill;
  animator.heatLabel = &heatLabel;
  animator.joystick = &stick;
  animator.joystickLabel = &stickLabel;
}

}  // namespace

void RegisterWidgetGallery(engine::Engine& engine) { engine.scenes().Register("WidgetGallery", BuildWidgetGallery); }

}  // namespace Corvane::Content
