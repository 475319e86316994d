/*
 * Builds a screen for trying out rewarded adverts on top of the game's own advert scene, and
 * registers both scenes by name. BuildAdvertReview settles on a client, installs the advert scene
 * with it and hands the resulting manager and variables to a panel that polls them each frame.
 * Claims take another path: their events reach the panel's counters through a listener. The
 * registered builders keep a copy of the setup but only a reference to the engine, which must
 * outlive them.
 */
#include "content/scenes/AdvertScenes.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/services/LocalAdvertClient.h"
#include "engine/services/OnlineServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "src/core/BoolVariable.h"
#include "src/core/GameEvent.h"
#include "src/core/GameEventListener.h"
#include "src/core/IntVariable.h"
#include "src/core/Wiring.h"
#include "src/services/AdvertClientLookup.h"
#include "src/services/DoubleBountyButton.h"
#include "src/services/RewardedAdManager.h"

#include <memory>
#include <string>
#include <utility>

namespace Corvane::Content {
namespace {

using Monetization::AdShowResult;
using Monetization::RewardedAdManager;

// Set when the scene is built and again on key 0, so a doubled or claimed amount can be tried
// again without a restart.
constexpr int kReviewBounty = 350;
constexpr int kReviewOfflineIncome = 120;
constexpr engine::Color kText{0.95f, 0.95f, 0.9f, 1.0f};
constexpr engine::Color kButtonFill{0.2f, 0.45f, 0.75f, 1.0f};

// The switch has no default, so a compiler that checks enum coverage can point out a state added
// later; until then such a value shows as "?".
const char* NameOf(AdShowResult result) {
  switch (result) {
    case AdShowResult::Loading:
      return "Loading";
    case AdShowResult::Loaded:
      return "Loaded";
    case AdShowResult::Playing:
      return "Playing";
    case AdShowResult::Finished:
      return "Finished";
    case AdShowResult::Skipped:
      return "Skipped";
    case AdShowResult::Error:
      return "Error";
  }
  return "?";
}

/// What the next advert of the local stand-in does.
enum class NextAdvert { Opens, FailsToLoad, NeverOpens };

/// The review's readouts and keys. Reads the values every frame and writes a
/// label only when its text changes.
class AdvertReviewPanel : public engine::Component {
 public:
  // Update tests these handles for null before use, so a missing label or button is skipped.
  engine::Weak<engine::Label> amounts, claims, state, next, lastLine;
  engine::Weak<engine::Button> bountyButton, incomeButton;
  // Update uses manager, bounty, offlineIncome and inProgress without a check, so the builder sets
  // them before it activates the canvas.
  RewardedAdManager* manager = nullptr;
  Data::IntVariable* bounty = nullptr;
  Data::IntVariable* offlineIncome = nullptr;
  Data::BoolVariable* inProgress = nullptr;
  // May stay null: the panel then still shows the amounts, claims and state, but Choose refuses
  // and NextText says the network decides.
  engine::LocalAdvertClient* client = nullptr;

  void CountBountyClaim() { ++bountyClaims_; }
  void CountOfflineIncomeClaim() { ++incomeClaims_; }

 protected:
  // Update reads capture_ without a check, so it has to exist before the first frame.
  void Awake() override { capture_ = std::make_unique<engine::LogCapture>(); }

  void Update() override {
    // Without an input service the keys do nothing, while the readouts below go on updating.
    if (const engine::Input* input = engine().FindService<engine::Input>()) {
      if (input->GetKeyDown(engine::Key::Alpha1)) Choose(NextAdvert::Opens);
      if (input->GetKeyDown(engine::Key::Alpha2)) Choose(NextAdvert::FailsToLoad);
      if (input->GetKeyDown(engine::Key::Alpha3)) Choose(NextAdvert::NeverOpens);
      if (input->GetKeyDown(engine::Key::Alpha0)) {
        bounty->SetValue(kReviewBounty);
        offlineIncome->SetValue(kReviewOfflineIncome);
      }
    }
    // Read once, so the buttons and the "(in progress)" note agree within a frame.
    const bool busy = inProgress->Value();
    for (const auto& handle : {bountyButton, incomeButton}) {
      if (engine::Button* button = handle.Get()) button->SetInteractable(!busy);
    }
    Show(amounts, "Bounty <color=#FFD24A>" + std::to_string(bounty->Value()) + "</color>    Offline income <color=#FFD24A>" +
                      std::to_string(offlineIncome->Value()) + "</color>");
    Show(claims, "Claims: bounty " + std::to_string(bountyClaims_) + ", offline income " + std::to_string(incomeClaims_));
    // Null while the manager has no state to report, which is shown as "-".
    const auto current = manager->CurrentState();
    Show(state, std::string("Advert: ") + (current != nullptr ? NameOf(current->AdShowResult()) : "-") +
                    (busy ? "  (in progress)" : ""));
    Show(next, NextText());
    // Only the newest line is shown: of three lines logged since the last frame, Clear drops the
    // first two unseen. A frame without lines leaves the label alone, so the last message stays
    // readable.
    const std::vector<engine::LogLine> lines = capture_->Lines();
    if (!lines.empty()) {
      Show(lastLine, (lines.back().level == engine::LogLevel::Error ? "<color=#FF7A5A>" : "<color=#A0D8FF>") +
                         lines.back().text + "</color>");
      capture_->Clear();
    }
  }

