#include "content/boot/GameBoot.h"

#include "content/art/SpriteLibrary.h"
#include "content/audio/SoundLibrary.h"
#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/haptics/Haptics.h"
#include "content/scenes/ReviewScenes.h"
#include "content/scenes/WidgetGallery.h"
#include "engine/ui/UiSystem.h"
#include "content/scenes/AdvertScenes.h"
#include "content/scenes/HangarReviewScene.h"
#include "content/scenes/MainScene.h"
#include "content/scenes/MissionSandboxScene.h"
#include "content/scenes/OnlineServiceScenes.h"
#include "content/services/ServiceSettingsFiles.h"
#include "content/scenes/LevelGenerationReviewScene.h"
#include "content/scenes/SplashScene.h"
#include "content/scenes/TemplateGeneratorReviewScene.h"
#include "content/scenes/TutorialScene.h"
#include "engine/log/Log.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/OnlineServices.h"
#include "engine/render/WindowBackend.h"

#include <memory>

namespace Corvane::Content {

bool InstallFacilities(engine::Engine& engine, const BootOptions& options, std::string* error) {
  std::unique_ptr<engine::RenderBackend> backend;
  if (options.headless) {
    if (options.draw) backend = engine::HeadlessBackend::Create();
  } else {
    backend = engine::WindowBackend::Create();
  }
  if (!backend && (options.draw || !options.headless)) {
    if (error != nullptr) {
      *error = options.headless ? "the off-screen drawing surface could not be made"
                                : "no window could be opened (is a display available? try --headless)";
    }
    return false;
  }
  // The layer names are checked before anything is made: a faulty file, or one
  // without a layer the game sorts its objects into, would leave collisions and
  // queries seeing nothing.
  const std::filesystem::path layerFile = options.contentDir / "physics" / "layers.json";
  if (!engine::Layers().Load(layerFile)) {
    if (error != nullptr) *error = layerFile.string() + ": the layer table is faulty (the error above says why)";
    return false;
  }
  for (const std::string_view name : kGameLayers) {
    if (engine::Layers().NameToLayer(name) >= 0) continue;
    if (error != nullptr) {
      *error = layerFile.string() + ": no layer is named \"" + std::string(name) +
               "\" (the game's objects and queries use Ground, Trap, Mineral, EffectZone, Drill and DrillSelector)";
    }
    engine::Layers() = engine::LayerTable::BuiltIn();
    return false;
  }
  engine.AddService<engine::Graphics>(engine, std::move(backend));
  engine.AddService<engine::Physics2D>(engine);
  // Input after Graphics: it reads the events Graphics pumps at the frame start.
  engine.AddService<engine::Input>(engine);
  // The interface after Input, so a press on a button is the UI's first.
  engine.AddService<engine::UiSystem>(engine);
  engine.AddService<SpriteLibrary>(SpriteLibrary::Build(options.contentDir / "sprites"));

  engine::AudioOptions audioOptions;
  audioOptions.mute = options.mute;
  auto& audio = engine.AddService<engine::Audio>(engine, audioOptions);
  const auto& sounds = engine.AddService<SoundLibrary>(options.contentDir / "sounds");
  // With a device, the generated sounds are made on the audio worker thread from
  // now on (effects first, the music last) and converted for the device as each
  // is done, so neither the first frame nor the first play waits for them. With
  // the silent back end nobody hears them and nothing is made.
  for (std::string_view name : SoundLibrary::kNames) audio.Preload(sounds.Get(name));
  engine.AddService<engine::Haptics>(engine);
  engine.AddService<engine::Application>(engine);
  // The queue before the clients: they go first at teardown, joining their
  // workers, so nothing is posted to a queue that is gone.
  engine.AddService<engine::MainThreadQueue>(engine);
  if (options.services) {
    engine.AddService<engine::OnlineServices>(
        engine::MakeLocalOnlineServices(engine, *options.services, options.dataDir));
  }
  return true;
}

bool BootHeadless(engine::Engine& engine, std::string* error, bool draw) {
  BootOptions options;
  options.headless = true;
  options.mute = true;
  options.draw = draw;
  if (!InstallFacilities(engine, options, error)) return false;
  RegisterScenes(engine);
  return true;
}

void RegisterScenes(engine::Engine& engine) {
  RegisterReviewScenes(engine);
  RegisterTemplateGeneratorReviewScene(engine);
  RegisterLevelGenerationReviewScene(engine);
  RegisterHangarReviewScene(engine);
  RegisterMissionSandboxScene(engine);
  RegisterTutorialScene(engine);
  RegisterSplashScene(engine);
  RegisterMainScene(engine);
  // The service scenes name the game to the outside services with the settings
  // of content/services (the game checks them at start; a faulty file here logs
  // and the harmless defaults are used).
  const ServiceSettings* shared = SharedServiceSettings(engine);
  const ServiceSettings settings = shared != nullptr ? *shared : ServiceSettings{};
  RegisterAdManagerScene(engine, AdManagerSetup{settings});
  RegisterAdvertReviewScene(engine, AdManagerSetup{settings});
  RegisterFirebaseServicesScene(engine, OnlineServicesSetup{settings});
  RegisterFacebookServicesScene(engine, OnlineServicesSetup{settings});
  RegisterWidgetGallery(engine);
}

}  // namespace Corvane::Content
