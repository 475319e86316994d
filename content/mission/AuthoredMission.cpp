/*
 * Collects what a mission is installed from: the shared mission content, the drills, and the
 * pictures and sounds of whichever libraries the engine has. AuthoredMissionSetup gathers these
 * and leaves the canvas unset; InstallAuthoredMission calls it, adds the canvas and installs the
 * mission. Faulty content ends both with an empty result before anything is installed.
 */
#include "content/mission/AuthoredMission.h"

#include "content/art/SpriteLibrary.h"
#include "content/audio/SoundLibrary.h"
#include "content/mission/MissionContentFiles.h"
#include "engine/log/Log.h"
#include "src/hangar/DrillConfig.h"
#include "src/hangar/DrillData.h"

namespace Corvane::Content {

LevelObjectLooks LevelObjectLooksFrom(const SpriteLibrary& library) {
  LevelObjectLooks looks;
  // The block order matches the one AddPictures uses for the damage sprites, so an index means the
  // same block in both lists; change them together.
  for (const char* block : {"block_1", "block_2", "block_3", "block_4"}) looks.groundBlocks.push_back(library.Get(block));
  looks.trap = library.Get("mine_0");
  looks.lowIncomeMineral = library.Get("mineral_low");
  looks.mediumIncomeMineral = library.Get("mineral_medium");
  looks.highIncomeMineral = library.Get("mineral_high");
  looks.heatZone = library.Get("zone_heat");
  looks.slowZone = library.Get("zone_slow");
  return looks;
}

namespace {

void AddPictures(const SpriteLibrary& art, const std::vector<DrillData*>& drills, MissionSetup& setup) {
  for (DrillData* drill : drills) {
    MissionDrillLooks looks;
    const Data::DrillConfig* config = drill != nullptr ? drill->drillConfig : nullptr;
    if (config != nullptr && config->Sprite() != nullptr) {
      const std::string& picture = config->Sprite()->name;  // "drill_1"
      // Frame 0 is probed under its full name, then the sequence is fetched by its stem:
      // "drill_1_hull_0" is tested, "drill_1_hull" is fetched. Each part is tested separately, so
      // a drill without effect frames still gets its hull and bit.
      if (art.Contains(picture + "_hull_0")) looks.hull = art.Frames(picture + "_hull");
      if (art.Contains(picture + "_bit_0")) looks.bit = art.Frames(picture + "_bit");
      if (art.Contains(picture + "_fx_0")) looks.effect = art.Frames(picture + "_fx");
    }
    // Added even for a null drill or one without a picture, so that drillLooks[i] stays the look
    // of drills[i].
    setup.drillLooks.push_back(std::move(looks));
  }
  setup.explosionFrames = art.Frames("explosion");
  for (const char* block : {"block_1", "block_2", "block_3", "block_4"}) {
    const std::string name = block;
    // Four stages for each block, from intact to most damaged: "block_1", then "block_1_damage_1"
    // to "block_1_damage_3".
    setup.blockDamageSprites.push_back({art.Get(name), art.Get(name + "_damage_1"), art.Get(name + "_damage_2"),
                                        art.Get(name + "_damage_3")});
  }
  setup.joystickBase = art.Get("joystick_base");
  setup.joystickKnob = art.Get("joystick_knob");
  setup.heatMeterFrame = art.Get("heat_meter_frame");
  setup.heatMeterFill = art.Get("heat_meter_fill");
}

void AddSounds(const SoundLibrary& sounds, MissionSetup& setup) {
  setup.mineralPickupClip = sounds.Get("mineral_pickup");
  setup.trapCollisionClip = sounds.Get("trap_hit");
  setup.blockDestructionClip = sounds.Get("block_break");
  setup.explosionClip = sounds.Get("explosion");
}

}  // namespace

std::optional<MissionSetup> AuthoredMissionSetup(engine::Engine& engine, const std::vector<DrillData*>& drills,
                                                 std::string* error, const std::filesystem::path& contentDir) {
  std::string loadError;
  const LoadedMissionContent* loaded = SharedMissionContent(engine, &loadError, contentDir);
  if (loaded == nullptr) {
    if (error != nullptr) *error = loadError;
    return std::nullopt;
  }
  MissionSetup setup;
  setup.drills = drills;
  setup.content = loaded->content;
  setup.dataAssets = loaded->assets;
  // Each library is optional and handled separately, so an engine may have pictures without
  // sounds, or the reverse. Without art, drillLooks stays empty and isn't filled with blank
  // entries.
  if (const SpriteLibrary* art = engine.FindService<SpriteLibrary>()) AddPictures(*art, drills, setup);
  if (const SoundLibrary* sounds = engine.FindService<SoundLibrary>()) AddSounds(*sounds, setup);
  return setup;
}

std::optional<Mission> InstallAuthoredMission(engine::Engine& engine, const std::vector<DrillData*>& drills,
                                              engine::GameObject& canvas, std::string_view sceneName) {
  std::string error;
  // No content directory is passed, so scenes read from the default one.
  auto setup = AuthoredMissionSetup(engine, drills, &error);
  if (!setup) {
    engine::log::Error("{0}: the mission's content could not be loaded: {1}", sceneName, error);
    return std::nullopt;
  }
  // Must be set before InstallMission, which takes the setup as it stands.
  setup->canvas = &canvas;
  return InstallMission(engine, *setup);
}

}  // namespace Corvane::Content
