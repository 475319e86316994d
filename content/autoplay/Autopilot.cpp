/*
 * Runs a state machine that turns what the hangar, the level and the end screen show into injected
 * touches and keys, frame by frame. BeforeFrame first lifts what an earlier frame tapped or
 * pressed, then hands over to the current phase's function, which acts through Press, TapCarousel,
 * Steer or Stick; AfterFrame advances the timers the phases wait on. The phases go from Hangar to
 * Mission, MissionEnd, optionally Advert, then Returning, and round again until the mission count
 * is reached. The report in current_ is filled along that path: by NoteLaunch at launch, EndScreen
 * before the claim and Returning after it. Both frame calls must surround every engine step,
 * because a press or tap is completed by a later BeforeFrame.
 */
#include "content/autoplay/Autopilot.h"

#include "engine/app/Application.h"
#include "engine/asset/AssetRegistry.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "src/core/FloatVariable.h"
#include "src/core/IntVariable.h"
#include "src/core/Records.h"
#include "src/generation/BiomeConfig.h"
#include "src/hangar/DrillData.h"
#include "src/hangar/DrillUpgradeData.h"
#include "src/mission/BlockData.h"
#include "src/mission/EffectZone.h"
#include "src/mission/HeatZoneDamageData.h"
#include "src/mission/Mine.h"
#include "src/mission/Mineral.h"
#include "src/mission/MineralData.h"
#include "src/ui/PressableButton.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace Corvane::Autoplay {
namespace {

struct UpgradeChoice {
  DrillStat stat;
  std::string_view button;
};
// The order settles ties: Hangar replaces its candidate only for a strictly lower price, so at
// equal prices shield wins over coolant and coolant over steer.
constexpr std::array<UpgradeChoice, 3> kUpgradeButtons{{{DrillStat::Shield, "ShieldUpgradeButton"},
                                                         {DrillStat::Coolant, "CoolantUpgradeButton"},
                                                         {DrillStat::Steer, "SteerUpgradeButton"}}};

/// The drills of the carousel in its order (the holder's children).
int DrillCount(const engine::GameObject* holder) {
  // A missing holder counts as an empty carousel, which makes Hangar wait instead of dereferencing
  // null.
  return holder == nullptr ? 0 : static_cast<int>(holder->ChildCount());
}
// The index must lie in 0 to DrillCount - 1. The result is null for a child without DrillData, so
// the carousel loop tests it.
DrillData* DrillAt(const engine::GameObject& holder, int index) {
  return holder.GetChild(static_cast<std::size_t>(index)).GetComponent<DrillData>();
}

// Climbs from the object to the root, since one disabled canvas at any level hides everything
// beneath it. An object with no canvas above it passes.
bool UnderShownCanvases(const engine::GameObject& object) {
  for (const engine::Transform* at = &object.transform(); at != nullptr; at = at->Parent()) {
    const auto* canvas = at->gameObject().GetComponent<engine::Canvas>();
    if (canvas != nullptr && !canvas->Enabled()) return false;
  }
  return true;
}

}  // namespace

// The match is exact and case-sensitive, so "Smart" yields nullopt and the caller decides what to
// do with an unknown name.
std::optional<SteeringPolicy> SteeringPolicyNamed(std::string_view name) {
  if (name == "smart") return SteeringPolicy::Smart;
  if (name == "random") return SteeringPolicy::Random;
  return std::nullopt;
}

const char* SteeringPolicyName(SteeringPolicy policy) {
  return policy == SteeringPolicy::Smart ? "smart" : "random";
}

// The generator is seeded from options_, not from the parameter, which has already been moved
// from. This relies on options_ being declared before random_ in the class.
Autopilot::Autopilot(engine::Engine& engine, AutopilotOptions options)
    : engine_(engine),
      options_(std::move(options)),
      levelLayers_(engine::LayerMask::FromNames({"Ground", "Trap", "Mineral", "EffectZone"})),
      groundLayer_(engine::LayerMask::NameToLayer("Ground")),
      trapLayer_(engine::LayerMask::NameToLayer("Trap")),
      mineralLayer_(engine::LayerMask::NameToLayer("Mineral")),
      random_(options_.seed) {
  // At least one mission is played: a request for 0 or -3 becomes 1.
  options_.missions = std::max(1, options_.missions);
  // Room for one sighting per slot of found_, so that filling the list while steering never
  // reallocates.
  sightings_.reserve(found_.size());
}

