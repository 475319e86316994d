#pragma once
// UiSystem: the interface service of one Engine. Made after Graphics and Input
// (an Input added later is not connected to):
//
//   engine.AddService<engine::Graphics>(engine, std::move(backend));
//   engine.AddService<engine::Input>(engine);
//   engine.AddService<engine::UiSystem>(engine);
//
// What it owns: the list of root canvases enabled on active objects (they register
// themselves, see Canvas; ones already enabled are picked up here), one Graphics
// overlay that draws them, the state of every finger pressed on the interface, and
// its registration as a pointer handler with the Input service. It is torn down
// before Graphics and Input (newer services go first), after the world, so every
// canvas has unregistered by then. Without a Graphics service nothing is drawn and
// layouts use the default 540 x 960 view.
//
// Drawing (the overlay, after every sprite): every shown root canvas in sort order,
// lower first (ties: registration order), and inside each canvas its elements in
// hierarchy order (see UiElement). Objects that are inactive or marked by Destroy
// are skipped with everything below them, as is the subtree of a disabled nested
// canvas. Sliced images draw from the UiSystem's nine-slice cache (each picture
// composed once per size, see NineSlice). A steady frame (nothing new to show)
// draws without a heap call.
//
// Pointers: PointerDown hit-tests the shown canvases, topmost first (highest sort
// order; inside a canvas the element drawn last), and takes the press when a live
// raycast target is under it. The rules:
//  - The press goes to the nearest enabled IUiPointerHandler on the target's object
//    or above it (a Button, a FloatingJoystick). Whether that handler wants it is
//    its business: a button that is not interactable ignores it.
//  - The press is taken (PointerDown returns true, the Input service routes that
//    finger only to the UI) whenever a raycast target is hit, handler or not,
//    interactable or not. So a greyed-out button still covers what lies behind it
//    (it is on top: the hangar behind an unaffordable upgrade does not swipe), and
//    so does a panel's background image.
//  - Moves and the release go to the handler of the press only; each carries
//    overTarget, worked out by hit testing again. Drags go to the nearest
//    IUiDragHandler above the target (see IUiDragHandler).
//  - Presses on nothing of the UI are left to the game (false).
// Handlers are held weakly: one destroyed or disabled in mid-gesture simply gets no
// more events. A handler may disable canvases, destroy its own object or make new
// UI from inside its calls (click handlers do); the UiSystem never keeps a pointer
// into its lists across a call.
//
// The pointer entry points take logical view pixels (origin top-left, y down), the
// Input service's coordinates. Tests and tools call them directly. Main thread
// only.

#include "engine/math/Vector.h"
#include "engine/object/Weak.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/NineSlice.h"
#include "engine/ui/UiDragHandler.h"
#include "engine/ui/UiPointerHandler.h"
#include "engine/ui/UiRect.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Canvas;
class Component;
class Engine;
class GameObject;
class Graphics;
class UiElement;
class UiInputBridge;
class Button;

/// What lies under a point of the screen.
struct UiHit {
  /// The topmost live raycast target there, its object and its root canvas.
  UiElement* element = nullptr;
  GameObject* object = nullptr;
  Canvas* canvas = nullptr;
  /// The pointer handler a press there goes to (null for a bare panel).
  Component* pointerHandler = nullptr;
  /// The element's frame as laid out now.
  UiFrame frame;

  explicit operator bool() const { return element != nullptr; }
};

class UiSystem {
 public:
  /// The priority the UI asks the Input service for: above gameplay handlers, so a
  /// press on a button never also steers or swipes.
  static constexpr int kPointerPriority = 1000;

  /// Adds the overlay to the Graphics service (if there is one), registers with
  /// the Input service (if there is one) and picks up canvases already enabled.
  explicit UiSystem(Engine& engine);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  /// The logical view the canvases cover (Graphics' size, else 540 x 960).
  PixelSize ViewSize() const;

