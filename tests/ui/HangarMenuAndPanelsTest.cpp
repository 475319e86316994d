// The hangar's menu buttons (options, sound, the plain event button, the game
// reset's button and the interactable switch) and its panels (canvas toggles,
// the recommended stats, the planet caption, the delayed stat panel), on a
// shown canvas with the UiSystem and silent audio.

#include "ui/HangarWidgetTestSupport.h"

#include "engine/render/Sprite.h"
#include "src/core/Records.h"
#include "src/core/SharedEnums.h"
#include "src/generation/BiomeConfig.h"
#include "src/hangar/ResetGameButton.h"
#include "src/ui/ButtonInteractabilityToggle.h"
#include "src/ui/ButtonWithEvent.h"
#include "src/ui/CanvasToggle.h"
#include "src/ui/DrillStrongWeakStatCanvasToggle.h"
#include "src/ui/OptionsButton.h"
#include "src/ui/RecommendedStatUpdater.h"
#include "src/ui/SoundToggleButton.h"
#include "src/ui/WorldNameUpdater.h"

namespace {

using Corvane::DrillStat;
using hangar_testing::EventCounter;
using ui_widgets_testing::At;
using ui_widgets_testing::HangarWidgetTest;

// The sprite carries a name and a null second argument. That is enough for these tests, which tell
// icons apart by pointer or by name.
engine::SpritePtr Icon(const std::string& name) { return engine::MakeSprite(name, nullptr); }

/// The names of the events raised, in order.
class EventJournal {
 public:
  // The listener is bound while its object is inactive and starts to hear the event once the
  // object is switched on. The response captures this, so the journal must outlive any raise of a
  // watched event. Watching several events with one journal records their relative order, which
  // separate counters could not show.
  void Watch(engine::Engine& engine, Corvane::Events::GameEvent* event) {
    engine::GameObject& object = engine.world().CreateObject("Journal " + event->Name());
    object.SetActive(false);
    auto& listener = object.AddComponent<Corvane::Events::GameEventListener>();
    engine::Response response;
    // The name is copied into the response when the watch is set up, so the entry does not need
    // the event pointer later.
    response.Add(object, [this, name = event->Name()] { names.push_back(name); }, "EventJournal");
    Corvane::Bind(listener, event, std::move(response));
    object.SetActive(true);
  }
  std::vector<std::string> names;
};

// Unlike the fixture for launch and unlock, this one makes only the canvas. Each test adds the
// widgets it needs, sets their events and then calls Frame(), so the fields are in place before
// the first frame.
class HangarMenu : public HangarWidgetTest {
 protected:
  void SetUp() override { MakeCanvas(); }
};

TEST_F(HangarMenu, TheOptionsButtonOpensThenClosesTheMenu) {
  auto& options = Corvane::UI::MakeOptionsButton(*canvasObject, At(0.0f), look);
  options.onEnableOptionsMenu = Event("onEnableOptionsMenu");
  options.onDisableOptionsMenu = Event("onDisableOptionsMenu");
  EventJournal journal;
  journal.Watch(*engine, options.onEnableOptionsMenu);
  journal.Watch(*engine, options.onDisableOptionsMenu);
  Frame();
  Tap(options);
  EXPECT_TRUE(ClickPlayed(options));
  Confirm(options);
  Tap(options);
  // Trace of showingOptions: the tap opens, the confirm closes, the next tap opens, the first
  // CloseOptions() closes, the second finds it closed and raises nothing, and the last tap opens.
  // That is six calls but five events, ending with the menu open.
  options.CloseOptions();  // the launch with the menu open
  options.CloseOptions();  // already closed: nothing
  Tap(options);
  EXPECT_EQ(journal.names, (std::vector<std::string>{"onEnableOptionsMenu", "onDisableOptionsMenu",
                                                     "onEnableOptionsMenu", "onDisableOptionsMenu",
                                                     "onEnableOptionsMenu"}));
  EXPECT_TRUE(options.showingOptions);
}

TEST_F(HangarMenu, HiddenMenuButtonsStayInteractableButNeverFire) {
  // Disable() hides the image only: the Button itself still clicks, so the guard
  // is the widget's.
  auto& options = Corvane::UI::MakeOptionsButton(*canvasObject, At(-300.0f), look);
  options.onEnableOptionsMenu = Event("onEnableOptionsMenu");
  options.onDisableOptionsMenu = Event("onDisableOptionsMenu");
  auto& sound = Corvane::UI::MakeSoundToggleButton(*canvasObject, At(300.0f), look, Icon("on"), Icon("off"));
  sound.onSoundToggleButtonPressed = Event("onSoundToggleButtonPressed");
  EventCounter opened(*engine, options.onEnableOptionsMenu);
  EventCounter toggled(*engine, sound.onSoundToggleButtonPressed);
  Frame();
  options.Disable();
  sound.Disable();
  // If Disable() also greyed the Button, the engine would swallow the presses and the loop below
  // would say nothing about the widget's own guard, so the test stops here in that case.
  ASSERT_TRUE(options.GetButton()->Interactable());
  // The casts give both pointers one type, which a braced list needs before a range-for can deduce
  // its element type.
  for (Corvane::UI::PressableButton* button : {static_cast<Corvane::UI::PressableButton*>(&options),
                                               static_cast<Corvane::UI::PressableButton*>(&sound)}) {
    Tap(*button);
    Confirm(*button);
    button->GetButton()->Click();
    EXPECT_FALSE(ClickPlayed(*button));
  }
  options.OnOptionsButtonPressed();
  sound.OnSoungToggleButtonPressed();
  EXPECT_EQ(opened.Count(), 0);
  EXPECT_EQ(toggled.Count(), 0);
  // A refused press must not flip the state either. Had it done so, the confirm after Enable()
  // would raise the closing event and the count of openings would stay at 0.
  EXPECT_FALSE(options.showingOptions);
  options.Enable();
  Confirm(options);
  EXPECT_EQ(opened.Count(), 1);
}

// Adds the listener that changes the volume, because the button itself only raises an event. The
// icon can then be checked against the volume that results from the press.
class SoundSwitch : public HangarMenu {
 protected:
  // Null until BuildSwitch() runs, so ClickGain() may only be called after it.
  Corvane::UI::SoundToggleButton* sound = nullptr;
  // Kept as members so that a test can compare the very pointers handed to the button with the
  // sprite its image shows.
  engine::SpritePtr on = Icon("sound_on");
  engine::SpritePtr off = Icon("sound_off");