 private:
  // Changes the client's settings for the adverts to come. A request already in progress is left
  // to run its course, and no new video is asked for then.
  void Choose(NextAdvert choice) {
    if (client == nullptr) {
      engine::log::Info("AdvertReview: the advert client is not the local stand-in; its outcomes cannot be chosen");
      return;
    }
    // Works on a copy of the whole config, so settings other than the two flags keep their values.
    engine::ServicesConfig::Advert config = client->Config();
    // Opens gives loads and opens both true, FailsToLoad turns only loads off, and NeverOpens
    // turns only opens off.
    config.loads = choice != NextAdvert::FailsToLoad;
    config.opens = choice != NextAdvert::NeverOpens;
    client->SetConfig(config);
    // A video loaded under the old choice is replaced, so the next press shows the new one.
    if (!manager->RequestInProgress()) manager->RequestANewVideo();
  }

  std::string NextText() const {
    if (client == nullptr) return "Next advert: as the advert network decides";
    const auto& config = client->Config();
    // The reverse of the mapping in Choose, read from the client so that the text shows what is
    // really set. loads is tested first: with both flags off the advert counts as failing to load,
    // since it never gets as far as opening.
    const NextAdvert current = !config.loads ? NextAdvert::FailsToLoad
                               : !config.opens ? NextAdvert::NeverOpens
                                               : NextAdvert::Opens;
    // Only the option that matches the current settings is wrapped in the highlight colour.
    const auto option = [current](NextAdvert choice, const char* text) {
      return choice == current ? std::string("<color=#9CF29C>") + text + "</color>" : std::string(text);
    };
    return "Next advert: " + option(NextAdvert::Opens, "1 opens") + "   " +
           option(NextAdvert::FailsToLoad, "2 fails to load") + "   " + option(NextAdvert::NeverOpens, "3 never opens");
  }

  static void Show(const engine::Weak<engine::Label>& handle, const std::string& text) {
    engine::Label* label = handle.Get();
    if (label != nullptr && label->Text() != text) label->SetText(text);
  }