  // -- Canvases (called by the components) -------------------------------------------
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  /// Registered canvases, nested ones included.
  std::size_t CanvasCount() const { return canvases_.size(); }
  /// The shown root canvases in the order the next frame draws them.
  std::vector<Canvas*> DrawOrder() const;

  // -- Drawing ---------------------------------------------------------------------------
  /// Draws every shown canvas into backend (the overlay calls it; tools may too).
  /// Ends a frame of the nine-slice cache.
  void Draw(RenderBackend& backend);
  /// The composed pictures of the sliced images (see NineSlice).
  const NineSliceCache& NineSlices() const { return slices_; }

  // -- Pointers --------------------------------------------------------------------------
  /// What a press at position would land on (nothing: an empty hit).
  UiHit HitTest(Vector2 position) const;
  /// A finger went down. True when the UI takes the press (see the class comment);
  /// a press of a pointer that is already down first cancels the old one.
  bool PointerDown(int pointerId, Vector2 position);
  /// Moves and the release of a press the UI took; others are ignored.
  void PointerMove(int pointerId, Vector2 position);
  void PointerUp(int pointerId, Vector2 position);
  /// Drags of a press the UI took; others are ignored.
  void BeginDrag(const UiDragEvent& event);
  void Drag(const UiDragEvent& event);
  void EndDrag(const UiDragEvent& event);
  /// True while the UI holds the press of that pointer.
  bool HoldsPointer(int pointerId) const;
  /// Ends that pointer's press without a release: OnEndDrag if it was dragging,
  /// OnPointerCancel to its handler (so it never clicks). Nothing if not held.
  void CancelPointer(int pointerId);
  /// CancelPointer for every held press (the game going to the background).
  void CancelAllPointers();

  // -- Focus (game controller and keyboard) -----------------------------------------------
  /// The button a controller's confirm button (or the Return key) presses. Set by
  /// the game (the launch button in the hangar, the claim button at a mission's
  /// end); held weakly, so a destroyed button simply leaves no focus. Pressing
  /// goes through Button::Click, so a button that is not interactable, disabled or
  /// hidden does nothing.
  void SetFocusedButton(Button* button);
  Button* FocusedButton() const;
  /// Presses the focused button; returns whether it clicked. The frame-start hook
  /// calls it when Input reports confirm or Return pressed this frame.
  bool PressFocused();

 private:
  struct CanvasEntry {
    Canvas* canvas;
    std::uint64_t sequence;
  };
  struct Press {
    int pointerId = 0;
    Vector2 pressPosition;
    Vector2 lastPosition;
    Weak<GameObject> target;        // the raycast target's object
    Weak<Component> pointerOwner;   // the handler as a component (liveness)
    IUiPointerHandler* pointerHandler = nullptr;
    Weak<Component> dragOwner;
    IUiDragHandler* dragHandler = nullptr;
    bool dragging = false;
  };

  /// The shown root canvases in draw order into roots (scratch: for the sort).
  void CollectRoots(std::vector<Canvas*>& roots, std::vector<Canvas*>& scratch) const;
  std::vector<Canvas*> SortedRoots() const;
  Press* FindPress(int pointerId);
  /// The handler a press at position would go to (null for none).
  Component* PointerHandlerAt(Vector2 position) const;
  void EndPress(Press press, bool cancelled, Vector2 position);

  Engine& engine_;
  Graphics* graphics_ = nullptr;
  int overlayId_ = 0;
  std::vector<CanvasEntry> canvases_;  // registration order
  std::vector<Canvas*> drawRoots_;     // the roots of the frame being drawn, reused
  std::vector<Canvas*> drawRootsScratch_;
  NineSliceCache slices_;              // the sliced images' composed pictures
  std::vector<Press> presses_;
  std::uint64_t nextSequence_ = 1;
  std::unique_ptr<UiInputBridge> input_;
  Weak<Button> focused_;
  int frameHook_ = 0;
};

}  // namespace engine