  /// The sound switch, with the answer the game gives its event: master volume 1 <-> 0.
  void BuildSwitch() {
    sound = &Corvane::UI::MakeSoundToggleButton(*canvasObject, At(0.0f), look, on, off);
    sound->onSoundToggleButtonPressed = Event("onSoundToggleButtonPressed");
    engine::GameObject& toggle = engine->world().CreateObject("SoundToggle");
    // The object stays inactive until the response is bound, so the listener is complete when it
    // starts to listen.
    toggle.SetActive(false);
    auto& listener = toggle.AddComponent<Corvane::Events::GameEventListener>();
    engine::Response response;
    // Exact comparison works because only 1.0f and 0.0f are set here, and both are exact in
    // binary. A volume other than 1 would be switched to 1.
    response.Add(toggle, [this] { audio.SetMasterVolume(audio.MasterVolume() == 1.0f ? 0.0f : 1.0f); }, "SoundToggle");
    Corvane::Bind(listener, sound->onSoundToggleButtonPressed, std::move(response));
    toggle.SetActive(true);
  }
  // The gain is asked of the button's own AudioSource, so it tells whether a click that did start
  // could be heard.
  float ClickGain() const {
    return audio.EffectiveGain(*sound->gameObject().GetComponent<engine::AudioSource>());
  }
};

TEST_F(SoundSwitch, APressSwitchesTheIconAndTheSwitchingOffClickIsSilent) {
  BuildSwitch();
  Frame();
  EXPECT_EQ(sound->GetImage()->Sprite(), on);
  Tap(*sound);
  EXPECT_EQ(audio.MasterVolume(), 0.0f);
  EXPECT_EQ(sound->GetImage()->Sprite(), off);
  // The click does start on the press that switches the sound off, but at master volume 0 its gain
  // is 0. Checking both separates a silent click from one that was never played. The confirm then
  // brings the volume back to 1 and the gain above 0.
  EXPECT_TRUE(ClickPlayed(*sound));
  EXPECT_EQ(ClickGain(), 0.0f);
  Confirm(*sound);
  EXPECT_EQ(audio.MasterVolume(), 1.0f);
  EXPECT_EQ(sound->GetImage()->Sprite(), on);
  EXPECT_GT(ClickGain(), 0.0f);
}

TEST_F(SoundSwitch, ASoundSwitchedOffInAnEarlierRunShowsOffFromTheFirstFrame) {
  // The volume is set before the button exists and no event is raised, so the icon can only come
  // from reading the volume and not from counting presses.
  audio.SetMasterVolume(0.0f);
  BuildSwitch();
  Frame();
  EXPECT_EQ(sound->GetImage()->Sprite(), off);
}

TEST_F(HangarMenu, AButtonWithEventClicksThenRaisesAndCanBeDismissed) {
  auto& confirm = Corvane::UI::MakeButtonWithEvent(*canvasObject, "ResetConfirmButton", At(0.0f), look, "YES");
  confirm.onButtonPressed = Event("onResetConfirmed");
  // A default look, in contrast to the fixture's own, gives a button with no AudioPlayer. The
  // widget has to raise its event without a click to play.
  Corvane::UI::ButtonLook quiet;
  auto& close = Corvane::UI::MakeButtonWithEvent(*canvasObject, "TutorialCloseButton", At(300.0f), quiet, "OK");
  close.onButtonPressed = Event("onTutorialClosed");
  EventCounter confirmed(*engine, confirm.onButtonPressed);
  EventCounter closed(*engine, close.onButtonPressed);
  Frame();
  EXPECT_EQ(engine->world().Find("ResetConfirmButton"), &confirm.gameObject());
  Tap(confirm);
  EXPECT_EQ(confirmed.Count(), 1);
  EXPECT_TRUE(ClickPlayed(confirm));
  Tap(close);  // no AudioPlayer: raised all the same
  EXPECT_EQ(closed.Count(), 1);
  close.Disable();
  // Here Disable() switches the whole object off, whereas the options button only hides its image.
  // The handler must still refuse a direct call, which does not pass through the inactive object's
  // input.
  EXPECT_FALSE(close.gameObject().ActiveInHierarchy());
  Confirm(close);
  close.OnButtonPressed();
  EXPECT_EQ(closed.Count(), 1);
}

TEST_F(HangarMenu, TheResetGameButtonAsksOnlyWhileShownWithItsClick) {
  ResetGameButton& reset = Corvane::UI::MakeResetGameButton(*canvasObject, At(0.0f), look);
  reset.onResetGameButtonPressed = Event("onResetGameButtonPressed");
  EventCounter asked(*engine, reset.onResetGameButtonPressed);
  Frame();
  EXPECT_EQ(reset.gameObject().Name(), "ResetGameButton");
  // The two reasons to refuse are tried one at a time: first the button alone is hidden, then it
  // is enabled again and only the canvas is hidden. The final tap, with neither in place, has to
  // be the first one counted.
  reset.Disable();
  Tap(reset);
  Confirm(reset);
  EXPECT_EQ(asked.Count(), 0);
  EXPECT_FALSE(ClickPlayed(reset));
  reset.Enable();
  canvas->SetEnabled(false);
  Confirm(reset);
  EXPECT_EQ(asked.Count(), 0);
  canvas->SetEnabled(true);
  Tap(reset);
  EXPECT_EQ(asked.Count(), 1);
  EXPECT_TRUE(ClickPlayed(reset));
}

TEST_F(HangarMenu, TheInteractableSwitchGreysAndRestoresItsButton) {
  auto& button = Corvane::UI::MakeButtonWithEvent(*canvasObject, "DoubleBountyButton", At(0.0f), look, "x2");
  button.onButtonPressed = Event("onDouble");
  // The switch sits on the same object as the button it controls and is given no reference to it.
  auto& toggle = button.gameObject().AddComponent<Corvane::ButtonInteractabilityToggle>();
  EventCounter pressed(*engine, button.onButtonPressed);
  Frame();
  toggle.SetToFalse();
  EXPECT_FALSE(button.GetButton()->Interactable());
  // The tap checks that greying has an effect on input and is not just a flag that reads back as
  // false.
  Tap(button);
  EXPECT_EQ(pressed.Count(), 0);
  toggle.SetToTrue();
  EXPECT_TRUE(button.GetButton()->Interactable());
  Tap(button);
  EXPECT_EQ(pressed.Count(), 1);
}

// -- Panels --------------------------------------------------------------------------------

class HangarPanels : public HangarWidgetTest {
 protected:
  // Declared before activeBiome on purpose: members are initialized in order of declaration, and
  // the set-up lambda below reads this pointer.
  Corvane::Events::GameEvent* onActiveBiomeChanged = Event("onActiveBiomeChanged");
  Corvane::Data::ActiveBiome& activeBiome = engine->assets().Create<Corvane::Data::ActiveBiome>(
      "activeBiome", [this](Corvane::Data::ActiveBiome& b) { b.onActiveBiomeChanged = onActiveBiomeChanged; });

