// Haptics: the fallback rules, the request record (with frame numbers, bounded),
// the vibration switch, and the desktop rumble back end with no controller (CI).
#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/RumbleHapticsBackend.h"
#include "support/TraceRecorder.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// The numbers are stored in authored data; they never change.
static_assert(static_cast<int>(engine::HapticKind::Selection) == 0);
static_assert(static_cast<int>(engine::HapticKind::Success) == 1);
static_assert(static_cast<int>(engine::HapticKind::Warning) == 2);
static_assert(static_cast<int>(engine::HapticKind::Failure) == 3);
static_assert(static_cast<int>(engine::HapticKind::LightImpact) == 4);
static_assert(static_cast<int>(engine::HapticKind::MediumImpact) == 5);
static_assert(static_cast<int>(engine::HapticKind::HeavyImpact) == 6);
// None is the last number, not zero, so a stored 0 means Selection and not silence.
static_assert(static_cast<int>(engine::HapticKind::None) == 7);

/// A device that can play some kinds and maybe buzz; it notes what it did.
class ScriptedBackend final : public engine::HapticsBackend {
 public:
  // The journal is borrowed, not owned. It must outlive the engine that holds this back end, so
  // the tests declare it before the engine.
  ScriptedBackend(std::set<engine::HapticKind> playable, bool canVibrate, std::vector<std::string>* journal)
      : playable_(std::move(playable)), canVibrate_(canVibrate), journal_(journal) {}
  std::string_view Name() const override { return "scripted"; }
  // A kind outside the set returns false and leaves no journal line. That answer is what lets
  // Haptics go on to try the plain buzz.
  bool Play(engine::HapticKind kind) override {
    if (!playable_.contains(kind)) return false;
    journal_->push_back(std::string(engine::ToString(kind)));
    return true;
  }
  bool Vibrate() override {
    if (!canVibrate_) return false;
    journal_->push_back("buzz");
    return true;
  }

 private:
  std::set<engine::HapticKind> playable_;
  bool canVibrate_;
  std::vector<std::string>* journal_;
};

// Puts a scripted device into otherwise default options. The options own the back end through a
// unique_ptr, so a caller that keeps them in a variable has to move them into the service.
engine::HapticsOptions Scripted(std::set<engine::HapticKind> playable, bool canVibrate,
                                std::vector<std::string>* journal) {
  engine::HapticsOptions options;
  options.backend = std::make_unique<ScriptedBackend>(std::move(playable), canVibrate, journal);
  return options;
}

