#pragma once
// Autopilot: a bot that plays the real game through the player's own input, for
// demonstrations (`deepbore --autoplay`, in a window or headless) and for the
// balance runs (`deepbore-tool balance`). It is no component and touches no
// game component's operation: like ScriptRunner it sits beside the frame loop,
// which asks it before every frame what that frame receives, and tells it after
// the frame how long it was:
//
//   Corvane::Autoplay::Autopilot pilot(engine, options);
//   while (!engine.QuitRequested()) {
//     pilot.BeforeFrame();
//     engine.Step(dt);
//     pilot.AfterFrame(dt);
//   }
//
// What it reads is what a player sees: the named controls of the main scene and
// whether each can be pressed now (PressableButton::Pressable, or for a plain
// engine::Button: interactable, enabled on an active object under shown
// canvases); the currency, the drills of the carousel with their prices and
// levels (the numbers the hangar's labels show); the planet and its recommended
// stats; the heat meter; and the level objects in a window below the drill,
// found by a Physics2D box overlap on the layers Ground, Trap, Mineral and
// EffectZone (the layers the level object templates put them on).
//
// What it does goes through engine::Input as a player's input would: a button
// is pressed by a touch down and, on the next frame, up at the centre of its
// laid-out screen rectangle (as ScriptRunner's `press`); the carousel turns by
// a tap of the Right or Left key; the drill is steered by a thumb held on the
// on-screen joystick (Smart: the keys steer at full speed only, too coarse to
// hold a hull of 0.9 in a column of 1) or by holding Left or Right (Random).
// AddMineralsButton (the developers' grant) is never pressed.
//
// The hangar policy (both steering policies), one purchase at a time, each
// followed by a short settle so the hangar's labels and buttons refresh:
//   1. the tutorial's close button and the offline income's claim are pressed
//      whenever they show;
//   2. when the next locked drill in carousel order is affordable, the carousel
//      is turned to it and UnlockButton pressed;
//   3. otherwise the carousel is turned to the last unlocked drill (the newest)
//      and the cheapest affordable upgrade of its shield, coolant and steer is
//      bought, a stat the planet recommends counting at kRecommendedDiscount of
//      its price; the offline income is never bought (it pays for absences,
//      and the bot never leaves);
//   4. when nothing more is affordable, LaunchButton.
// Buying the cheapest first fills the current drill's ladders before money is
// saved for the next drill, which is then bought as soon as it is affordable.
//
// While boring: Smart steers to the column SteeringChoice picks, a plan over
// the next kRows rows of the level (away from mines and heat zones, towards
// minerals, through thinner and softer rock, never into ground beside the
// hull), holding the drill on the column's centre with the joystick;
// Random holds Left, Right or nothing for a random 0.2 to 0.8 s at a time (its
// own generator, seeded from the options).
//
// The end screen: after kEndScreenSettle of frames, ClaimBountyButton; or, every
// doubleEvery-th mission (0: never) when DoubleBountyButton can be pressed, the
// rewarded video. The advert's local stand-in answers in real time on its own
// thread; a headless frame takes a fraction of a millisecond, so with
// throttleAdverts the autopilot sleeps each frame's length of real time while
// the video runs (the doubled mission then takes its 6 s or so of real time).
// A video that has not paid within kMostAdvertSeconds of frames is given up and
// the bounty claimed plainly when the claim can still be pressed.
//
// A mission is over when the hangar's LaunchButton can be pressed again; its
// report (MissionReport) then goes to options.onMission. After options.missions
// missions the game is asked to quit as a window close would (SDL_QUIT to
// Application::HandleEvent, or Engine::RequestQuit without one), so the loop
// ends with the quit notification and the usual save.
//
// Steady mission frames make no heap call: the level window's results and
// sightings live in buffers kept by the autopilot (a touch beginning or
// ending, a few a mission, may grow the Input service's queue). Main thread
// only; the engine must outlive the autopilot, which lifts any key or touch it
// holds when it goes.

#include "content/autoplay/SteeringChoice.h"
#include "engine/math/Vector.h"
#include "engine/physics/Layers.h"
#include "engine/random/Random.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Collider2D;
class Engine;
}  // namespace engine

namespace Corvane {
class DrillData;
}