// Lifts everything that may still be down: the steering key, the thumb, and a tap or press whose
// release was due in a BeforeFrame that will not come. Otherwise the Input service would go on
// seeing them held.
Autopilot::~Autopilot() {
  Steer(0);
  ReleaseStick();
  if (engine::Input* input = engine_.FindService<engine::Input>()) {
    if (tapUp_ != 0) input->InjectKey(tapUp_ > 0 ? engine::Key::Right : engine::Key::Left, false);
    if (pressUp_) input->InjectTouch(kFinger, engine::TouchPhase::Ended, *pressUp_);
  }
}

// -- Reading the game ---------------------------------------------------------------

bool Autopilot::Ready(std::string_view name) const {
  const engine::GameObject* object = engine_.world().Find(name);
  if (object == nullptr || object->IsBeingDestroyed() || !object->ActiveInHierarchy()) return false;
  // A PressableButton answers for itself; the checks below are for plain buttons only.
  if (const auto* pressable = object->GetComponent<UI::PressableButton>()) return pressable->Pressable();
  const auto* button = object->GetComponent<engine::Button>();
  if (button == nullptr || !button->Interactable() || !button->IsActiveAndEnabled()) return false;
  const auto* image = object->GetComponent<engine::Image>();
  // A button without an Image is judged by its canvases alone; one with a disabled Image counts as
  // not shown.
  return (image == nullptr || image->Enabled()) && UnderShownCanvases(*object);
}

DrillData* Autopilot::SelectedDrill() const {
  const auto* selected = engine_.assets().Find<Data::SelectedDrill>("selectedDrill");
  return selected != nullptr ? selected->Drill() : nullptr;
}

// Without the currency asset this reads 0, so any drill with a positive cost looks unaffordable.
int Autopilot::Currency() const {
  const auto* currency = engine_.assets().Find<Data::IntVariable>("currentCurrency");
  return currency != nullptr ? currency->Value() : 0;
}

// -- Acting -------------------------------------------------------------------------

bool Autopilot::Press(std::string_view name) {
  // Does not ask whether the button would react; callers check Ready first. False means that no
  // touch was sent and no lift is pending.
  const engine::GameObject* object = engine_.world().Find(name);
  engine::Input* input = engine_.FindService<engine::Input>();
  if (object == nullptr || input == nullptr) return false;
  const engine::RectF rect = engine::ScreenFrameOf(*object).rect;
  const engine::Vector2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
  input->InjectTouch(kFinger, engine::TouchPhase::Began, centre);
  // The lift reuses this point, so both halves of the press land on the same spot even if the
  // layout moves in between.
  pressUp_ = centre;
  return true;
}

void Autopilot::TapCarousel(int direction) {
  if (engine::Input* input = engine_.FindService<engine::Input>()) {
    input->InjectKey(direction > 0 ? engine::Key::Right : engine::Key::Left, true);
    // Recorded only once the key has really gone down, so each release matches a press.
    tapUp_ = direction;
  }
}

void Autopilot::Steer(int direction) {
  // Key events are sent on changes only; holding a direction over many frames costs nothing.
  if (direction == held_) return;
  engine::Input* input = engine_.FindService<engine::Input>();
  if (input == nullptr) return;
  // The old key goes up before the new one goes down, so Left and Right are never held together by
  // steering.
  if (held_ != 0) input->InjectKey(held_ > 0 ? engine::Key::Right : engine::Key::Left, false);
  if (direction != 0) input->InjectKey(direction > 0 ? engine::Key::Right : engine::Key::Left, true);
  held_ = direction;
}

