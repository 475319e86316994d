// Pointer handlers: who is asked about a press and in what order (priority, ties,
// declining passes on), what a capture means (moves and release to the capturer
// alone, the touch marked), handlers removed while they hold or are asked about a
// pointer, and drags: the threshold, begin / drag / end with press and current
// positions, a release far from the last move, a cancel.
#include "InputTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace input_test;
using engine::TouchPhase;
using Log = std::vector<std::string>;

// Recording handlers with different priorities and answers share one log, which fixes both who was
// called and in what order. Touches and mouse events are queued by injection, and a frame delivers
// them: a press goes down the handler list until one captures it, and later events of that pointer
// go to the capturer alone. Log entries end in the pointer id, with -1 for the mouse. Drag events
// are derived from a captured pointer's moves and release, so a handler that declines gets none.
TEST(PointerRouting, HigherPriorityIsAskedFirstAndTheFirstCaptureWins) {
  InputWorld world;
  Log log;
  RecordingHandler low("low", true, log), high("high", false, log), mid("mid", true, log), mid2("mid2", true, log);
  // The handlers are added out of priority order, so the order of adding alone cannot produce the
  // expected log.
  world.input.AddPointerHandler(0, &low);
  world.input.AddPointerHandler(10, &high);
  world.input.AddPointerHandler(5, &mid);
  world.input.AddPointerHandler(5, &mid2);  // same priority, added later: asked later

  world.input.InjectTouch(0, TouchPhase::Began, {10, 10});
  world.Frame();
  // "high" declines and "mid" captures, which ends the search: neither "mid2" nor "low" hears of
  // the press.
  EXPECT_EQ(log, (Log{"high.down#0", "mid.down#0"}));
  const engine::Touch& touch = world.input.GetTouch(0);
  EXPECT_TRUE(touch.Captured());
  EXPECT_TRUE(touch.IsCapturedByUi());

  // A second finger goes the same way; each pointer's events stay with its capturer.
  world.input.RemovePointerHandler(&mid);
  world.input.InjectTouch(1, TouchPhase::Began, {50, 50});
  // Pointer 0 has lost its capturer, and its moves are not offered to the remaining handlers; only
  // a new press starts a search.
  world.input.InjectTouch(0, TouchPhase::Moved, {12, 10});
  world.input.InjectTouch(1, TouchPhase::Moved, {55, 50});
  world.Frame();
  world.input.InjectTouch(0, TouchPhase::Ended, {12, 10});
  world.input.InjectTouch(1, TouchPhase::Ended, {55, 50});
  world.Frame();
  EXPECT_EQ(log, (Log{"high.down#0", "mid.down#0", "high.down#1", "mid2.down#1", "mid2.move#1", "mid2.up#1"}))
      << "mid was removed while holding pointer 0: its events go nowhere";
  // Ended touches can still be read in the frame they end, and removing the handler does not clear
  // the capture mark.
  EXPECT_TRUE(world.input.GetTouch(0).IsCapturedByUi()) << "and the game still ignores it";
  EXPECT_EQ(mid.downs[0].position, Vector2(10, 10));
  EXPECT_EQ(mid.downs[0].pressPosition, Vector2(10, 10));
  EXPECT_EQ(mid2.moves[0].delta, Vector2(5, 0));
}

TEST(PointerRouting, DeclinedPressesStayTheGames) {
  InputWorld world;
  Log log;
  RecordingHandler ui("ui", false, log);
  world.input.AddPointerHandler(0, &ui);
  world.input.InjectTouch(0, TouchPhase::Began, {10, 10});
  // The move is long enough to be a drag for a capturer, yet neither a move nor a drag event may
  // reach the handler that declined.
  world.input.InjectTouch(0, TouchPhase::Moved, {40, 10});
  world.Frame();
  world.input.InjectTouch(0, TouchPhase::Ended, {40, 10});
  world.Frame();
  EXPECT_EQ(log, (Log{"ui.down#0"})) << "no capture, no further events";
  EXPECT_FALSE(world.input.GetTouch(0).Captured()) << "the scene router found nothing either";
}