  // The one name serves as both the asset's name and the biome name shown to the player, so a test
  // can look for the same text in a caption.
  Corvane::Data::BiomeConfig& Biome(const std::string& name, std::vector<DrillStat> stats) {
    return engine->assets().Create<Corvane::Data::BiomeConfig>(name, [&](Corvane::Data::BiomeConfig& b) {
      b.biomeName = name;
      b.recommendedStats = std::move(stats);
    });
  }
  void SetUp() override { MakeCanvas(); }
};

TEST_F(HangarPanels, TheRecommendedStatsShowTheBiomesStatsInOrderAndHideTheRest) {
  engine::GameObject& panel = engine->world().CreateObject("RecommendedStats", canvasObject);
  // The panel is inactive while its children and sprites are added, so the updater wakes with a
  // complete set to work on.
  panel.SetActive(false);
  engine::GameObject& caption = engine->world().CreateObject("Caption", &panel);
  auto& captionLabel = caption.AddComponent<engine::Label>();
  // One icon for each of the three stats, so a biome that recommends them all fills the row
  // exactly.
  for (int i = 0; i < 3; ++i) engine->world().CreateObject("Icon" + std::to_string(i), &panel).AddComponent<engine::Image>();
  auto& updater = panel.AddComponent<Corvane::UI::RecommendedStatUpdater>();
  updater.activeBiome = &activeBiome;
  updater.recommendedText = engine::Weak<engine::Label>(&captionLabel);
  updater.shieldSprite = Icon("shield");
  updater.coolantSprite = Icon("coolant");
  updater.steerSprite = Icon("steer");
  panel.SetActive(true);
  // The loops below index up to 2, so a wrong number of images has to end the test here.
  ASSERT_EQ(updater.StatImages().size(), 3u);
  for (const auto& image : updater.StatImages()) EXPECT_FALSE(image.Get()->Enabled()) << "hidden on creation";

  struct Case {
    const char* biome;
    std::vector<DrillStat> stats;
    std::vector<const char*> icons;  // shown icons' sprites, in order
  };
  // The lengths run 2, 3, 0, 1, so icons have to be hidden again as well as shown. For "Infernus"
  // the order is coolant, shield, steer, which shows that the list's order decides and not a fixed
  // place for each stat.
  const std::vector<Case> cases{
      {"Rrakis V", {DrillStat::Steer, DrillStat::Shield}, {"steer", "shield"}},
      {"Infernus", {DrillStat::Coolant, DrillStat::Shield, DrillStat::Steer}, {"coolant", "shield", "steer"}},
      {"Jotnarra", {}, {}},
      {"Ice", {DrillStat::Shield}, {"shield"}},
  };
  Frame();  // no biome yet: nothing shown
  EXPECT_FALSE(captionLabel.Enabled());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.biome);
    activeBiome.SetBiomeConfig(&Biome(c.biome, c.stats));
    // The update is called by hand because no listener connects the biome's event to this panel in
    // the test.
    updater.UpdateStatImages();
    EXPECT_EQ(captionLabel.Enabled(), !c.icons.empty());
    // All three icons are visited, including those past the end of the expected list. For "Ice",
    // icon 0 must show the shield while icons 1 and 2 must be off.
    for (std::size_t j = 0; j < 3; ++j) {
      const engine::Image& image = *updater.StatImages()[j].Get();
      EXPECT_EQ(image.Enabled(), j < c.icons.size()) << "icon " << j;
      // Guards the index: icons[j] exists only for the shown icons.
      if (j < c.icons.size()) {
        EXPECT_EQ(image.Sprite()->name, c.icons[j]) << "icon " << j;
      }
    }
  }
}

