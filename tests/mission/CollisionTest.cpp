// The drill touching minerals and traps: what the hull and the bit find each
// frame, a mineral collected once (its value written and announced, gone, one
// light haptic, one pickup sound) also when hull and bit both touch it, a trap
// raising the death pair once and stopping the walk, and the order of it all as
// the trace shows it. Minerals and traps come from the game's level object
// templates; the sounds play on the silent audio back end.
#include "support/TraceRecorder.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "src/core/AudioPlayer.h"
#include "src/core/GameEvent.h"
#include "src/core/GameEventListener.h"
#include "src/core/IntVariable.h"
#include "src/core/Records.h"
#include "src/core/Wiring.h"
#include "src/mission/CollisionDetector.h"
#include "src/mission/DrillCollisionResolver.h"
#include "src/mission/DrillInteractionAudioManager.h"
#include "src/mission/LevelObjectTemplates.h"
#include "src/mission/MineralData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Corvane;

namespace {

// One frame at 60 Hz. The tests in this file count whole frames, and no expected value below is
// worked out from this length.
constexpr float kDt = 1.0f / 60.0f;
/// The hull's centre, below the top of the play area where level objects retire.
/// The hull spans y -3.5..-2.5 and the bit, its first child, -4.5..-3.5.
constexpr float kHullY = -3.0f;

/// Where an object is put relative to the drill.
enum class Touches { Hull, Bit, Both, Nothing };

// Turns a Touches value into a world position, measured from the hull's centre at y -3. Hull gives
// y -2.5, the hull's top edge and a full unit above the bit; Bit gives -4.5, the bit's lower edge
// and a full unit below the hull; Both gives -3.5, the edge the two colliders share. dx moves the
// object sideways, so that several can touch the same part side by side.
engine::Vector3 PlaceFor(Touches where, float dx) {
  switch (where) {
    case Touches::Hull: return {dx, kHullY + 0.5f, 0.0f};
    case Touches::Bit: return {dx, kHullY - 1.5f, 0.0f};
    case Touches::Both: return {dx, kHullY - 0.5f, 0.0f};
    // Leaves the switch for the return below it, which moves the object three units to the side at
    // hull height. Without a default label, a compiler that checks enum switches can point out a
    // Touches value added later and not handled here.
    case Touches::Nothing: break;
  }
  return {dx + 3.0f, kHullY, 0.0f};
}

// The samples are all zero; what the tests use is the name, which comes back in the trace as, for
// example, "sound mineral_pickup".
engine::AudioClipPtr Clip(std::string name) {
  return std::make_shared<engine::AudioClip>(std::move(name), 1000, 1, std::vector<float>(100, 0.0f));
}

engine::AudioOptions Silent() {
  engine::AudioOptions options;
  options.backend = engine::AudioBackendKind::Silent;
  return options;
}

/// The drill's hull and bit with the detector, the resolver and the interaction
/// sounds wired as the mission wires them, and templates of minerals worth 25
/// (low) and 10 (medium) and of traps.
struct CollisionRig {
  // Has to stay the first member: members are initialised in declaration order, and the services,
  // assets and objects below are all obtained from this engine.
  engine::Engine engine;
  engine::Physics2D& physics = engine.AddService<engine::Physics2D>(engine);
  engine::Haptics& haptics = engine.AddService<engine::Haptics>(engine);
  engine::Audio& audio = engine.AddService<engine::Audio>(engine, Silent());
  engine::AssetRegistry& assets = engine.assets();
  Events::GameEvent& onResolveDrillCollisions = assets.Create<Events::GameEvent>("onResolveDrillCollisions");
  Events::GameEvent& onCollectedMineralValueChanged =
      assets.Create<Events::GameEvent>("onCollectedMineralValueChanged");
  Events::GameEvent& onDiedToTrap = assets.Create<Events::GameEvent>("onDiedToTrap");
  Events::GameEvent& onStartExplosionAnimation = assets.Create<Events::GameEvent>("onStartExplosionAnimation");
  Data::CollidingObjects& collidingObjects = assets.Create<Data::CollidingObjects>("collidingObjects");
  Data::IntVariable& collectedMineralValue = assets.Create<Data::IntVariable>("collectedMineralValue");
  Data::MineralData& worth25 = assets.Create<Data::MineralData>("lowIncome");
  Data::MineralData& worth10 = assets.Create<Data::MineralData>("mediumIncome");
  LevelObjectTemplates templates;
  // Declared before the bit, which takes the hull's address as its parent.
  engine::GameObject& hull = engine.world().CreateObject("Drill");
  engine::GameObject& bit = engine.world().CreateObject("DrillBit", &hull);
  CollisionDetector* detector = nullptr;
  DrillCollisionResolver* resolver = nullptr;
  // Gets one entry for each raise of onCollectedMineralValueChanged, holding the value as it stood
  // inside that raise. Writing the same number twice therefore shows as two entries.
  std::vector<int> valuesWritten;

