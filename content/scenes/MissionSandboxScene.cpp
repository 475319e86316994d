/*
 * Registers a scene that plays missions back to back on one planet with one drill, with no screen
 * between them. The builder assembles camera, ground, hangar, mission and level generator in that
 * order, since each later step takes objects from an earlier one, then hands their shared
 * variables and events to a loop component. Events tell the loop about explosions and new
 * sections; the bounty, distance and current zone are polled from shared variables in LateUpdate.
 * The loop restarts everything itself by switching the section manager off and on and raising the
 * mission-started event. The lookup functions at the end turn a typed planet name or number into
 * the index the builder expects.
 */
#include "content/scenes/MissionSandboxScene.h"

#include "content/generation/GenerationContentFiles.h"
#include "content/generation/LevelGenerationRig.h"
#include "content/hangar/DrillRosterFiles.h"
#include "content/mission/AuthoredMission.h"
#include "content/scenes/MissionGround.h"
#include "content/scenes/WorldLabels.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "src/core/GameEvent.h"
#include "src/core/GameEventListener.h"
#include "src/core/IntVariable.h"
#include "src/core/Records.h"
#include "src/core/Wiring.h"
#include "src/generation/BiomeConfig.h"
#include "src/generation/EffectZoneGenerationRuleSwapper.h"
#include "src/generation/GroundGenerationRuleSwapper.h"
#include "src/generation/GroundScroller.h"
#include "src/generation/LevelSection.h"
#include "src/generation/LevelSectionManager.h"
#include "src/generation/MineralGenerationRuleSwapper.h"
#include "src/generation/TrapGenerationRuleSwapper.h"
#include "src/hangar/DrillData.h"
#include "src/hangar/DrillToggle.h"
#include "src/hangar/HangarSwipeDetector.h"
#include "src/mission/EffectZone.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <string>

namespace Corvane::Content {
namespace {

// One name for the registration, the error logs and the mission installer.
constexpr const char* kSceneName = "MissionSandbox";
/// Where the drill bores: the level's top (where objects retire) is y = -0.5.
constexpr engine::Vector3 kMissionStart{0.0f, -3.0f, 0.0f};
// The centre's height plus kCameraSize is -6.5 + 6 = -0.5, the level's top named above, so the two
// values belong together. The ground is centred on this y as well.
constexpr engine::Vector3 kCameraPosition{0.0f, -6.5f, -10.0f};
constexpr float kCameraSize = 6.0f;

/// "1 slow zone", "2 slow zones".
std::string Count(int count, const char* what) {
  // Only exactly 1 takes the singular, so zero reads "0 slow zones".
  return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

/// Runs one mission after another: starts the first on the scene's first frame
/// (after every component has started, so the pools are filled and the hangar
/// has chosen its drill), shows the bounty when the explosion ends and starts the
/// next after the pause, or at once on Return. Logs the zones of each new section
/// and the time the drill spent in each kind of zone (the header's lines).
class MissionSandboxLoop : public engine::Component {
 public:
  // These plain pointers are used without a null check, so the builder has to fill them before it
  // wakes the object.
  Events::GameEvent* onMissionStarted = nullptr;
  Data::SelectedDrill* selectedDrill = nullptr;
  Data::IntVariable* missionBounty = nullptr;
  Data::IntVariable* distanceTraveled = nullptr;
  Data::CurrentEffectZone* currentEffectZone = nullptr;
  Data::NewLevelSection* newLevelSection = nullptr;
  /// The planet's name, for the log.
  std::string planet;
  // Weak references are looked up again at each use, so an object that has gone makes its step
  // drop out.
  engine::Weak<DrillData> drill;
  engine::Weak<DrillToggle> drillToggle;
  engine::Weak<LevelSectionManager> stream;
  engine::Weak<GroundScroller> ground;
  engine::Weak<engine::Label> distanceLabel;
  engine::Weak<engine::Label> bountyLabel;
  engine::Weak<engine::Label> banner;

  // Requires what a mission cannot run without. The drill toggle, the ground and the labels are
  // left out because every use of them checks for null first.
  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("onMissionStarted", onMissionStarted);
    check.Require("selectedDrill", selectedDrill);
    check.Require("missionBounty", missionBounty);
    check.Require("distanceTraveled", distanceTraveled);
    check.Require("currentEffectZone", currentEffectZone);
    check.Require("newLevelSection", newLevelSection);
    check.Require("drill", drill);
    check.Require("stream", stream);
  }

  /// Bound to onEffectZonesGenerated: the zones of the section just made.
  void OnEffectZonesGenerated() {
    const LevelSection* section = newLevelSection->LevelSection();
    if (section == nullptr) return;
    // Sized for the two zone types, with the enum value as the index. A third type would need a
    // larger array here and in zoneSeconds_.
    std::array<int, 2> zones{};  // by EffectZoneType
    const engine::GameObject& object = section->gameObject();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
      const engine::GameObject& child = object.GetChild(i);
      const EffectZone* zone = child.GetComponent<EffectZone>();
      // Only direct children of the section count, and those switched off are skipped.
      if (zone != nullptr && child.ActiveSelf()) ++zones[static_cast<std::size_t>(zone->ZoneType())];
    }
    const int heat = zones[static_cast<std::size_t>(EffectZoneType::Heat)];
    const int slow = zones[static_cast<std::size_t>(EffectZoneType::Slow)];
    // Sections without zones stay out of the log.
    if (heat + slow == 0) return;
    engine::log::Info("{0}: a section with {1} and {2}", planet, Count(heat, "heat zone"), Count(slow, "slow zone"));
  }