// Declines after removing itself; or captures and re-adds itself at a new priority.
class SelfEditingHandler : public RecordingHandler {
 public:
  SelfEditingHandler(engine::Input& input, bool captures, Log& log)
      : RecordingHandler("self", captures, log), input_(input), captures_(captures) {}
  bool OnPointerDown(const engine::PointerEvent& event) override {
    // Recording comes first, so the log shows the call before the list changes. The base class's
    // answer is dropped, since the branches below decide it.
    RecordingHandler::OnPointerDown(event);
    if (captures_) {
      // Adding a handler that is already listed moves it. A second entry would leave the old one
      // at priority 5, and "self" would then be asked before "next" about pointer 3.
      input_.AddPointerHandler(-5, this);
      return true;
    }
    // The list shrinks while it is being walked, and the walk must still reach the next handler
    // without skipping it.
    input_.RemovePointerHandler(this);
    return false;
  }

 private:
  engine::Input& input_;
  bool captures_;
};

TEST(PointerRouting, HandlersMayEditTheListWhileAsked) {
  InputWorld world;
  Log log;
  SelfEditingHandler leaving(world.input, false, log);
  RecordingHandler next("next", false, log);
  world.input.AddPointerHandler(1, &leaving);
  world.input.AddPointerHandler(0, &next);
  world.input.InjectTouch(0, TouchPhase::Began, {1, 1});
  world.Frame();
  // A second press shows that the removal lasts beyond the call in which it was made.
  world.input.InjectTouch(1, TouchPhase::Began, {1, 1});
  world.Frame();
  EXPECT_EQ(log, (Log{"self.down#0", "next.down#0", "next.down#1"}));

  log.clear();
  SelfEditingHandler moving(world.input, true, log);
  world.input.AddPointerHandler(5, &moving);
  // "self" is at priority 5 for this press and "next" at 0, so the capture keeps "next" out of the
  // log even though "self" drops below it during the call.
  world.input.InjectTouch(2, TouchPhase::Began, {1, 1});
  world.input.InjectTouch(2, TouchPhase::Moved, {2, 1});
  world.Frame();
  EXPECT_EQ(log, (Log{"self.down#2", "self.move#2"})) << "a capturer re-added during its call keeps the pointer";
  world.input.InjectTouch(3, TouchPhase::Began, {1, 1});
  world.Frame();
  EXPECT_EQ(log.back(), "self.down#3") << "asked after 'next' now (priority -5)";
  EXPECT_EQ(log[log.size() - 2], "next.down#3");
}