  // Builds the loop that the tests drive: the detector fills collidingObjects, whose event calls
  // the resolver; the resolver writes collectedMineralValue, whose event plays the pickup sound;
  // and a trap leads through onDiedToTrap to the trap sound. The records get their events and
  // values first, then the templates are made, then the drill and the wiring.
  CollisionRig() {
    worth25.value = 25;
    worth10.value = 10;
    collidingObjects.onResolveDrillCollisions = &onResolveDrillCollisions;
    collectedMineralValue.eventToRaise = &onCollectedMineralValueChanged;
    LevelObjectData data;
    data.lowIncomeMineral = &worth25;
    data.mediumIncomeMineral = &worth10;
    templates = MakeLevelObjectTemplates({}, data);

    engine.world().CreateObject("MineralHolder").SetTag("MineralHolder");  // collected minerals go back there
    const int drillLayer = engine::LayerMask::NameToLayer("Drill");
    hull.SetLayer(drillLayer);
    hull.transform().SetPosition({0.0f, kHullY, 0.0f});
    hull.AddComponent<engine::BoxCollider2D>();
    bit.SetLayer(drillLayer);
    // Local to the hull, so the bit's centre lies at world y -3 - 1 = -4.
    bit.transform().SetLocalPosition({0.0f, -1.0f, 0.0f});
    bit.AddComponent<engine::BoxCollider2D>();

    hull.AddComponent<engine::AudioSource>();
    hull.AddComponent<AudioPlayer>();
    auto& sounds = hull.AddComponent<DrillInteractionAudioManager>();
    sounds.mineralPickupClip = Clip("mineral_pickup");
    sounds.trapCollisionClip = Clip("trap_hit");
    sounds.blockDestructionClip = Clip("block_break");
    detector = &hull.AddComponent<CollisionDetector>();
    detector->collidingObjects = &collidingObjects;
    // Names the layers of the things to be found and leaves out "Drill", the layer that hull and
    // bit were put on above.
    detector->collisionMask = engine::LayerMask::FromNames({"Mineral", "Trap"});
    resolver = &hull.AddComponent<DrillCollisionResolver>();
    resolver->collidingObjects = &collidingObjects;
    resolver->collectedMineralValue = &collectedMineralValue;
    resolver->onDiedToTrap = &onDiedToTrap;
    resolver->onStartExplosionAnimation = &onStartExplosionAnimation;

    engine::GameObject& wiring = engine.world().CreateObject("Wiring");
    // Kept inactive while the responses are bound, so that the listener is switched on with its
    // complete list.
    wiring.SetActive(false);
    auto& listener = wiring.AddComponent<Events::GameEventListener>();
    Bind(listener, &onResolveDrillCollisions,
         Call(*resolver, CORVANE_OP(DrillCollisionResolver, ResolveCollisions)));
    Bind(listener, &onCollectedMineralValueChanged,
         Call(sounds, CORVANE_OP(DrillInteractionAudioManager, PlayDiamondPickupClip)));
    Bind(listener, &onDiedToTrap, Call(sounds, CORVANE_OP(DrillInteractionAudioManager, PlayTrapCollisionClip)));
    // Bound to the same event as the pickup sound, after it. The lambda keeps the rig's this
    // pointer, so a rig has to stay at the address where it was built.
    engine::Response note;
    note.Add(wiring, [this] { valuesWritten.push_back(collectedMineralValue.Value()); });
    Bind(listener, &onCollectedMineralValueChanged, std::move(note));
    wiring.SetActive(true);

    // The detector is still switched off during this frame, so a test's first Step is the first
    // frame in which it looks for anything.
    engine.Step(kDt);  // the drill's first frame, before any mission
    detector->Enable();
  }

  engine::GameObject& Place(const engine::Template& what, Touches where, float dx = 0.0f) {
    return engine.world().Instantiate(what, PlaceFor(where, dx), 0.0f);
  }
  engine::GameObject& Mineral25(Touches where, float dx = 0.0f) { return Place(templates.lowIncomeMineral, where, dx); }
  engine::GameObject& Mineral10(Touches where, float dx = 0.0f) {
    return Place(templates.mediumIncomeMineral, where, dx);
  }
  engine::GameObject& Trap(Touches where, float dx = 0.0f) { return Place(templates.trap, where, dx); }