TEST_F(HangarPanels, ThePlanetCaptionIsThePrefixAndTheNameAndChangesOnlyOnUpdate) {
  // The biome is chosen before the updater's first frame, which is when the caption gets its first
  // text without a call to UpdateText().
  activeBiome.SetBiomeConfig(&Biome("Infernus", {}));
  engine::GameObject& object = engine->world().CreateObject("WorldName", canvasObject);
  auto& label = object.AddComponent<engine::Label>();
  auto& updater = object.AddComponent<Corvane::UI::WorldNameUpdater>();
  updater.activeBiome = &activeBiome;
  Frame();
  EXPECT_EQ(label.Text(), "Planet: Infernus");
  activeBiome.SetBiomeConfig(&Biome("Jotnarra", {}));
  // A whole frame passes with the new biome in place, so the old caption proves that the text is
  // not refreshed each frame.
  Frame();
  EXPECT_EQ(label.Text(), "Planet: Infernus");
  updater.UpdateText();
  EXPECT_EQ(label.Text(), "Planet: Jotnarra");
}

TEST_F(HangarPanels, CanvasTogglesShowAndHideTheirCanvas) {
  engine::GameObject& splash = engine->world().CreateObject("SplashCanvas");
  auto& splashCanvas = splash.AddComponent<engine::Canvas>();
  // The toggle is given no canvas and has to act on the one that shares its object.
  auto& toggle = splash.AddComponent<Corvane::UI::CanvasToggle>();
  toggle.DisableCanvas();
  EXPECT_FALSE(splashCanvas.Enabled());
  toggle.EnableCanvas();
  EXPECT_TRUE(splashCanvas.Enabled());
}