TEST(PointerRouting, DragStartsOnlyPastTheThreshold) {
  struct Case {
    std::string name;
    float threshold;
    // Distance counts, not each axis: (6, 8) has length 10 and does not pass a threshold of 10,
    // while (-6, 9) has length about 10.8 and does, though neither axis exceeds 10.
    Vector2 move;  // from the press
    bool drags;
  };
  const std::vector<Case> cases = {
      {"below", 10, {9, 0}, false},
      {"exactly the threshold", 10, {0, -10}, false},
      {"just past", 10, {10.5f, 0}, true},
      {"diagonal 6, 8 is 10", 10, {6, 8}, false},
      {"diagonal 6, 9", 10, {-6, 9}, true},
      {"a larger threshold", 20, {15, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputWorld world;
    world.input.SetDragThreshold(c.threshold);
    Log log;
    RecordingHandler ui("ui", true, log);
    world.input.AddPointerHandler(0, &ui);
    world.input.InjectTouch(0, TouchPhase::Began, {100, 100});
    world.Frame();
    world.input.InjectTouch(0, TouchPhase::Moved, Vector2(100, 100) + c.move);
    world.Frame();
    EXPECT_EQ(ui.begins.size(), c.drags ? 1u : 0u);
    // The release is at the last position, so it adds no distance and cannot start a drag by
    // itself.
    world.input.InjectTouch(0, TouchPhase::Ended, Vector2(100, 100) + c.move);
    world.Frame();
    EXPECT_EQ(ui.ends.size(), c.drags ? 1u : 0u);
    // The release is reported once whether or not there was a drag.
    EXPECT_EQ(ui.ups.size(), 1u);
  }
}

TEST(PointerRouting, DragReportsPressAndCurrentPositions) {
  InputWorld world;
  Log log;
  RecordingHandler ui("ui", true, log);
  world.input.AddPointerHandler(0, &ui);
  world.input.InjectTouch(0, TouchPhase::Began, {100, 100});
  world.Frame();
  world.input.InjectTouch(0, TouchPhase::Moved, {105, 100});  // inside the threshold
  // Two moves in one frame are delivered separately, not merged into the last one; the drag begins
  // with the second.
  world.input.InjectTouch(0, TouchPhase::Moved, {120, 100});
  world.Frame();
  world.input.InjectTouch(0, TouchPhase::Moved, {130, 110});
  world.Frame();
  world.input.InjectTouch(0, TouchPhase::Ended, {200, 110});  // released away from the last move
  world.Frame();

  // Each move is reported before the drag events it causes. The release at a new position first
  // acts as a move and a drag, then the drag ends, and "up" comes last.
  EXPECT_EQ(log, (Log{"ui.down#0", "ui.move#0", "ui.move#0", "ui.begin#0", "ui.drag#0", "ui.move#0", "ui.drag#0",
                      "ui.move#0", "ui.drag#0", "ui.end#0", "ui.up#0"}));
  ASSERT_EQ(ui.begins.size(), 1u);
  EXPECT_EQ(ui.begins[0].pressPosition, Vector2(100, 100));
  EXPECT_EQ(ui.begins[0].position, Vector2(120, 100));
  // The first delta is measured from the press: 120 - 100 = 20, not the 15 since the previous
  // move, so the distance covered inside the threshold is not lost.
  EXPECT_EQ(ui.begins[0].delta, Vector2(20, 0));
  ASSERT_EQ(ui.drags.size(), 3u);
  // From (120, 100) to (130, 110); once the drag runs, deltas count from the previous position.
  EXPECT_EQ(ui.drags[1].delta, Vector2(10, 10));
  EXPECT_EQ(ui.drags[2].position, Vector2(200, 110));
  ASSERT_EQ(ui.ends.size(), 1u);
  EXPECT_EQ(ui.ends[0].pressPosition, Vector2(100, 100));
  EXPECT_EQ(ui.ends[0].position, Vector2(200, 110));
  EXPECT_EQ(ui.ups[0].position, Vector2(200, 110));
  EXPECT_FALSE(ui.ups[0].canceled);
}

TEST(PointerRouting, APressAndAFarReleaseWithoutMovesIsADrag) {
  InputWorld world;
  Log log;
  RecordingHandler ui("ui", true, log);
  world.input.AddPointerHandler(0, &ui);
  world.input.InjectEvent(MouseButton(true, 400, 500));
  world.input.InjectEvent(MouseButton(false, 150, 520));  // same frame: the release waits one
  world.Frame();
  world.Frame();
  // The second frame holds only the release, 250 pixels to the left, and the whole drag is made
  // from it: move, begin, drag, end and up.
  EXPECT_EQ(log, (Log{"ui.down#-1", "ui.move#-1", "ui.begin#-1", "ui.drag#-1", "ui.end#-1", "ui.up#-1"}));
  ASSERT_EQ(ui.ends.size(), 1u);
  EXPECT_EQ(ui.ends[0].pressPosition, Vector2(400, 500));
  EXPECT_EQ(ui.ends[0].position, Vector2(150, 520));
}

TEST(PointerRouting, ACancelEndsTheDragWhereThePointerWas) {
  InputWorld world;
  Log log;
  RecordingHandler ui("ui", true, log);
  world.input.AddPointerHandler(0, &ui);
  world.input.InjectTouch(0, TouchPhase::Began, {100, 100});
  world.Frame();
  world.input.InjectTouch(0, TouchPhase::Moved, {150, 100});
  world.Frame();
  // Losing focus carries no position, so the drag ends at the last known one, (150, 100), with no
  // extra move or drag event.
  world.Frame(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  // "cancel" is OnPointerUp with its canceled flag set. The drag is closed before it, in the same
  // order as for a normal release.
  EXPECT_EQ(log, (Log{"ui.down#0", "ui.move#0", "ui.begin#0", "ui.drag#0", "ui.end#0", "ui.cancel#0"}));
  EXPECT_EQ(ui.ends[0].position, Vector2(150, 100));
  EXPECT_TRUE(ui.ups[0].canceled);
  // A canceled touch can still be read in the frame of the cancel, like one that ended.
  EXPECT_EQ(world.input.GetTouch(0).phase, TouchPhase::Canceled);
}

}  // namespace