// Works over successive calls: the first puts the thumb down, later ones move it. If the stick or
// the input is unavailable, the thumb is lifted and the next call that finds both starts again.
void Autopilot::Stick(float deflection) {
  engine::Input* input = engine_.FindService<engine::Input>();
  const engine::GameObject* object = engine_.world().Find("FloatingJoystick");
  const auto* stick = object != nullptr ? object->GetComponent<engine::FloatingJoystick>() : nullptr;
  if (input == nullptr || stick == nullptr || !stick->IsActiveAndEnabled()) {
    ReleaseStick();
    return;
  }
  // stickPressed_ is still false on the call right after the touch began, so the stick gets that
  // call's grace before IsHeld is trusted.
  if (stickBase_ && !stick->IsHeld() && stickPressed_) {
    // The stick let go of the thumb (released by the game): put it down again.
    ReleaseStick();
    return;
  }
  if (stickBase_) stickPressed_ = true;
  if (!stickBase_) {
    // The thumb goes down in the middle of the stick's area; the base floats there.
    const engine::UiFrame frame = engine::ScreenFrameOf(*object);
    stickBase_ = engine::Vector2{frame.rect.x + frame.rect.width * 0.5f, frame.rect.y + frame.rect.height * 0.5f};
    // The reach is scaled to the screen: a base radius of 100 at scale 1.5 gives 150, and a
    // deflection of 0.4 then moves the thumb 60 to the right.
    stickRadius_ = stick->BaseRadius() * frame.scale;
    input->InjectTouch(kStickFinger, engine::TouchPhase::Began, *stickBase_);
    return;
  }
  // The offset is measured from where the thumb went down, not from its last position, so
  // deflections do not add up.
  input->InjectTouch(kStickFinger, engine::TouchPhase::Moved,
                     {stickBase_->x + deflection * stickRadius_, stickBase_->y});
}

// Does nothing when no thumb is down, so callers need not check. The state is cleared even without
// an Input service, letting a later Stick start afresh.
void Autopilot::ReleaseStick() {
  if (!stickBase_) return;
  if (engine::Input* input = engine_.FindService<engine::Input>()) {
    input->InjectTouch(kStickFinger, engine::TouchPhase::Ended, *stickBase_);
  }
  stickBase_.reset();
  stickPressed_ = false;
}

// -- The frame ----------------------------------------------------------------------

void Autopilot::BeforeFrame() {
  if (engine_.time().frameCount == 0 || phase_ == Phase::Finished) return;
  started_ = true;
  engine::Input* input = engine_.FindService<engine::Input>();
  // Unlike the lifted finger below, a released key does not end the frame's work; the phase still
  // runs, and the carousel's settle time normally keeps it idle.
  if (input != nullptr && tapUp_ != 0) {
    input->InjectKey(tapUp_ > 0 ? engine::Key::Right : engine::Key::Left, false);
    tapUp_ = 0;
  }
  if (pressUp_) {
    // One action at a time: the frame that lifts the finger does nothing else.
    if (input != nullptr) input->InjectTouch(kFinger, engine::TouchPhase::Ended, *pressUp_);
    pressUp_.reset();
    return;
  }
  switch (phase_) {
    case Phase::Starting:
      // Until the launch button is ready the phase stays Starting, but Hangar still runs so that
      // an overlay covering the hangar can be dismissed. Once ready, the settle time set here
      // makes Hangar return at once.
      if (Ready("LaunchButton")) {
        phase_ = Phase::Hangar;
        settle_ = kPurchaseSettle;
      }
      [[fallthrough]];
    case Phase::Hangar:
      Hangar();
      break;
    case Phase::Mission:
      Bore();
      break;
    case Phase::MissionEnd:
      EndScreen();
      break;
    case Phase::Advert:
      Advert();
      break;
    case Phase::Returning:
      Returning();
      break;
    case Phase::Finished:
      break;
  }
}

void Autopilot::AfterFrame(float dt) {
  // Time before the first prepared frame is not counted into the report or the timers.
  if (!started_) return;
  playSeconds_ += dt;
  phaseSeconds_ += dt;
  // This runs below zero while nobody waits on it; that is harmless, as each wait assigns a new
  // value instead of adding to it.
  settle_ -= dt;
  randomLeft_ -= dt;
  // The video's stand-in answers in real time: let that time pass.
  if (phase_ == Phase::Advert && options_.throttleAdverts) {
    std::this_thread::sleep_for(std::chrono::duration<double>(dt));
  }
}

// -- The phases ---------------------------------------------------------------------