  std::unique_ptr<engine::LogCapture> capture_;
  // Both counts start at zero with each new panel; key 0 resets the amounts and leaves these
  // alone.
  int bountyClaims_ = 0;
  int incomeClaims_ = 0;
};

/// A line of text across the canvas, y reference units from its top.
engine::Label& AddLine(engine::World& world, engine::GameObject& canvas, const char* name, float y, float size) {
  engine::GameObject& object = world.CreateObject(name, &canvas);
  // y is a distance downwards and is negated for the offset: the headline's 80 becomes -80 from
  // the middle of the top edge.
  object.AddComponent<engine::UiRect>().SetPinned({0.5f, 1.0f}, {1040.0f, 90.0f}, {0.0f, -y});
  auto& label = object.AddComponent<engine::Label>();
  label.SetFontSize(size);
  label.SetAlignment(engine::TextAlign::Center);
  label.SetVerticalAlignment(engine::TextVerticalAlign::Middle);
  label.SetColor(kText);
  return label;
}

// Makes two objects: the button with its fill, and a child that holds the caption and stretches
// over it. The returned button's object is the parent, so components added to it by the caller sit
// beside the Button.
engine::Button& AddButton(engine::World& world, engine::GameObject& canvas, const char* name, const char* text,
                          float y) {
  engine::GameObject& object = world.CreateObject(name, &canvas);
  object.AddComponent<engine::UiRect>().SetPinned({0.5f, 1.0f}, {900.0f, 150.0f}, {0.0f, -y});
  object.AddComponent<engine::Image>().SetColor(kButtonFill);
  auto& button = object.AddComponent<engine::Button>();
  button.SetPressedScale(0.96f);
  engine::GameObject& caption = world.CreateObject("Text", &object);
  caption.AddComponent<engine::UiRect>().SetStretch();
  auto& label = caption.AddComponent<engine::Label>();
  label.SetText(text);
  label.SetFontSize(52.0f);
  label.SetBold(true);
  label.SetAlignment(engine::TextAlign::Center);
  label.SetVerticalAlignment(engine::TextVerticalAlign::Middle);
  return button;
}

/// The review's client: the one set up, else the engine's, else a local stand-in
/// added to the engine's online services for the rest of the run.
engine::AdvertClient* ReviewClient(engine::Engine& engine, engine::AdvertClient* configured) {
  if (engine::AdvertClient* client = FindAdvertClient(engine, configured)) return client;
  auto* services = engine.FindService<engine::OnlineServices>();
  if (services == nullptr) services = &engine.AddService<engine::OnlineServices>();
  // The service owns the client and the caller gets a plain pointer, which is valid only as long
  // as adverts is not replaced.
  services->adverts = std::make_unique<engine::LocalAdvertClient>(engine::ServicesConfig::Advert{});
  engine::log::Info("AdvertReview: no advert client was set up; the local stand-in is used");
  return services->adverts.get();
}

void BuildAdvertReview(engine::Engine& engine, AdManagerSetup setup) {
  engine::World& world = engine.world();
  engine::GameObject& cameraObject = world.CreateObject("Main Camera");
  cameraObject.SetTag("MainSceneCamera");
  cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
  cameraObject.AddComponent<engine::Camera>().backgroundColor = {0.11f, 0.12f, 0.15f, 1.0f};

  // Written back into setup so that the installed scene and the panel work with the same client.
  setup.client = ReviewClient(engine, setup.client);
  const AdManager ads = InstallAdManagerScene(engine, setup);
  // The variables come out of the installation, so the amounts can only be set after it.
  ads.missionBounty->SetValue(kReviewBounty);
  ads.offlineIncome->SetValue(kReviewOfflineIncome);

  engine::GameObject& canvas = world.CreateObject("AdvertReview Canvas");
  // Kept inactive until the panel's pointers and the listener's bindings are complete; activating
  // it is the last step.
  canvas.SetActive(false);
  canvas.AddComponent<engine::Canvas>();
  AddLine(world, canvas, "Headline", 80.0f, 56.0f).SetText("Rewarded adverts");
  auto& panel = canvas.AddComponent<AdvertReviewPanel>();
  panel.amounts = &AddLine(world, canvas, "Amounts", 220.0f, 44.0f);
  engine::Button& bountyButton = AddButton(world, canvas, "DoubleBountyButton", "Double the bounty", 420.0f);
  // This button raises its event through its own component, while the income button below raises
  // its event straight from a click listener.
  auto& doubler = bountyButton.gameObject().AddComponent<Monetization::DoubleBountyButton>();
  doubler.onDoubleBountyButtonPressed = ads.onDoubleBountyButtonPressed;
  engine::Button& incomeButton =
      AddButton(world, canvas, "DoubleOfflineIncomeButton", "Double the offline income", 620.0f);
  engine::Weak<engine::Button> incomeHandle(&incomeButton);
  // Copied out of ads so that the listener captures just this pointer: ads is a local and is gone
  // by the time of a click.
  Events::GameEvent* incomePressed = ads.onDoubleOfflineIncomeButtonPressed;
  incomeButton.AddClickListener([incomePressed] { incomePressed->Raise(); });
  panel.claims = &AddLine(world, canvas, "Claims", 820.0f, 40.0f);
  panel.state = &AddLine(world, canvas, "AdvertState", 900.0f, 40.0f);
  panel.next = &AddLine(world, canvas, "NextAdvert", 1000.0f, 36.0f);
  AddLine(world, canvas, "Keys", 1080.0f, 32.0f).SetText("Keys: 1 / 2 / 3 choose the next advert, 0 resets the amounts");
  AddLine(world, canvas, "OverlayKeys", 1140.0f, 32.0f).SetText("In the advert: Esc closes, Return visits");
  panel.lastLine = &AddLine(world, canvas, "LastLogLine", 1300.0f, 30.0f);
  panel.bountyButton = &bountyButton;
  panel.incomeButton = incomeHandle;
  panel.manager = ads.rewardedAdManager;
  panel.bounty = ads.missionBounty;
  panel.offlineIncome = ads.offlineIncome;
  panel.inProgress = ads.isAdvertInProgress;
  panel.client = dynamic_cast<engine::LocalAdvertClient*>(setup.client);

  // The counters follow the claim events, not the button presses, so a press whose advert brings
  // no claim leaves them unchanged.
  auto& listener = canvas.AddComponent<Events::GameEventListener>();
  Bind(listener, ads.onBountyClaimed, Call(panel, &AdvertReviewPanel::CountBountyClaim, "AdvertReviewPanel.CountBountyClaim"));
  Bind(listener, ads.onOfflineIncomeClaimed,
       Call(panel, &AdvertReviewPanel::CountOfflineIncomeClaim, "AdvertReviewPanel.CountOfflineIncomeClaim"));
  canvas.SetActive(true);
}

}  // namespace

void RegisterAdManagerScene(engine::Engine& engine, AdManagerSetup setup) {
  engine.scenes().Register(kAdManagerSceneName, [&engine, setup = std::move(setup)](engine::World&, engine::Scene&) {
    InstallAdManagerScene(engine, setup);
  });
}

void RegisterAdvertReviewScene(engine::Engine& engine, AdManagerSetup setup) {
  // setup is passed on by value, so the client chosen during one build is not written into the
  // captured copy; the next build looks for a client again.
  engine.scenes().Register(kAdvertReviewSceneName, [&engine, setup = std::move(setup)](engine::World&, engine::Scene&) {
    BuildAdvertReview(engine, setup);
  });
}

}  // namespace Corvane::Content