TEST_F(HangarPanels, TheStatPanelShowsOneFrameAfterTheRequestAndHidesAtOnce) {
  engine::GameObject& object = engine->world().CreateObject("StrongWeakStats", canvasObject);
  auto& panel = object.AddComponent<engine::Canvas>();
  auto& toggle = object.AddComponent<DrillStrongWeakStatCanvasToggle>();
  Frame();
  // The panel is hidden first, otherwise the later check that it appears would pass without any
  // request.
  toggle.DisableCanvas();
  EXPECT_FALSE(panel.Enabled());
  toggle.EnableCanvas();
  EXPECT_FALSE(panel.Enabled()) << "not in the frame of the request";
  Frame();
  EXPECT_TRUE(panel.Enabled());
  // A hide between a request and the next frame is undone by the request.
  toggle.EnableCanvas();
  // The request is still pending when the hide comes, and the hide does not cancel it. The panel
  // is therefore off for the rest of this frame and on after the next, so the order of the two
  // calls does not decide the outcome.
  toggle.DisableCanvas();
  EXPECT_FALSE(panel.Enabled());
  Frame();
  EXPECT_TRUE(panel.Enabled());
  // With no request pending, the same hide lasts through the next frame. This also shows that a
  // request is used up once it has been carried out.
  toggle.DisableCanvas();
  Frame();
  EXPECT_FALSE(panel.Enabled());
}

}  // namespace
