/*
 * Draws a random integer on the first frame, writes it to the cloud database and logs only a
 * failed write.
 */
#include "src/services/FirebaseDatabaseManager.h"

#include "engine/log/Log.h"
#include "src/services/OnlineClientAccess.h"

void FirebaseDatabaseManager::Start() {
  engine::RealtimeDatabaseClient* database =
      Corvane::Services::ClientOf(*this, &engine::OnlineServices::database, "the cloud database write");
  if (database == nullptr) return;
  // Range leaves out its upper bound, so 14 + 1 = 15 is passed to keep 14 reachable.
  value_ = engine().random().Range(MinValue, MaxValue + 1);
  database->SetValue({"users", "testData"}, value_,
                     Corvane::Services::OnMainThread(*this, &FirebaseDatabaseManager::OnWritten));
}

void FirebaseDatabaseManager::OnWritten(bool ok) {
  if (!ok) engine::log::Error("The cloud database write failed");
}
