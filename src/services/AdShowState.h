#pragma once
// AdShowState: the outcome of one rewarded video request, written by the advert
// client's notifications (any thread) and read by the rewarded advert manager's
// result routine (main thread). A new one is made for every request, so an
// outcome is never applied to a later request.
//
// The result is a std::atomic: a notification only stores into it (StoreIf, one
// compare-and-swap, so "Skipped unless already Finished" cannot lose a
// completion that lands at the same moment), and the main thread reads it every
// frame. The error text is under a small mutex: it is written rarely (the time
// limit of an advert that never opens) and read once, when the outcome is handled.

#include "src/services/AdShowResult.h"

#include <atomic>
#include <initializer_list>
#include <mutex>
#include <string>

namespace Corvane::Monetization {

class AdShowState {
 public:
  using Result = Monetization::AdShowResult;

  /// The latest outcome; Loading at creation. Any thread.
  Result AdShowResult() const { return result_.load(std::memory_order_acquire); }
  void SetAdShowResult(Result result) { result_.store(result, std::memory_order_release); }
  /// Stores to when the current result is one of from; otherwise leaves it. Returns
  /// whether it stored. Atomic with respect to every other writer. Any thread.
  bool StoreIf(Result to, std::initializer_list<Result> from);

  /// Error text for the log; empty at creation. Any thread.
  std::string ErrorMessage() const;
  void SetErrorMessage(std::string message);

  /// The outcome is final (Finished, Skipped or Error).
  bool HasFinished() const { return IsFinal(AdShowResult()); }

 private:
  std::atomic<Result> result_{Result::Loading};
  mutable std::mutex errorMutex_;
  std::string errorMessage_;
};

inline bool AdShowState::StoreIf(Result to, std::initializer_list<Result> from) {
  Result current = result_.load(std::memory_order_acquire);
  for (;;) {
    bool allowed = false;
    for (Result candidate : from) allowed = allowed || candidate == current;
    if (!allowed) return false;
    if (result_.compare_exchange_weak(current, to, std::memory_order_acq_rel, std::memory_order_acquire)) return true;
  }
}

inline std::string AdShowState::ErrorMessage() const {
  std::lock_guard lock(errorMutex_);
  return errorMessage_;
}

inline void AdShowState::SetErrorMessage(std::string message) {
  std::lock_guard lock(errorMutex_);
  errorMessage_ = std::move(message);
}

}  // namespace Corvane::Monetization
