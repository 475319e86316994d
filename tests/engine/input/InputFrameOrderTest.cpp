// Input inside the frame: SDL events pumped by Graphics at a frame's start are
// seen by that frame's Update (and pointer handlers hear of them before it);
// an Input made before Graphics does not connect (it would see events a frame
// late); the event handler goes with the service.
#include "InputTestSupport.h"

#include "engine/object/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/SdlHandles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace input_test;
using engine::Key;

/// Writes what it saw in each Update into a shared log.
class InputReader : public engine::Component {
 public:
  std::vector<std::string>* log = nullptr;

 protected:
  void Update() override {
    const auto& input = engine().GetService<engine::Input>();
    std::string line = "update";
    if (input.GetKeyDown(Key::G)) line += " G down";
    if (input.GetKey(Key::G)) line += " G held";
    if (input.TouchCount() > 0) line += " touch";
    log->push_back(line);
  }
};

struct PumpedScene {
  PumpedScene() {
    EXPECT_TRUE(events.Ok()) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    engine.AddService<engine::Graphics>(engine, engine::HeadlessBackend::Create({90, 160}));
    input = &engine.AddService<engine::Input>(engine);
  }
  ~PumpedScene() { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

  engine::sdl::SubsystemLease events{SDL_INIT_EVENTS};
  engine::Engine engine;
  engine::Input* input = nullptr;
};

TEST(InputFrameOrder, EventsPumpedAtTheFrameStartReachThatFramesUpdate) {
  PumpedScene scene;
  ASSERT_TRUE(scene.input->IsConnected());
  EXPECT_FALSE(scene.input->HasControllerSupport()) << "headless: SDL's controller subsystem is left alone";
  std::vector<std::string> log;
  scene.engine.world().CreateObject("Reader").AddComponent<InputReader>().log = &log;
  RecordingHandler ui("ui", false, log);
  scene.input->AddPointerHandler(0, &ui);

  scene.engine.Step(kFrame);
  SDL_Event key = KeyEvent(true, SDL_SCANCODE_G);
  SDL_PushEvent(&key);
  SDL_Event finger = Finger(SDL_FINGERDOWN, 0.5f, 0.5f);
  SDL_PushEvent(&finger);
  scene.engine.Step(kFrame);
  scene.engine.Step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"update", "ui.down#0", "update G down G held touch",
                                           "update G held touch"}));
  EXPECT_EQ(scene.input->GetTouch(0).position, Vector2(45, 80)) << "the middle of the 90 x 160 view";
  scene.input->RemovePointerHandler(&ui);
}

TEST(InputFrameOrder, InputMadeBeforeGraphicsOrRemovedIsNotFed) {
  engine::sdl::SubsystemLease events(SDL_INIT_EVENTS);
  ASSERT_TRUE(events.Ok()) << SDL_GetError();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  {
    engine::Engine engine;
    auto& input = engine.AddService<engine::Input>(engine);
    engine.AddService<engine::Graphics>(engine, engine::HeadlessBackend::Create({90, 160}));
    EXPECT_FALSE(input.IsConnected());
    SDL_Event key = KeyEvent(true, SDL_SCANCODE_G);
    SDL_PushEvent(&key);
    engine.Step(kFrame);
    EXPECT_FALSE(input.GetKey(Key::G));
  }
  {
    engine::Engine engine;
    auto& graphics = engine.AddService<engine::Graphics>(engine, engine::HeadlessBackend::Create({90, 160}));
    auto input = std::make_unique<engine::Input>(engine);
    input.reset();  // its handler goes with it
    SDL_Event key = KeyEvent(true, SDL_SCANCODE_G);
    SDL_PushEvent(&key);
    engine.Step(kFrame);
    EXPECT_EQ(graphics.FrameCount(), 1u);
  }
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace
