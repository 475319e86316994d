#pragma once
// "WidgetGallery": a review scene for the interface and presentation facilities:
// buttons enabled and disabled, labels with colour markup, a filled heat bar, the
// floating joystick with its value, one button per generated sound, a sound
// switch, and two virtual cameras with an eased blend between them.

#include "engine/core/Engine.h"

namespace Corvane::Content {

void RegisterWidgetGallery(engine::Engine& engine);

}  // namespace Corvane::Content
