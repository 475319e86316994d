/*
 * Applies the constant once, from Start; nothing here sets it again.
 */
#include "src/flow/FrameRateSetter.h"

#include "engine/core/Engine.h"

void FrameRateSetter::Start() { engine().SetTargetFrameRate(TargetFrameRate); }
