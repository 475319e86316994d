/*
 * Builds the tutorial overlay: a canvas with a dim backdrop, a panel, three labels and two
 * buttons, driven by one component that steps through a fixed table of pages. Clicks and keys both
 * end in the same two calls, one that turns the page and one that hides the canvas. Each page
 * change goes through a single method that stores the index and refreshes the labels and the next
 * button together. The canvas stays inactive while it is built and is switched on once the
 * component has its references and the buttons their listeners.
 */
#include "content/scenes/TutorialScene.h"

#include "content/scenes/UiParts.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "src/core/TimeScaleOwner.h"
#include "src/flow/TutorialShowedKeySetter.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace Corvane::Content {
namespace {

// Both views point at string literals, which live as long as the program, so a page owns no text.
// Text built at run time would need an owner that outlives the table.
struct Page {
  std::string_view title;
  std::string_view body;
};

// What a new player needs before the first launch, one idea a page.
constexpr std::array<Page, 6> kPages{{
    {"Your hangar",
     "Swipe left or right (or press\nLeft / Right) to look at your drills.\n\nA locked drill shows its price:\nunlock it with currency."},
    {"Upgrades",
     "Shield: less heat from rock.\nCoolant: cools in open space.\nSteer: turns faster.\n\nEach drill keeps its own upgrades."},
    {"Launch and steer",
     "Press LAUNCH. The drill bores down\non its own: steer it with the\njoystick, a swipe, the arrow keys\nor A / D."},
    {"Heat",
     "Rock under the bit heats the drill,\nred heat zones add more; open\nspace cools it. At full heat\nthe drill explodes."},
    {"Mines, minerals, zones",
     "Mines destroy any drill.\nMinerals add to the bounty.\nBlue slow zones halve your steering."},
    {"The bounty",
     "After the explosion claim the\nbounty, or double it with a video.\n\nWhile you are away your drills\nkeep earning: claim it on return."},
}};

/// Shows one page at a time and dismisses the tutorial.
class TutorialPages : public engine::Component {
 public:
  engine::Weak<engine::Label> title;
  engine::Weak<engine::Label> body;
  engine::Weak<engine::Label> pageNumber;
  engine::Weak<engine::Button> next;
  engine::Weak<engine::GameObject> root;

  // Names the five references the builder has to fill. Show and Close still test each one before
  // use, so a missing widget is skipped rather than dereferenced.
  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("title", title);
    check.Require("body", body);
    check.Require("pageNumber", pageNumber);
    check.Require("next", next);
    check.Require("root", root);
  }

  // Stops at the last page instead of wrapping: from index 4 it shows 5, and from 5 it shows 5
  // again. The limit matters because Return and Space still call this once the button is hidden.
  void NextPage() { Show(page_ + 1 < kPages.size() ? page_ + 1 : page_); }
  // Hides the whole canvas by deactivating its root; no object is destroyed here.
  void Close() {
    if (engine::GameObject* r = root.Get()) r->SetActive(false);
  }

 protected:
  void Start() override { Show(0); }
  void Update() override {
    const engine::Input* input = engine().FindService<engine::Input>();
    if (input == nullptr) return;
    // Paused: the keys belong to the pause overlay (Return resumes, not turns a page).
    if (const TimeScaleOwner* owner = TimeScaleOwner::Find(engine()); owner && owner->PauseOverlayOwnsInput()) return;
    // Escape is tested first, so it wins when pressed in the same frame as Return or Space.
    if (input->GetKeyDown(engine::Key::Escape)) {
      Close();
    } else if (input->GetKeyDown(engine::Key::Return) || input->GetKeyDown(engine::Key::Space)) {
      NextPage();
    }
  }

 private:
  // The page must be below kPages.size(), as the table is indexed without a check.
  void Show(std::size_t page) {
    page_ = page;
    if (engine::Label* t = title.Get()) t->SetText(kPages[page].title);
    if (engine::Label* b = body.Get()) b->SetText(kPages[page].body);
    // Two 20-digit numbers, the separator and the terminator take 44 characters, so 48 is enough.
    char text[48];
    std::snprintf(text, sizeof text, "%zu / %zu", page + 1, kPages.size());
    if (engine::Label* n = pageNumber.Get()) n->SetText(text);
    // The last page has nothing after it: only the close button is left.
    if (engine::Button* n = next.Get()) n->gameObject().SetActive(page + 1 < kPages.size());
  }

  // Zero-based index into kPages; the player sees it plus one, so 0 reads "1 / 6".
  std::size_t page_ = 0;
};

void BuildTutorial(engine::World& world, engine::Scene&) {
  engine::GameObject& canvasObject = world.CreateObject("Tutorial Canvas");
  canvasObject.SetActive(false);
  canvasObject.AddComponent<engine::Canvas>().SetSortOrder(500);
  // The hangar waits behind a dim backdrop that takes every press, so nothing
  // is launched or bought until the tutorial is put away.
  engine::GameObject& backdrop = world.CreateObject("TutorialBackdrop", &canvasObject);
  PlaceOnCanvas(backdrop, {0.0f, 0.0f, 1080.0f, 1920.0f});
  backdrop.AddComponent<engine::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.45f});
  engine::GameObject& panel = world.CreateObject("TutorialPanel", &canvasObject);
  PlaceOnCanvas(panel, {70.0f, 520.0f, 940.0f, 860.0f});
  panel.AddComponent<engine::Image>().SetColor({0.06f, 0.07f, 0.10f, 0.94f});

  // The title, body and page number start empty; Start fills them by showing page 0.
  engine::Label& title = AddCanvasLabel(world, panel, "TutorialTitle", "", {40.0f, 40.0f, 860.0f, 110.0f}, 64.0f);
  title.SetBold(true);
  engine::Label& body =
      AddCanvasLabel(world, panel, "TutorialText", "", {60.0f, 170.0f, 820.0f, 440.0f}, 42.0f);
  engine::Label& pageNumber = AddCanvasLabel(world, panel, "TutorialPage", "", {40.0f, 620.0f, 860.0f, 60.0f}, 34.0f);
  engine::Button& next = AddCanvasButton(world, panel, "TutorialNextButton", "Next", {500.0f, 700.0f, 380.0f, 120.0f});
  engine::Button& close =
      AddCanvasButton(world, panel, "TutorialCloseButton", "Got it", {60.0f, 700.0f, 380.0f, 120.0f});

  // The tutorial has been shown: the next start goes straight to the hangar.
  canvasObject.AddComponent<Utility::TutorialShowedKeySetter>();
  auto& pages = canvasObject.AddComponent<TutorialPages>();
  pages.title = &title;
  pages.body = &body;
  pages.pageNumber = &pageNumber;
  pages.next = &next;
  pages.root = &canvasObject;
  TutorialPages* handle = &pages;
  // The listeners hold the component weakly, so a click after it is gone does nothing.
  engine::Weak<TutorialPages> weak(handle);
  next.AddClickListener([weak] {
    if (TutorialPages* p = weak.Get()) p->NextPage();
  });
  close.AddClickListener([weak] {
    if (TutorialPages* p = weak.Get()) p->Close();
  });
  canvasObject.SetActive(true);
}

}  // namespace

void RegisterTutorialScene(engine::Engine& engine) { engine.scenes().Register(kTutorialSceneName, BuildTutorial); }

}  // namespace Corvane::Content