  /// Bound to onDrillExploded: the mission is over.
  void OnDrillExploded() {
    // Only records the end; LateUpdate does the reporting and the restart. That way other
    // listeners to the same event can still change the bounty before it is logged.
    exploded_ = true;
    restartIn_ = kMissionSandboxRestartDelay;
    // ShowReadouts writes the banner only when the bounty differs from the shown one, so without
    // this a bounty that had not changed since the last frame would leave the banner empty.
    shownBounty_ = -1;  // the banner shows the final bounty on the next readout
    reportPending_ = true;
    if (GroundScroller* g = ground.Get()) g->StopScrolling();
  }

 protected:
  void LateUpdate() override {
    if (!begun_) {
      begun_ = true;
      BeginMission();
      return;
    }
    // Runs before the exploded_ test so that the final bounty and the banner still appear after
    // the mission has ended.
    ShowReadouts();
    if (!exploded_) {
      // The zone the drill is in now (its detector works in Update).
      if (const EffectZone* zone = currentEffectZone->Zone()) {
        // Adds the frame's time to the current zone's total, so three frames of 0.02 s in a slow
        // zone add 0.06 s to Slow. The early return below keeps time after the explosion out of
        // the totals.
        zoneSeconds_[static_cast<std::size_t>(zone->ZoneType())] += time().deltaTime;
      }
      return;
    }
    if (reportPending_) {
      // Here, after every answer to the end (the minimum bounty among them).
      reportPending_ = false;
      // Has to come before the restart below, because BeginMission raises missions_ and clears
      // zoneSeconds_.
      engine::log::Info("Mission {0} over: bounty {1}, {2} m; {3:.1f} s in heat zones, {4:.1f} s in slow zones",
                        missions_, missionBounty->Value(), distanceTraveled->Value(),
                        zoneSeconds_[static_cast<std::size_t>(EffectZoneType::Heat)],
                        zoneSeconds_[static_cast<std::size_t>(EffectZoneType::Slow)]);
    }
    // Input is optional here: without the service the countdown alone starts the next mission.
    const engine::Input* input = engine().FindService<engine::Input>();
    restartIn_ -= time().deltaTime;
    if (restartIn_ <= 0.0f || (input != nullptr && input->GetKeyDown(engine::Key::Return))) BeginMission();
  }