void Autopilot::Hangar() {
  if (settle_ > 0.0) return;
  // Whatever shows over the hangar is dismissed first.
  for (std::string_view overlay : {"TutorialCloseButton", "ClaimOfflineIncomeButton"}) {
    if (Ready(overlay)) {
      Press(overlay);
      settle_ = kPurchaseSettle;
      return;
    }
  }
  // Still Starting: only overlays may be handled so far.
  if (phase_ != Phase::Hangar) return;
  const engine::GameObject* holder = engine_.world().FindWithTag("DrillHolder");
  DrillData* selected = SelectedDrill();
  const int count = DrillCount(holder);
  if (selected == nullptr || count == 0) return;
  int selectedIndex = 0;
  int target = 0;
  std::optional<int> nextLocked;
  // One pass finds the drill shown, the last unlocked one and the first locked one. With two
  // unlocked drills followed by two locked ones, target becomes 1 and nextLocked 2.
  for (int index = 0; index < count; ++index) {
    DrillData* drill = DrillAt(*holder, index);
    if (drill == nullptr) continue;
    if (drill == selected) selectedIndex = index;
    if (drill->isUnlocked) target = index;
    if (!drill->isUnlocked && !nextLocked) nextLocked = index;
  }
  const int currency = Currency();
  // nextLocked was stored only for a child that had a DrillData, so the lookup needs no null test
  // here.
  const bool buyDrill = nextLocked && DrillAt(*holder, *nextLocked)->Cost() <= currency;
  if (buyDrill) target = *nextLocked;
  if (selectedIndex != target) {
    // Steps to the right, wrapping round. With 5 drills, from 4 to 0 gives 1, so one tap right;
    // from 0 to 4 gives 4 against 1 the other way, so a tap left. Equal distances go right. Each
    // call taps once and the way is worked out again after the settle.
    const int forward = (target - selectedIndex + count) % count;
    TapCarousel(forward <= count - forward ? 1 : -1);
    settle_ = kCarouselSettle;
    return;
  }
  if (buyDrill) {
    if (Ready("UnlockButton")) Press("UnlockButton");
    // The wait applies even if the button was not ready. As this branch returns, no upgrade is
    // bought and no launch happens while the next drill is affordable.
    settle_ = kPurchaseSettle;
    return;
  }

  const auto* upgrades = selected->gameObject().GetComponent<DrillUpgradeData>();
  const auto* biome = engine_.assets().Find<Data::ActiveBiome>("activeBiome");
  const Data::BiomeConfig* planet = biome != nullptr ? biome->BiomeConfig() : nullptr;
  std::optional<std::string_view> cheapest;
  float cheapestPrice = 0.0f;
  for (const UpgradeChoice& choice : kUpgradeButtons) {
    // The price is not compared with the currency; a button's readiness decides whether its
    // upgrade is a candidate.
    if (upgrades == nullptr || !Ready(choice.button)) continue;
    float price = static_cast<float>(upgrades->UpgradeCost(choice.stat));
    if (planet != nullptr) {
      const auto& recommended = planet->GetRecommendedStats();
      if (std::find(recommended.begin(), recommended.end(), choice.stat) != recommended.end()) {
        // Affects the ranking only: a recommended upgrade at 100 counts as 75 and beats another at
        // 80.
        price *= kRecommendedDiscount;
      }
    }
    if (!cheapest || price < cheapestPrice) {
      cheapest = choice.button;
      cheapestPrice = price;
    }
  }
  if (cheapest) {
    Press(*cheapest);
    settle_ = kPurchaseSettle;
    return;
  }
  if (Ready("LaunchButton")) {
    // Taken before the press, so the report holds the levels the drill launches with.
    NoteLaunch(*selected);
    Press("LaunchButton");
    phase_ = Phase::Mission;
    phaseSeconds_ = 0.0;
    // Forgets the last mission's position; otherwise the first steering frame would see the jump
    // back to the start as speed.
    lastX_.reset();
  }
}

void Autopilot::NoteLaunch(const DrillData& drill) {
  // Starts from a blank report so that nothing, such as the doubled flag, carries over from the
  // previous mission.
  current_ = MissionReport{};
  current_.mission = missionsPlayed_ + 1;
  current_.drillID = drill.ID();
  current_.drillName = drill.Name();
  if (const auto* upgrades = drill.gameObject().GetComponent<DrillUpgradeData>()) {
    current_.shieldLevel = upgrades->CurrentShieldUpgradeIndex();
    current_.coolantLevel = upgrades->CurrentCoolantUpgradeIndex();
    current_.steerLevel = upgrades->CurrentSteerUpgradeIndex();
  }
  if (const auto* level = engine_.assets().Find<Data::IntVariable>("currentOfflineIncomeUpgradeIndex")) {
    current_.offlineIncomeLevel = level->Value();
  }
  const auto* biome = engine_.assets().Find<Data::ActiveBiome>("activeBiome");
  if (biome != nullptr && biome->BiomeConfig() != nullptr) current_.planet = biome->BiomeConfig()->Name();
}

void Autopilot::Bore() {
  // The claim button becoming ready is the sign that the mission has ended. Both controls are
  // released whatever the policy, as releasing one that is not held does nothing.
  if (Ready("ClaimBountyButton")) {
    Steer(0);
    ReleaseStick();
    phase_ = Phase::MissionEnd;
    phaseSeconds_ = 0.0;
    settle_ = kEndScreenSettle;
    return;
  }
  const DrillData* drill = SelectedDrill();
  if (drill == nullptr) return;
  if (options_.policy == SteeringPolicy::Smart) {
    Stick(SmartSteering(*drill));
  } else {
    Steer(RandomSteering());
  }
}

float Autopilot::SmartSteering(const DrillData& drill) {
  auto* physics = engine_.FindService<engine::Physics2D>();
  if (physics == nullptr) return 0.0f;
  const engine::Vector3 hull = drill.gameObject().transform().Position();
  // The hull's box and the bit's below it (the bit is the hull's first child).
  float hullTop = hull.y + 0.5f;
  // These estimates around the hull's position stand in when the hull or the bit has no box
  // collider.
  float bitBottom = hull.y - 1.0f;
  if (const auto* box = drill.gameObject().GetComponent<engine::BoxCollider2D>()) hullTop = box->Bounds().max.y;
  if (drill.gameObject().ChildCount() > 0) {
    if (const auto* bit = drill.gameObject().GetChild(0).GetComponent<engine::BoxCollider2D>()) {
      bitBottom = bit->Bounds().min.y;
    }
  }
  // From a little above the hull (what is beside it still blocks a turn) down.
  const float top = hullTop + kAboveHull;
  const float bottom = bitBottom - kLookAhead;
  // The window is centred on x = 0 of the level, not on the drill, so it covers the same columns
  // wherever the hull is. With top 2 and bottom -10 it is centred at y = -4 and 12 high.
  const int count = physics->OverlapBox({0.0f, (top + bottom) * 0.5f}, {6.5f, top - bottom}, 0.0f, levelLayers_, found_);

  sightings_.clear();
  for (int i = 0; i < count; ++i) {
    const engine::Collider2D* collider = found_[static_cast<std::size_t>(i)];
    const engine::GameObject& object = collider->gameObject();
    const engine::Bounds2D bounds = collider->Bounds();
    Sighting sighting;
    sighting.min = bounds.min;
    sighting.max = bounds.max;
    if (object.Layer() == groundLayer_) {
      const auto* block = object.GetComponent<BlockData>();
      // Ground keeps the Sighting's default kind; a block without data counts as adding no heat.
      sighting.heatPerSecond = block != nullptr ? block->HeatPerSecond() : 0.0f;
    } else if (object.Layer() == trapLayer_) {
      sighting.kind = SightingKind::Mine;
    } else if (object.Layer() == mineralLayer_) {
      const auto* found = object.GetComponent<Mineral>();
      sighting.kind = SightingKind::Mineral;
      sighting.income = found != nullptr && found->MineralData() != nullptr ? found->MineralData()->Value() : 0;
    } else if (const auto* zone = object.GetComponent<EffectZone>()) {
      // Every zone that is not a heat zone is treated as slowing.
      sighting.kind = zone->ZoneType() == EffectZoneType::Heat ? SightingKind::HeatZone : SightingKind::SlowZone;
      const auto* damage = object.GetComponent<HeatZoneDamageData>();
      sighting.heatPerSecond = damage != nullptr ? damage->Damage() : 0.0f;
    } else {
      // Objects on these layers that fit no kind are left out of the plan.
      continue;
    }
    sightings_.push_back(sighting);
  }

  const auto* upgrades = drill.gameObject().GetComponent<DrillUpgradeData>();
  DrillView view;
  view.x = hull.x;
  view.bitBottom = bitBottom;
  view.hullTop = hullTop;
  if (upgrades != nullptr) view.shield = upgrades->CurrentShieldUpgrade();
  // The maximum is checked first to avoid dividing by zero. A heat of 30 out of 120 gives 0.25.
  if (const auto* heat = engine_.assets().Find<Data::FloatVariable>("heat"); heat != nullptr && heat->MaxValue() > 0.0f) {
    view.heatFraction = heat->Value() / heat->MaxValue();
  }
  const int column = ChooseColumn(view, sightings_);
  // This is the distance moved since the last call, not units per second, and it is 0 on the first
  // call of a mission.
  const float speed = lastX_ ? hull.x - *lastX_ : 0.0f;
  lastX_ = hull.x;
  return StickTowards(hull.x, speed, column, upgrades != nullptr ? upgrades->CurrentSteerUpgrade() : 0.0f);
}

