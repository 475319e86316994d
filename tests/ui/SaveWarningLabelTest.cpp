// The save warning: its label shows while the preference store's saves fail and
// goes once one succeeds, frame by frame.
#include "src/ui/SaveWarningLabel.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/Label.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(SaveWarningLabelTest, ShowsWhileSavesFailAndGoesWhenOneSucceeds) {
  testing_support::TempDirectory dir;
  const fs::path file = dir / "prefs.json";
  engine::EngineOptions options;
  options.preferenceFile = file;
  engine::Engine engine(options);
  engine::GameObject& object = engine.world().CreateObject("SaveWarningText");
  auto& label = object.AddComponent<engine::Label>();
  object.AddComponent<Corvane::UI::SaveWarningLabel>();
  engine.Step(1.0f / 60.0f);
  EXPECT_FALSE(label.Enabled()) << "shown before any save failed";

  engine::LogCapture quiet;
  fs::create_directory(file);  // nothing can be saved at the store's name
  EXPECT_FALSE(engine.prefs().Save());
  engine.Step(1.0f / 60.0f);
  EXPECT_TRUE(label.Enabled());
  EXPECT_FALSE(engine.prefs().Save());
  engine.Step(1.0f / 60.0f);
  EXPECT_TRUE(label.Enabled());

  fs::remove(file);
  EXPECT_TRUE(engine.prefs().Save());
  engine.Step(1.0f / 60.0f);
  EXPECT_FALSE(label.Enabled());
}

}  // namespace