 private:
  void BeginMission() {
    exploded_ = false;
    DrillData* d = drill.Get();
    LevelSectionManager* s = stream.Get();
    if (d == nullptr || s == nullptr) return;
    // Disabling first and enabling again further down makes the section manager start over for
    // each mission, the first one included.
    s->Disable();  // the last mission's sections go back to their pools
    if (GroundScroller* g = ground.Get()) {
      g->Reset();
      g->StartScrolling();
    }
    // Set only when it differs, so repeat missions with the same drill leave the selection
    // untouched.
    if (selectedDrill->Drill() != d) selectedDrill->SetDrill(engine::Weak<DrillData>(d));
    if (DrillToggle* toggle = drillToggle.Get()) toggle->DisableInactiveDrills();
    // Switched on explicitly, so the mission starts with a visible drill whatever state the
    // explosion or the toggle left it in.
    d->gameObject().SetActive(true);
    d->gameObject().transform().SetPosition(kMissionStart);
    s->Enable();
    // Counted before the log line, so the first mission is number 1.
    ++missions_;
    zoneSeconds_ = {};
    engine::log::Info("Mission {0} on {1}", missions_, planet);
    // Raised once the drill is in place and the sections are on, because listeners act on it at
    // once; the rule resets bound in BuildMissionSandbox are among them.
    onMissionStarted->Raise();
    if (engine::Label* b = banner.Get()) b->SetText("");
    // No real distance or bounty is expected to be -1, so the next ShowReadouts rewrites both
    // labels even when the values are back at 0.
    shownBounty_ = shownDistance_ = -1;
  }

  void ShowReadouts() {
    // The longest text is the banner with an eleven-character number: 7 + 11 + 1 + 20 = 39
    // characters plus the terminator, well within 96.
    char text[96];
    if (distanceTraveled->Value() != shownDistance_) {
      shownDistance_ = distanceTraveled->Value();
      std::snprintf(text, sizeof text, "%d m", shownDistance_);
      if (engine::Label* l = distanceLabel.Get()) l->SetText(text);
    }
    if (missionBounty->Value() != shownBounty_) {
      shownBounty_ = missionBounty->Value();
      std::snprintf(text, sizeof text, "Bounty %d", shownBounty_);
      if (engine::Label* l = bountyLabel.Get()) l->SetText(text);
      // Lies inside the bounty branch, so a bounty that still changes after the explosion updates
      // the banner too.
      if (exploded_) {
        std::snprintf(text, sizeof text, "Bounty %d\nReturn: next mission", shownBounty_);
        if (engine::Label* b = banner.Get()) b->SetText(text);
      }
    }
  }