int Autopilot::RandomSteering() {
  if (randomLeft_ <= 0.0) {
    randomDirection_ = random_.Range(-1, 2);
    // A draw of 0.5 holds the direction for 0.5 s; AfterFrame counts it down. Direction and
    // duration are drawn in this order, which the sequence for a given seed depends on.
    randomLeft_ = 0.2 + 0.6 * static_cast<double>(random_.Value());
  }
  return randomDirection_;
}

void Autopilot::EndScreen() {
  if (settle_ > 0.0) return;
  if (const auto* distance = engine_.assets().Find<Data::IntVariable>("distanceTraveled")) {
    current_.distance = distance->Value();
  }
  // The heat stays where it stopped until the next launch: at its maximum only
  // when the drill overheated.
  const auto* heat = engine_.assets().Find<Data::FloatVariable>("heat");
  current_.death = heat != nullptr && heat->MaxValue() > 0.0f && heat->Value() >= heat->MaxValue() ? "heat" : "mine";
  // Must be read before any claim is pressed, as Returning subtracts it: 500 here and 620 in the
  // hangar make a bounty of 120.
  currencyAtEnd_ = Currency();
  phaseSeconds_ = 0.0;
  // With doubleEvery at 3, missions 3, 6 and 9 qualify. Testing for 0 first also keeps the
  // remainder from dividing by zero.
  const bool doubleThis = options_.doubleEvery > 0 && current_.mission % options_.doubleEvery == 0;
  if (doubleThis && Ready("DoubleBountyButton")) {
    Press("DoubleBountyButton");
    // Set in advance; Advert takes it back if the video is given up.
    current_.doubled = true;
    phase_ = Phase::Advert;
    return;
  }
  // If no button is ready, the phase is kept and the next frame tries again with fresh readings.
  if (Ready("ClaimBountyButton")) {
    Press("ClaimBountyButton");
    phase_ = Phase::Returning;
  }
}

void Autopilot::Advert() {
  // The hangar being back means the video has paid. Calling Returning directly files the report in
  // this same frame.
  if (Ready("LaunchButton")) {
    Returning();
    return;
  }
  if (phaseSeconds_ >= kMostAdvertSeconds && Ready("ClaimBountyButton")) {
    current_.doubled = false;
    Press("ClaimBountyButton");
    phase_ = Phase::Returning;
  }
}

// Waits until the hangar can launch again, since only then is the currency read as the claim's
// result.
void Autopilot::Returning() {
  if (!Ready("LaunchButton")) return;
  current_.currency = Currency();
  current_.bounty = current_.currency - currencyAtEnd_;
  // The running total over all missions, not the length of this one.
  current_.playSeconds = playSeconds_;
  ++missionsPlayed_;
  // Called before the decision to quit, so the last mission is reported too.
  if (options_.onMission) options_.onMission(current_);
  if (missionsPlayed_ >= options_.missions) {
    Quit();
    return;
  }
  phase_ = Phase::Hangar;
  settle_ = kPurchaseSettle;
}

void Autopilot::Quit() {
  Steer(0);
  ReleaseStick();
  // From here on BeforeFrame returns at once, so no further input is sent while the loop winds
  // down.
  phase_ = Phase::Finished;
  SDL_Event event{};
  event.type = SDL_QUIT;
  if (auto* app = engine_.FindService<engine::Application>()) {
    app->HandleEvent(event);
  } else {
    engine_.RequestQuit();
  }
}

}  // namespace Corvane::Autoplay