namespace Corvane::Autoplay {

enum class SteeringPolicy { Smart, Random };

/// "smart" or "random"; empty for any other name.
std::optional<SteeringPolicy> SteeringPolicyNamed(std::string_view name);
const char* SteeringPolicyName(SteeringPolicy policy);

/// One mission as the autopilot saw it, reported once the hangar is back.
struct MissionReport {
  /// 1 for the first mission of this run.
  int mission = 0;
  int drillID = 0;
  std::string drillName;
  /// The drill's upgrade levels and the offline income level when it launched.
  int shieldLevel = 0;
  int coolantLevel = 0;
  int steerLevel = 0;
  int offlineIncomeLevel = 0;
  /// The distance readout at the end of the mission.
  int distance = 0;
  /// What the claim paid (the currency's rise from the end screen to the hangar).
  int bounty = 0;
  /// The currency after the claim.
  int currency = 0;
  /// Frame time since the autopilot began, at the report.
  double playSeconds = 0.0;
  std::string planet;
  /// What ended it: "heat" (the heat reached its maximum) or "mine".
  std::string death;
  /// The bounty was doubled by the rewarded video.
  bool doubled = false;
};

struct AutopilotOptions {
  SteeringPolicy policy = SteeringPolicy::Smart;
  /// Missions to play before quitting (at least 1).
  int missions = 10;
  /// Double the bounty by the video every this many missions (0: never).
  int doubleEvery = 0;
  /// Sleep real time while a video runs (headless runs; see the class comment).
  bool throttleAdverts = true;
  /// Seed of the Random policy's generator.
  std::uint32_t seed = 1;
  /// Told of every finished mission (may be empty).
  std::function<void(const MissionReport&)> onMission;
};

class Autopilot {
 public:
  /// Settles after a purchase or a carousel turn, and before the end screen's
  /// press, in seconds of frame time.
  static constexpr double kPurchaseSettle = 0.25;
  static constexpr double kCarouselSettle = 0.8;
  static constexpr double kEndScreenSettle = 0.3;
  static constexpr double kMostAdvertSeconds = 30.0;
  /// A recommended stat's price counts at this share when choosing.
  static constexpr float kRecommendedDiscount = 0.75f;
  /// Depth of the level window below the drill, in units: the plan's rows
  /// (the level's objects come into play about 8 units below the bit).
  static constexpr float kLookAhead = static_cast<float>(kRows) + 0.5f;
  /// How far above the hull's top the window reaches.
  static constexpr float kAboveHull = 0.5f;
  /// The injected touch ids of the autopilot's pressing finger and its
  /// steering thumb.
  static constexpr int kFinger = 201;
  static constexpr int kStickFinger = 202;

  Autopilot(engine::Engine& engine, AutopilotOptions options);
  /// Releases the steering key it holds, if any.
  ~Autopilot();
  Autopilot(const Autopilot&) = delete;
  Autopilot& operator=(const Autopilot&) = delete;

  /// Hands the coming frame its input (nothing before the first frame has run).
  void BeforeFrame();
  /// The frame BeforeFrame prepared has run, dt seconds long (unscaled).
  void AfterFrame(float dt);

  /// Every mission has been played and the quit asked for.
  bool Finished() const { return phase_ == Phase::Finished; }
  int MissionsPlayed() const { return missionsPlayed_; }
  /// A mission is under way: launched, its end screen not shown yet.
  bool Boring() const { return phase_ == Phase::Mission; }

 private:
  enum class Phase { Starting, Hangar, Mission, MissionEnd, Advert, Returning, Finished };

  // -- Reading the game --
  /// Whether the active object named name is a button a press would work on now.
  bool Ready(std::string_view name) const;
  DrillData* SelectedDrill() const;
  int Currency() const;

  // -- Acting --
  /// Starts a press (touch down now, up on the next frame) on the named object.
  bool Press(std::string_view name);
  /// A tap of the Right (+1) or Left (-1) key: down now, up on the next frame.
  void TapCarousel(int direction);
  /// Holds the steering keys for direction (-1, 0, 1).
  void Steer(int direction);
  /// Holds the on-screen joystick at deflection (-1 .. 1): the thumb goes down
  /// in the middle of its area once it is switched on, then moves sideways.
  void Stick(float deflection);
  void ReleaseStick();

  // -- The phases --
  void Hangar();
  void Bore();
  void EndScreen();
  void Advert();
  void Returning();
  void Quit();
  float SmartSteering(const DrillData& drill);
  int RandomSteering();
  void NoteLaunch(const DrillData& drill);

  engine::Engine& engine_;
  AutopilotOptions options_;
  Phase phase_ = Phase::Starting;
  double settle_ = 0.0;       // frame time left before the next hangar or end-screen action
  double phaseSeconds_ = 0.0; // frame time in the current phase
  double playSeconds_ = 0.0;
  bool started_ = false;
  std::optional<engine::Vector2> pressUp_;  // where the finger lifts on the next frame
  int tapUp_ = 0;                           // the carousel key to release on the next frame
  int held_ = 0;                            // the steering direction held
  int missionsPlayed_ = 0;
  MissionReport current_;
  int currencyAtEnd_ = 0;

  // Smart steering's buffers and memory: the layers the level objects are on
  // (read when the autopilot is made, after the game's layer table is loaded).
  engine::LayerMask levelLayers_;
  int groundLayer_ = -1;
  int trapLayer_ = -1;
  int mineralLayer_ = -1;
  std::array<engine::Collider2D*, 512> found_{};
  std::vector<Sighting> sightings_;
  std::optional<float> lastX_;  // the hull's x a frame ago (its speed, as seen)
  std::optional<engine::Vector2> stickBase_;  // where the steering thumb went down
  float stickRadius_ = 0.0f;                  // the stick's reach there, in logical pixels
  bool stickPressed_ = false;                 // the thumb's press has reached the stick
  // Random steering.
  // The engine's generator: the same draws on every platform (the standard
  // library's distributions differ from one library to another).
  engine::Random random_;
  double randomLeft_ = 0.0;
  int randomDirection_ = 0;
};

}  // namespace Corvane::Autoplay