TEST(Haptics, PlayFallsBackToAPlainBuzzOnlyWhenAllowed) {
  using engine::HapticKind;
  using engine::HapticOutcome;
  // Describes the device, the request and the expected result; felt lists what the device really
  // did, as opposed to the outcome that Haptics reports.
  struct Case {
    const char* what;
    HapticKind kind;
    bool deviceHasKind;
    bool deviceCanBuzz;
    bool allowFallback;
    HapticOutcome outcome;
    std::vector<std::string> felt;
  };
  const std::vector<Case> cases = {
      {"kind played", HapticKind::Success, true, true, true, HapticOutcome::Played, {"Success"}},
      {"kind played, no fallback needed", HapticKind::Success, true, false, false, HapticOutcome::Played, {"Success"}},
      {"fallback buzz", HapticKind::Warning, false, true, true, HapticOutcome::FellBack, {"buzz"}},
      {"fallback refused", HapticKind::Warning, false, true, false, HapticOutcome::Unavailable, {}},
      {"nothing to buzz", HapticKind::Warning, false, false, true, HapticOutcome::Unavailable, {}},
      {"None never buzzes", HapticKind::None, true, true, true, HapticOutcome::Skipped, {}},
      {"unknown number", static_cast<HapticKind>(42), true, true, true, HapticOutcome::Skipped, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> felt;
    std::set<HapticKind> playable;
    // This also puts None and the unknown number 42 in the set of playable kinds. Their Skipped
    // outcome with nothing felt therefore shows that Haptics turns them away itself, before the
    // device could accept them.
    if (c.deviceHasKind) playable.insert(c.kind);
    engine::Engine engine;
    auto& haptics = engine.AddService<engine::Haptics>(engine, Scripted(playable, c.deviceCanBuzz, &felt));
    EXPECT_EQ(haptics.Play(c.kind, c.allowFallback), c.outcome) << c.what;
    EXPECT_EQ(felt, c.felt) << c.what;
    // One request leaves one record even when it was skipped or unavailable. A fallback buzz is
    // part of the same request and adds no second entry.
    ASSERT_EQ(haptics.Requests().size(), 1u) << c.what;
    EXPECT_EQ(haptics.Requests().front().outcome, c.outcome) << c.what;
  }
}

// Mixes calls and steps so that each record can be told by its frame: 0 before any step, 2 after
// Run(2), 3 after one more Step. The device knows only LightImpact but can buzz, so HeavyImpact
// falls back.
TEST(Haptics, RecordsEveryRequestWithItsFrame) {
  std::vector<std::string> felt;
  engine::Engine engine;
  auto& haptics = engine.AddService<engine::Haptics>(engine, Scripted({engine::HapticKind::LightImpact}, true, &felt));
  haptics.Play(engine::HapticKind::LightImpact, false);  // before the first frame
  engine.Run(2, 0.016f);
  haptics.Play(engine::HapticKind::HeavyImpact, true);
  engine.Step(0.016f);
  haptics.Vibrate();
  // From here on requests are still recorded, as Disabled, but do not reach the device; the
  // journal stays at three entries while the record grows to five.
  haptics.SetEnabled(false);
  haptics.Play(engine::HapticKind::LightImpact, true);
  haptics.Vibrate();

  using R = engine::HapticRequest;
  using C = engine::HapticCall;
  using K = engine::HapticKind;
  using O = engine::HapticOutcome;
  // A direct Vibrate has no kind or fallback of its own, so its record holds None and false. Its
  // outcome is Played, since the buzz was what the caller asked for, unlike the FellBack of
  // HeavyImpact.
  const std::vector<R> expected = {
      {0, C::Play, K::LightImpact, false, O::Played},
      {2, C::Play, K::HeavyImpact, true, O::FellBack},
      {3, C::Vibrate, K::None, false, O::Played},
      {3, C::Play, K::LightImpact, true, O::Disabled},
      {3, C::Vibrate, K::None, false, O::Disabled},
  };
  EXPECT_EQ(std::vector<R>(haptics.Requests().begin(), haptics.Requests().end()), expected);
  EXPECT_EQ(felt, (std::vector<std::string>{"LightImpact", "buzz", "buzz"})) << "nothing is felt while switched off";
  haptics.ClearRequests();
  EXPECT_TRUE(haptics.Requests().empty());
}

TEST(Haptics, TracesEveryRequestWhateverItsOutcome) {
  // The trace is not the record: it names each request, also those that played
  // nothing and those the record no longer keeps.
  std::vector<std::string> felt;
  engine::HapticsOptions options = Scripted({engine::HapticKind::Selection}, false, &felt);
  // With a limit of 0 the record keeps nothing, so the entries checked below cannot depend on it.
  options.recordLimit = 0;
  engine::Engine engine;
  auto& haptics = engine.AddService<engine::Haptics>(engine, std::move(options));
  testing_support::TraceRecorder trace;
  engine.Step(0.016f);
  haptics.Play(engine::HapticKind::Selection, false);     // played
  haptics.Play(engine::HapticKind::HeavyImpact, true);    // unavailable: no buzz either
  haptics.Play(engine::HapticKind::None, true);           // skipped
  // A number without a kind is still traced, under the name "?".
  haptics.Play(static_cast<engine::HapticKind>(42), true);  // skipped
  engine.Step(0.016f);
  haptics.Vibrate();                                      // unavailable
  haptics.SetEnabled(false);
  haptics.Play(engine::HapticKind::Selection, true);      // disabled
  haptics.Vibrate();                                      // disabled

  using Entry = testing_support::TraceRecorder::Entry;
  // Entries carry the kind of trace record, the frame and the requested name. The name is that of
  // the request and not of its result: HeavyImpact appears although nothing was felt.
  constexpr auto kHaptic = engine::TraceRecord::Kind::Haptic;
  EXPECT_EQ(trace.Entries(), (std::vector<Entry>{
                                 {kHaptic, 1, "Selection"},
                                 {kHaptic, 1, "HeavyImpact"},
                                 {kHaptic, 1, "None"},
                                 {kHaptic, 1, "?"},
                                 {kHaptic, 2, "Vibrate"},
                                 {kHaptic, 2, "Selection"},
                                 {kHaptic, 2, "Vibrate"},
                             }));
  EXPECT_EQ(felt, (std::vector<std::string>{"Selection"}));
}

TEST(Haptics, RecordKeepsOnlyTheMostRecentRequests) {
  // Zero is tried as well as a small limit, because a record that adds first and trims later must
  // also cope with ending up empty.
  for (std::size_t limit : {std::size_t{0}, std::size_t{3}}) {
    std::vector<std::string> felt;
    engine::HapticsOptions options = Scripted({}, true, &felt);
    options.recordLimit = limit;
    engine::Engine engine;
    auto& haptics = engine.AddService<engine::Haptics>(engine, std::move(options));
    for (int frame = 0; frame < 5; ++frame) {
      // Vibrate comes before Step, so the five requests carry frames 0 to 4. A limit of 3 drops
      // the two oldest and leaves 2, 3 and 4, with the oldest in front.
      haptics.Vibrate();
      engine.Step(0.016f);
    }
    ASSERT_EQ(haptics.Requests().size(), limit);
    if (limit > 0) {
      EXPECT_EQ(haptics.Requests().front().frame, 2);
      EXPECT_EQ(haptics.Requests().back().frame, 4);
    }
    EXPECT_EQ(felt.size(), 5u) << "the record limit never drops a request itself";
  }
}

// Uses the default options, so the service picks its own back end.
TEST(Haptics, DesktopRumbleWithoutAControllerDoesNothingAndDoesNotFail) {
  engine::Engine engine;
  auto& haptics = engine.AddService<engine::Haptics>(engine);
  // The cast is unchecked and holds only while the default back end is the rumble one; the name on
  // the next line confirms it.
  auto& rumble = static_cast<engine::RumbleHapticsBackend&>(haptics.Backend());
  EXPECT_EQ(rumble.Name(), "rumble");
  const engine::HapticOutcome played = haptics.Play(engine::HapticKind::HeavyImpact, true);
  // With a controller attached the outcome depends on the hardware, so the test stops here. The
  // play above has still been exercised on such a machine.
  if (rumble.HasController()) GTEST_SKIP() << "a game controller is attached to this machine";
  EXPECT_EQ(played, engine::HapticOutcome::Unavailable);
  EXPECT_EQ(haptics.Vibrate(), engine::HapticOutcome::Unavailable);
  // Requests that no device could play are recorded too.
  EXPECT_EQ(haptics.Requests().size(), 2u);
}

TEST(Haptics, RumblePatternsGrowWithTheImpact) {
  using engine::HapticKind;
  using engine::RumbleHapticsBackend;
  // Folds a pattern into one number, the sum of both motor levels times the duration, so a
  // stronger impact may be louder, longer or both. Levels of 0.5 and 0.25 for 40 ms would give 30.
  auto strength = [](HapticKind kind) {
    const engine::RumblePattern p = RumbleHapticsBackend::PatternFor(kind);
    return (p.lowFrequency + p.highFrequency) * static_cast<float>(p.milliseconds);
  };
  EXPECT_LT(strength(HapticKind::LightImpact), strength(HapticKind::MediumImpact));
  EXPECT_LT(strength(HapticKind::MediumImpact), strength(HapticKind::HeavyImpact));
  // None must have no length at all; it is checked apart because the loop below demands a positive
  // length.
  EXPECT_EQ(RumbleHapticsBackend::PatternFor(HapticKind::None).milliseconds, 0u);
  // Numbers 0 to 6 are the kinds that can be felt; 7 is None. A new kind needs this bound moved.
  for (int number = 0; number < 7; ++number) {
    const engine::RumblePattern p = RumbleHapticsBackend::PatternFor(static_cast<HapticKind>(number));
    EXPECT_GT(p.milliseconds, 0u) << number;
    // The comparison is strict, so a pattern as long as the plain buzz fails too.
    EXPECT_LT(p.milliseconds, RumbleHapticsBackend::kVibrate.milliseconds) << "the plain buzz is the longest";
    // Motor levels are fractions of full strength, with 1.0 as the top.
    EXPECT_LE(p.lowFrequency, 1.0f);
    EXPECT_LE(p.highFrequency, 1.0f);
  }
}

}  // namespace
