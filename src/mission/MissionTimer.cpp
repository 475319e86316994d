/*
 * Advances a shared clock asset by the frame time while enabled; the timer holds no time itself,
 * so a missing asset leaves nothing to count.
 */
#include "src/mission/MissionTimer.h"

#include "engine/time/Time.h"
#include "src/core/FloatVariable.h"
#include "src/core/MissingReference.h"

using Corvane::ReferencePresent;

void MissionTimer::ResetAndStart() {
  if (ReferencePresent(*this, missionTime, "missionTime", "the mission time")) missionTime->SetValue(StartTime);
  SetEnabled(true);
}

void MissionTimer::Stop() {
  SetEnabled(false);
}

void MissionTimer::Update() {
  if (!ReferencePresent(*this, missionTime, "missionTime", "the mission time")) return;
  missionTime->SetValue(missionTime->Value() + time().deltaTime);
}