  /// One frame; what it raised, vibrated and sounded, in order: "onDiedToTrap",
  /// "haptic Failure", "sound trap_hit".
  std::vector<std::string> Step() {
    // Lives for this one call, so the returned list holds a single frame and an earlier frame's
    // entries can't leak into a later comparison.
    testing_support::TraceRecorder trace;
    engine.Step(kDt);
    std::vector<std::string> seen;
    for (const auto& entry : trace.Entries()) {
      // Event names go in bare, while haptics and sounds get a prefix that tells them apart. Other
      // kinds of trace record are dropped, because the tests compare the whole list for equality
      // and would fail on them.
      switch (entry.kind) {
        case engine::TraceRecord::Kind::Event: seen.push_back(entry.text); break;
        case engine::TraceRecord::Kind::Haptic: seen.push_back("haptic " + entry.text); break;
        case engine::TraceRecord::Kind::Sound: seen.push_back("sound " + entry.text); break;
        default: break;
      }
    }
    return seen;
  }
};

using Seen = std::vector<std::string>;

// The order shows how the calls nest. The resolver writes the value inside the first event, the
// write raises the second event, and the sound plays in a response to that one. Control then
// returns to the resolver, which is why the haptic comes after the sound.
const Seen kCollect25{"onResolveDrillCollisions", "onCollectedMineralValueChanged", "sound mineral_pickup",
                      "haptic LightImpact"};
// The trap sound is a response to onDiedToTrap, so it falls between the two events of the pair;
// the haptic closes the sequence.
const Seen kDeath{"onDiedToTrap", "sound trap_hit", "onStartExplosionAnimation", "haptic Failure"};

// Takes the first list by value and extends that copy, so the shared constants kCollect25 and
// kDeath stay as they are when passed in.
Seen Then(Seen first, const Seen& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

TEST(Collisions, NothingTouchingListsNothingAndResolvesNothing) {
  CollisionRig rig;
  engine::GameObject& far = rig.Mineral25(Touches::Nothing);
  // A start value other than zero, so that a stray write of 0 or of the mineral's 25 would both be
  // noticed.
  rig.collectedMineralValue.currentValue = 7;
  // An empty trace also means that onResolveDrillCollisions itself isn't raised on a frame without
  // finds.
  EXPECT_EQ(rig.Step(), Seen{});
  EXPECT_TRUE(rig.collidingObjects.Get().empty());
  EXPECT_EQ(rig.collectedMineralValue.Value(), 7);
  EXPECT_TRUE(far.ActiveSelf());
}

TEST(Collisions, AMineralIsCollectedOnceWhereverTheDrillTouchesIt) {
  for (Touches where : {Touches::Bit, Touches::Hull, Touches::Both}) {
    SCOPED_TRACE(testing::Message() << "touches " << static_cast<int>(where));
    CollisionRig rig;
    engine::GameObject& mineral = rig.Mineral25(where);
    EXPECT_EQ(rig.Step(), kCollect25);
    // Read after the frame: the list still holds the mineral although it has been collected. For
    // Touches::Both, two colliders overlap it, yet there is a single entry.
    EXPECT_EQ(rig.collidingObjects.Get().size(), 1u) << "listed once";
    EXPECT_EQ(rig.valuesWritten, std::vector<int>{25});
    EXPECT_FALSE(mineral.ActiveSelf());
    EXPECT_EQ(rig.Step(), Seen{}) << "gone: not found again";
    EXPECT_EQ(rig.valuesWritten, std::vector<int>{25});
  }
}

TEST(Collisions, TwoMineralsOnOneFrameWriteTheirValueTwice) {
  CollisionRig rig;
  engine::GameObject& left = rig.Mineral10(Touches::Bit, -0.3f);
  engine::GameObject& right = rig.Mineral10(Touches::Bit, 0.3f);
  const Seen one{"onCollectedMineralValueChanged", "sound mineral_pickup", "haptic LightImpact"};
  // The resolve event comes once for the whole list, then the value event, sound and haptic follow
  // for each mineral in turn.
  EXPECT_EQ(rig.Step(), Then(Then({"onResolveDrillCollisions"}, one), one));
  // Each write stores the mineral's own value instead of a running sum, which would give 10 and
  // 20. The second write leaves the number unchanged and is announced all the same.
  EXPECT_EQ(rig.valuesWritten, (std::vector<int>{10, 10}));
  EXPECT_FALSE(left.ActiveSelf());
  EXPECT_FALSE(right.ActiveSelf());
}

TEST(Collisions, ATrapStopsTheWalkAndRaisesTheDeathPairOnce) {
  struct Case {
    const char* what;
    Touches mineral;  // Nothing: no mineral
    Touches trap;
    bool mineralCollected;
  };
  // The hull's finds are listed before the bit's.
  const std::vector<Case> cases{
      {"trap alone on the bit", Touches::Nothing, Touches::Bit, false},
      {"trap touching hull and bit", Touches::Nothing, Touches::Both, false},
      {"trap listed before the mineral", Touches::Bit, Touches::Hull, false},
      {"mineral listed before the trap", Touches::Hull, Touches::Bit, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CollisionRig rig;
    engine::GameObject* mineral = c.mineral == Touches::Nothing ? nullptr : &rig.Mineral25(c.mineral);
    engine::GameObject& trap = rig.Trap(c.trap);
    const Seen seen = rig.Step();
    if (c.mineralCollected) {
      // kCollect25 already begins with the resolve event. The other branch has no collection, so
      // it puts that event in front of the death sequence itself.
      EXPECT_EQ(seen, Then(kCollect25, kDeath));
    } else {
      EXPECT_EQ(seen, Then({"onResolveDrillCollisions"}, kDeath));
    }
    if (mineral != nullptr) {
      // A mineral listed after the trap stays active, because the walk ends at the trap before
      // reaching it.
      EXPECT_EQ(mineral->ActiveSelf(), !c.mineralCollected);
    }
    EXPECT_EQ(rig.valuesWritten.size(), c.mineralCollected ? 1u : 0u);
    EXPECT_TRUE(trap.ActiveSelf()) << "traps stay where they are";
  }
}

TEST(Collisions, TheDetectorStartsSwitchedOffAndStopsWhenSwitchedOff) {
  CollisionRig rig;
  rig.detector->Disable();
  engine::GameObject& mineral = rig.Mineral25(Touches::Bit);
  EXPECT_EQ(rig.Step(), Seen{});
  EXPECT_TRUE(mineral.ActiveSelf());

  engine::GameObject& other = rig.engine.world().CreateObject("OtherDrill");
  other.AddComponent<engine::BoxCollider2D>();
  EXPECT_FALSE(other.AddComponent<CollisionDetector>().Enabled());
}

TEST(Collisions, UnsetReferencesAreOneLineEachAndNoCrash) {
  CollisionRig rig;
  rig.resolver->collectedMineralValue = nullptr;
  rig.resolver->onDiedToTrap = nullptr;
  engine::GameObject& mineral = rig.Mineral25(Touches::Bit, -0.3f);
  rig.Mineral25(Touches::Bit, 0.3f);
  // Created last and placed between the two minerals. The expected trace has both collections
  // before the death, so the trap is also last in the list.
  rig.Trap(Touches::Bit, 0.0f);
  engine::LogCapture log;
  engine::log::SetConsoleEnabled(false);
  const Seen seen = rig.Step();
  // Cleared after the first frame, so that the resolver's two missing fields are met first. Two
  // more frames then run into the detector's missing record.
  rig.detector->collidingObjects = nullptr;
  rig.Step();
  rig.Step();
  engine::log::SetConsoleEnabled(true);
  // Without the value record there is no value event and so no pickup sound; without onDiedToTrap
  // there is no trap sound. The haptics and the explosion event don't depend on either field.
  EXPECT_EQ(seen, (Seen{"onResolveDrillCollisions", "haptic LightImpact", "haptic LightImpact",
                        "onStartExplosionAnimation", "haptic Failure"}));
  EXPECT_FALSE(mineral.ActiveSelf()) << "collected all the same";
  const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
  // One line for each missing field, not for each use: collectedMineralValue is needed for two
  // minerals and collidingObjects on two frames, yet the total is 3.
  EXPECT_EQ(errors.size(), 3u) << testing::PrintToString(errors);
  for (const char* field : {"collectedMineralValue", "onDiedToTrap"}) {
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             std::string("component DrillCollisionResolver: field \"") + field + "\" is not set"))
        << field;
  }
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error, "component CollisionDetector: field \"collidingObjects\" is not set"));
}

}  // namespace
