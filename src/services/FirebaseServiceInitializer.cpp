/*
 * Starts the analytics client in two steps: Start asks for a dependency check, and
 * OnDependenciesChecked finishes the job on the main thread once the answer arrives.
 */
#include "src/services/FirebaseServiceInitializer.h"

#include "engine/log/Log.h"
#include "src/services/OnlineClientAccess.h"

void FirebaseServiceInitializer::Start() {
  engine::AnalyticsClient* client =
      Corvane::Services::ClientOf(*this, &engine::OnlineServices::analytics, "the analytics start-up");
  if (client == nullptr) return;
  engine::log::Info("Initializing Firebase");
  client->CheckAndFixDependencies(
      Corvane::Services::OnMainThread(*this, &FirebaseServiceInitializer::OnDependenciesChecked));
}

void FirebaseServiceInitializer::OnDependenciesChecked(engine::DependencyStatus status) {
  if (status != engine::DependencyStatus::Available) {
    engine::log::Error("Could not resolve all Firebase dependencies: {0}", engine::DependencyStatusName(status));
    return;
  }
  // The client is looked up afresh because Start keeps no pointer to it. If the lookup fails now,
  // ClientOf logs its error and the success line is not written.
  engine::AnalyticsClient* client =
      Corvane::Services::ClientOf(*this, &engine::OnlineServices::analytics, "the analytics start-up");
  if (client == nullptr) return;
  // Only made here; its text form is not logged (it would say nothing the line does not).
  (void)client->DefaultApplication();
  engine::log::Info("Successfuly initialized Firebase!");
}