  bool begun_ = false;
  bool exploded_ = false;
  // Set by the explosion and cleared by the first LateUpdate after it, which gives one report per
  // mission.
  bool reportPending_ = false;
  int missions_ = 0;
  // Seconds until the next mission; it counts down only while exploded_ is set.
  float restartIn_ = 0.0f;
  int shownBounty_ = -1;
  int shownDistance_ = -1;
  std::array<float, 2> zoneSeconds_{};  // by EffectZoneType, this mission
};

engine::Label& AddLabel(engine::World& world, engine::GameObject& canvas, const char* name, engine::Vector2 position,
                        engine::Vector2 size, float fontSize, engine::TextAlign align) {
  engine::GameObject& object = world.CreateObject(name, &canvas);
  // Callers measure y downwards from the top-left corner while the rect's y grows upwards, hence
  // the minus: {600, 70} is pinned at (600, -70).
  object.AddComponent<engine::UiRect>().SetPinned({0.0f, 1.0f}, size, {position.x, -position.y});
  auto& label = object.AddComponent<engine::Label>();
  label.SetFontSize(fontSize);
  label.SetAlignment(align);
  label.SetVerticalAlignment(engine::TextVerticalAlign::Middle);
  label.SetColor({0.96f, 0.94f, 0.86f, 1.0f});
  return label;
}

/// The planet --biome names, else the first.
int ChosenBiome(engine::Engine& engine, const GenerationContent& content) {
  const MissionSandboxOptions* options = engine.FindService<MissionSandboxOptions>();
  if (options == nullptr || !options->biomeID) return 0;
  const int id = *options->biomeID;
  // The id is an index into the planets: with three of them 0 to 2 are accepted, while 3 or -1 is
  // logged and planet 0 is played. The list must not be empty, as the fallback uses its first
  // entry.
  if (id >= 0 && static_cast<std::size_t>(id) < content.biomes.size()) return id;
  engine::log::Error("{0}: there is no planet {1} (the planets are {2}); {3} is played", kSceneName, id,
                     BiomeNames(content), content.biomes.front()->Name());
  return 0;
}

/// The drill --drill names, else the hangar's first.
DrillData* ChosenDrill(engine::Engine& engine, const Hangar& hangar) {
  const MissionSandboxOptions* options = engine.FindService<MissionSandboxOptions>();
  if (options != nullptr && options->drillID) {
    for (DrillData* drill : hangar.drills) {
      // Matches the drill's own ID, not its position in the list, unlike the planet's id above.
      if (drill->ID() == *options->drillID) return drill;
    }
    engine::log::Error("{0}: there is no drill {1}; the first drill bores", kSceneName, *options->drillID);
  }
  // An empty roster gives null, which the loop's reference check covers because it requires a
  // drill.
  return hangar.drills.empty() ? nullptr : hangar.drills.front();
}

void BuildMissionSandbox(engine::World& world, engine::Scene&) {
  engine::Engine& engine = world.engine();
  engine::GameObject& cameraObject = world.CreateObject("Main Camera");
  cameraObject.SetTag("MainSceneCamera");
  cameraObject.transform().SetPosition(kCameraPosition);
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.orthographicSize = kCameraSize;
  camera.backgroundColor = {0.08f, 0.06f, 0.05f, 1.0f};
  world.CreateObject("Labels").AddComponent<WorldLabels>().SetHeadline(
      "Sandbox: steer with arrows, A / D, joystick, swipe");

  std::string error;
  // The game has loaded both from its --content directory before the first scene
  // (these return that load); only a scene built without it reads the shipped files.
  const GenerationContent* generationContent = SharedGenerationContent(engine);
  const auto hangarSetup = AuthoredHangarSetup(engine, &error);
  if (generationContent == nullptr || !hangarSetup) {
    // Only the hangar's loader fills error, so a generation failure gets a fixed text, which also
    // wins when both have failed. The scene then keeps just its camera and headline.
    engine::log::Error("{0}: the content could not be loaded: {1}", kSceneName,
                       generationContent == nullptr ? "the generation's files are faulty" : error);
    return;
  }
  const int biome = ChosenBiome(engine, *generationContent);
  const Data::BiomeConfig& planet = *generationContent->biomes[static_cast<std::size_t>(biome)];
  GroundScroller& ground = AddMissionGround(world, *generationContent, planet, kCameraPosition.y);
  // The scroller arrives enabled; it is held still until BeginMission starts it.
  ground.StopScrolling();

  // The hangar holds the drills and their stats; its centre is the mission start.
  HangarSetup sandboxHangar = *hangarSetup;
  // Changes a copy, so the loaded setup keeps its own values for other scenes.
  sandboxHangar.announceGameStart = false;
  sandboxHangar.hangarCenter = kMissionStart;
  const Hangar hangar = InstallHangar(engine, sandboxHangar);
  if (hangar.swipeDetector != nullptr) hangar.swipeDetector->SetEnabled(false);  // a swipe steers here

  engine::GameObject& canvas = world.CreateObject("Mission Canvas");
  canvas.AddComponent<engine::Canvas>();
  const std::optional<Mission> installed = InstallAuthoredMission(engine, hangar.drills, canvas, kSceneName);
  // Without a mission there is nothing to drive, so no loop object is made.
  if (!installed) return;
  const Mission& mission = *installed;

  LevelGenerationRigOptions options;
  options.content = generationContent;
  options.biome = biome;
  options.levelObjectData = mission.levelObjectData;
  // A local that ends with this function: whatever the loop and the listener take from it has to
  // outlive it.
  const LevelGenerationRig rig(engine, options);

  engine::Label& distance = AddLabel(world, canvas, "DistanceText", {600.0f, 70.0f}, {420.0f, 80.0f}, 56.0f,
                                     engine::TextAlign::Right);
  engine::Label& bounty = AddLabel(world, canvas, "MissionBountyText", {600.0f, 150.0f}, {420.0f, 70.0f}, 44.0f,
                                   engine::TextAlign::Right);
  engine::Label& banner = AddLabel(world, canvas, "MissionEndBanner", {90.0f, 760.0f}, {900.0f, 220.0f}, 72.0f,
                                   engine::TextAlign::Center);

  engine::GameObject& loopObject = world.CreateObject("MissionSandboxLoop");
  // Stays off until every field and binding below is set, so no component on it wakes half wired.
  loopObject.SetActive(false);
  auto& loop = loopObject.AddComponent<MissionSandboxLoop>();
  loop.onMissionStarted = mission.onMissionStarted;
  loop.selectedDrill = mission.selectedDrill;
  loop.missionBounty = mission.missionBounty;
  loop.distanceTraveled = mission.distanceTraveled;
  loop.currentEffectZone = mission.currentEffectZone;
  loop.newLevelSection = rig.newLevelSection;
  loop.planet = planet.Name();
  loop.drill = ChosenDrill(engine, hangar);
  loop.drillToggle = hangar.drillToggle;
  loop.stream = rig.manager;
  loop.ground = &ground;
  loop.distanceLabel = &distance;
  loop.bountyLabel = &bounty;
  loop.banner = &banner;
  auto& listener = loopObject.AddComponent<Events::GameEventListener>();
  Bind(listener, mission.onDrillExploded, Call(loop, CORVANE_OP(MissionSandboxLoop, OnDrillExploded)));
  Bind(listener, rig.onEffectZonesGenerated, Call(loop, CORVANE_OP(MissionSandboxLoop, OnEffectZonesGenerated)));
  // Every mission starts from the easiest rules again.
  engine::Response easiest;
  easiest.Add(*rig.groundRuleSwapper, CORVANE_OP(GroundGenerationRuleSwapper, Reset));
  easiest.Add(*rig.trapRuleSwapper, CORVANE_OP(TrapGenerationRuleSwapper, Reset));
  easiest.Add(*rig.mineralRuleSwapper, CORVANE_OP(MineralGenerationRuleSwapper, Reset));
  easiest.Add(*rig.effectZoneRuleSwapper, CORVANE_OP(EffectZoneGenerationRuleSwapper, Reset));
  // BeginMission raises this event for the first mission as well, so no separate initial reset is
  // needed. The response is moved away here, so further resets must be added above.
  Bind(listener, mission.onMissionStarted, std::move(easiest));
  loopObject.SetActive(true);
}

}  // namespace

