/*
 * Builds the opening scene in one pass: a camera and a full-canvas backdrop in the same dark
 * colour, the logo, a loading label, then the start-up. InstallStartup hands back the event that
 * ends the splash, and a listener answers it by switching the canvas off. The scene is registered
 * under the same name that the start-up is given.
 */
#include "content/scenes/SplashScene.h"

#include "content/art/SpriteLibrary.h"
#include "content/scenes/UiParts.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "src/core/GameEventListener.h"
#include "src/core/Wiring.h"
#include "src/flow/StartupInstaller.h"

namespace Corvane::Content {
namespace {

void BuildSplash(engine::World& world, engine::Scene&) {
  engine::Engine& engine = world.engine();
  engine::GameObject& cameraObject = world.CreateObject("Splash Camera");
  cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
  cameraObject.AddComponent<engine::Camera>().backgroundColor = {0.05f, 0.04f, 0.04f, 1.0f};

  engine::GameObject& canvas = world.CreateObject("SplashScreenCanvas");
  // Above the tutorial canvas's 500, since both canvases are loaded together near the end of the
  // start-up.
  canvas.AddComponent<engine::Canvas>().SetSortOrder(900);
  engine::GameObject& backdrop = world.CreateObject("SplashBackdrop", &canvas);
  PlaceOnCanvas(backdrop, {0.0f, 0.0f, 1080.0f, 1920.0f});
  backdrop.AddComponent<engine::Image>().SetColor({0.05f, 0.04f, 0.04f, 1.0f});
  engine::GameObject& logo = world.CreateObject("SplashLogo", &canvas);
  PlaceOnCanvas(logo, {140.0f, 660.0f, 800.0f, 400.0f});
  auto& logoImage = logo.AddComponent<engine::Image>();
  if (const SpriteLibrary* art = engine.FindService<SpriteLibrary>()) logoImage.SetSprite(art->Get("splash_logo"));
  logoImage.SetPreserveAspect(true);
  AddCanvasLabel(world, canvas, "SplashLoading", "Loading...", {0.0f, 1500.0f, 1080.0f, 80.0f}, 40.0f);

  StartupSetup setup;
  setup.splashSceneName = kSplashSceneName;
  const Startup startup = InstallStartup(engine, setup);
  engine::GameObject& listenerObject = world.CreateObject("SplashCanvasListener");
  // Kept inactive until Bind has given the listener its event and response, so it never becomes
  // active half wired. The object stands outside the canvas, so hiding the canvas does not switch
  // off the listener with it.
  listenerObject.SetActive(false);
  auto& listener = listenerObject.AddComponent<Events::GameEventListener>();
  engine::Response hide;
  hide.Add(canvas, &engine::GameObject::SetActive, false, "GameObject.SetActive(false) on SplashScreenCanvas");
  Bind(listener, startup.onDisableSplashScreenCanvas, std::move(hide));
  listenerObject.SetActive(true);
}

}  // namespace

void RegisterSplashScene(engine::Engine& engine) { engine.scenes().Register(kSplashSceneName, BuildSplash); }

}  // namespace Corvane::Content