std::optional<int> FindBiome(const GenerationContent& content, std::string_view name) {
  const auto sameName = [name](const std::string& biome) {
    // Comparing both ranges by their ends makes lengths count, so a mere prefix of a name does not
    // match. The casts are needed because tolower is undefined for negative char values.
    return std::equal(biome.begin(), biome.end(), name.begin(), name.end(), [](char a, char b) {
      return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
  };
  for (std::size_t i = 0; i < content.biomes.size(); ++i) {
    // Names are tried before numbers, and the first of two equal names wins.
    if (sameName(content.biomes[i]->Name())) return static_cast<int>(i);
  }
  int index = -1;
  const auto [end, fault] = std::from_chars(name.data(), name.data() + name.size(), index);
  // The whole text must be a number within the list: with three planets "2" gives 2, while "3",
  // "-1" and "2x" give no result, the last because parsing stops before the x.
  if (fault == std::errc{} && end == name.data() + name.size() && index >= 0 &&
      static_cast<std::size_t>(index) < content.biomes.size()) {
    return index;
  }
  return std::nullopt;
}

std::string BiomeNames(const GenerationContent& content) {
  std::string names;
  // The separator goes in front of each name after the first, so the list has no trailing comma.
  for (const Data::BiomeConfig* biome : content.biomes) names += (names.empty() ? "" : ", ") + biome->Name();
  return names;
}

void RegisterMissionSandboxScene(engine::Engine& engine) { engine.scenes().Register(kSceneName, BuildMissionSandbox); }

}  // namespace Corvane::Content
