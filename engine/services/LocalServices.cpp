/*
 * Answers the game's analytics, sign-in, cloud and social calls on the device itself, with
 * outcomes fixed when each client is built. A call prepares its answer or queues its data on the
 * calling thread, then posts a job to the client's own ServiceWorker, which invokes the completion
 * later. Two clients also keep files in the data directory: analytics appends to an open stream as
 * events arrive, while the database batches writes and replaces its file whole. State crossing
 * between the caller and the worker is captured by value, atomic, or guarded by a mutex.
 * Destructors end the worker before any member its jobs use goes away.
 */
#include "engine/services/LocalServices.h"

#include "engine/file/PrivateFile.h"
#include "engine/json/JsonLimits.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/prefs/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <system_error>
#include <thread>
#include <utility>

namespace engine {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// -- ServiceWorker ---------------------------------------------------------------------------

/// One stand-in's thread: runs each posted job once its delay has passed, in
/// the order they fall due (the order posted, for equal delays). Owned by the
/// stand-in; the destructor drops the jobs not yet started, waits for the one
/// running and joins. Post from any thread but the worker's own destruction
/// must not come from a job.
class ServiceWorker {
 public:
  using Clock = std::chrono::steady_clock;

  explicit ServiceWorker(std::chrono::milliseconds delay) : delay_(delay), thread_([this] { Run(); }) {}

  // The worker sees stopping_ at its next loop test, so a thread sleeping towards a due time ends
  // at once instead of waiting out the delay.
  ~ServiceWorker() {
    // Declared outside the locked block so the jobs' captures are destroyed without mutex_ held; a
    // capture whose destructor posts would otherwise deadlock on it.
    std::deque<Job> dropped;
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
      dropped.swap(jobs_);
    }
    wake_.notify_all();
    thread_.join();
    // dropped goes here, on the caller's thread, after the worker has ended.
  }

  ServiceWorker(const ServiceWorker&) = delete;
  ServiceWorker& operator=(const ServiceWorker&) = delete;

  /// Runs job on the worker after the worker's delay.
  void Post(std::function<void()> job) { Post(std::move(job), delay_); }

  // The due time is fixed here, before the lock is taken, so waiting for the mutex doesn't
  // lengthen the delay. Once stopping_ is set the job is discarded without being run.
  void Post(std::function<void()> job, std::chrono::milliseconds delay) {
    const Clock::time_point due = Clock::now() + delay;
    {
      const std::lock_guard lock(mutex_);
      if (stopping_) return;
      // After every job due at the same time or earlier: equal delays keep their order.
      const auto at = std::upper_bound(jobs_.begin(), jobs_.end(), due,
                                       [](Clock::time_point time, const Job& queued) { return time < queued.due; });
      // Keeps jobs_ sorted by due time, which Run relies on when it looks at the front alone. With
      // jobs due at 10, 20, 20 and 30, a new one due at 20 goes in before the 30, behind both
      // others.
      jobs_.insert(at, Job{due, std::move(job)});
    }
    // Needed even when the worker is already in a timed wait: the new job may be due before the
    // one it is waiting for.
    wake_.notify_all();
  }

 private:
  struct Job {
    Clock::time_point due;
    std::function<void()> run;
  };

  // Holds the mutex except while waiting or running a job. Both waits go back to the loop test
  // rather than assuming why they ended, so a spurious wake-up, a stop or a newly posted earlier
  // job is handled the same way.
  void Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
      if (jobs_.empty()) {
        wake_.wait(lock);
        continue;
      }
      // Copied, not referenced: the wait below releases the mutex, and a Post meanwhile may move
      // the deque's elements.
      const Clock::time_point due = jobs_.front().due;
      if (Clock::now() < due) {
        wake_.wait_until(lock, due);
        continue;
      }
      // Moved out and popped while still locked, since another thread may insert into jobs_ as
      // soon as the lock is released.
      std::function<void()> job = std::move(jobs_.front().run);
      jobs_.pop_front();
      // A job runs unlocked so it can itself Post, which takes this non-recursive mutex, and so a
      // slow job doesn't hold up callers that are posting.
      lock.unlock();
      job();
      job = nullptr;  // its captures go before the lock is taken again
      lock.lock();
    }
  }

  const std::chrono::milliseconds delay_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once the rest is ready
};

namespace {

std::string OsMessage(int code) { return std::generic_category().message(code); }

// Compact form without line breaks: a newline inside a string is escaped, so one event stays on
// one line of the analytics file. Invalid UTF-8 is replaced rather than making dump throw.
std::string Dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

/// Opens path for appending, creating it if needed, with mode exactly 0600
/// whatever the umask or the mode an old file had (as OpenPrivateFile does for
/// a fresh file); a symbolic link at path is refused.
PrivateFile OpenPrivateFileToAppend(const fs::path& path, std::string& error) {
  // The mode passed here counts only when the file is created, and the umask can still narrow it;
  // hence the fchmod below.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
  if (fd < 0) {
    error = fmt::format("cannot open '{0}': {1}", path.string(), OsMessage(errno));
    return nullptr;
  }
  // Works on the open descriptor, so it changes the very file that was opened, even if the path
  // has been renamed since.
  if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
    error = fmt::format("cannot set the mode of '{0}': {1}", path.string(), OsMessage(errno));
    ::close(fd);
    return nullptr;
  }
  // On success the stream owns fd and closes it; on failure fd is still ours, so the branch below
  // closes it, after errno has been turned into text.
  std::FILE* stream = ::fdopen(fd, "ab");
  if (stream == nullptr) {
    error = fmt::format("cannot open '{0}': {1}", path.string(), OsMessage(errno));
    ::close(fd);
    return nullptr;
  }
  return PrivateFile(stream);
}

/// Replaces file with text crash-safely, as the preference store writes its
/// file (engine/prefs/DurableFile.h, through FileOps).
bool ReplaceFileDurably(const fs::path& file, std::string_view text, std::string& error) {
  return durable_file::Replace(file, text, error);
}

/// The store kept at file: its object, or an empty one when there is none yet
/// or it cannot be read (logged). An unreadable file is set aside as
/// `<file>.corrupt-<time>`, as an unreadable preference store is; when it cannot
/// be, `keep` is set and the file is never replaced.
Json LoadStore(const fs::path& file, bool& keep) {
  constexpr std::uintmax_t kMostBytes = 1 << 20;
  std::error_code error;
  if (!fs::exists(file, error)) return Json::object();
  std::string fault;
  std::string text;
  // Checked before reading, so an oversized file is never loaded into memory. Exactly 1048576
  // bytes is still accepted.
  const std::uintmax_t size = fs::file_size(file, error);
  if (error) {
    fault = error.message();
  } else if (size > kMostBytes) {
    fault = fmt::format("{0} bytes, more than {1}", size, kMostBytes);
  } else {
    std::ifstream in(file, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) fault = "cannot be read";
  }
  // Parsing is tried only when the read succeeded; a size, read or parse fault then shares the one
  // set-aside path below.
  if (fault.empty()) {
    JsonResult<Json> store = LocalRealtimeDatabaseClient::ParseStore(text);
    if (store) return std::move(store).Value();
    fault = store.Error();
  }
  std::string asideError;
  const std::optional<durable_file::Aside> aside = durable_file::SetAside(file, asideError);
  // A linked aside leaves the original name in place, so that name has to be removed as well. If
  // the removal fails, control falls through to the keep case, as when nothing could be set aside.
  if (aside && aside->linked && durable_file::RemoveIfPresent(file) == durable_file::Removal::Failed) {
    asideError = fmt::format("cannot remove it after linking it to '{0}'", aside->target.string());
  } else if (aside) {
    log::Error("The local cloud database '{0}' is unreadable ({1}); moved it aside to '{2}', it starts empty",
               file.string(), fault, aside->target.string());
    return Json::object();
  }
  keep = true;
  log::Error(
      "The local cloud database '{0}' is unreadable ({1}) and could not be moved aside ({2}); it starts empty and "
      "the file is left in place and will not be overwritten",
      file.string(), fault, asideError);
  return Json::object();
}

/// A code that looks like a server's: "local-" and 16 hex digits, fresh per client.
std::string MakeServerCode() {
  std::random_device device;
  // The first draw fills the upper 32 bits and the second the lower 32. The widening must precede
  // the shift, as shifting a 32-bit value by 32 is undefined. Zero padding keeps the length fixed:
  // 0x1f gives "local-000000000000001f".
  const std::uint64_t value = (std::uint64_t{device()} << 32) ^ device();
  return fmt::format("local-{0:016x}", value);
}

}  // namespace

// -- LocalAnalyticsClient ---------------------------------------------------------------------

LocalAnalyticsClient::LocalAnalyticsClient(fs::path dataDir, DependencyStatus dependencies,
                                           std::chrono::milliseconds answerDelay)
    : file_(std::move(dataDir) / kFileName),
      dependencies_(dependencies),
      worker_(std::make_unique<ServiceWorker>(answerDelay)) {}

// Defined here rather than in the header because deleting the worker needs the complete
// ServiceWorker type, which the header only declares.
LocalAnalyticsClient::~LocalAnalyticsClient() { worker_.reset(); }

void LocalAnalyticsClient::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  // Captures the status and not the client, so the job reads none of its members.
  worker_->Post([done = std::move(done), status = dependencies_] {
    if (done) done(status);
  });
}

std::string LocalAnalyticsClient::DefaultApplication() { return "AnalyticsApp{name: default, options: set}"; }

void LocalAnalyticsClient::LogEvent(std::string_view name) { Append(name, Json::object()); }

// The value is stored as a JSON string even when it holds digits: amount 250 is written as "250".
void LocalAnalyticsClient::LogEvent(std::string_view name, std::string_view parameter, std::string_view value) {
  Json params = Json::object();
  params[std::string(parameter)] = std::string(value);
  Append(name, params);
}

// Traces first, so the trace doesn't depend on the state of the file. An open failure and a write
// failure both end at the bottom, where givenUp_ stops later events from trying again.
void LocalAnalyticsClient::Append(std::string_view name, const Json& params) {
  trace::Analytics(name, Dump(params));
  if (givenUp_) return;
  std::string error;
  if (!out_) {
    out_ = OpenPrivateFileToAppend(file_, error);
  }
  if (out_) {
    // An ordered object, so "name" comes before "params" in the written line.
    Json line;
    line["name"] = std::string(name);
    line["params"] = params;
    const std::string text = Dump(line) + "\n";
    std::fwrite(text.data(), 1, text.size(), out_.get());
    // This is where a failed fwrite shows up too: the stream's error flag stays set, so ferror
    // reports it even if the flush itself returns 0.
    if (std::fflush(out_.get()) == 0 && std::ferror(out_.get()) == 0) return;
    error = fmt::format("cannot write '{0}': {1}", file_.string(), OsMessage(errno));
    out_.reset();
  }
  givenUp_ = true;
  log::Error("The local analytics keeps no more events in a file: {0}", error);
}

// -- LocalGameServicesClient ----------------------------------------------------------------

LocalGameServicesClient::LocalGameServicesClient(ServicesConfig::SignIn config, std::chrono::milliseconds answerDelay)
    : config_(std::move(config)), code_(MakeServerCode()), worker_(std::make_unique<ServiceWorker>(answerDelay)) {}

LocalGameServicesClient::~LocalGameServicesClient() { worker_.reset(); }

// Must come before any other thread calls ServerAuthCode, which reads gameConfig_ without a lock.
void LocalGameServicesClient::Initialize(const GameServicesConfig& config) {
  gameConfig_ = config;
  initialized_ = true;
}

void LocalGameServicesClient::Authenticate(std::function<void(bool success, std::string reason)> done) {
  const bool succeeds = config_.succeeds;
  worker_->Post([this, done = std::move(done), succeeds, reason = succeeds ? std::string() : config_.reason] {
    // Set before done runs, so a completion that asks for ServerAuthCode at once already sees the
    // sign-in.
    signedIn_ = succeeds;
    if (done) done(succeeds, reason);
  });
}

// Needs all three: a completed successful sign-in, a configuration that supplies codes, and a game
// that requested one. signedIn_ is atomic because the worker sets it.
std::string LocalGameServicesClient::ServerAuthCode() const {
  const bool delivered = signedIn_.load() && config_.serverAuthCode && gameConfig_.requestServerAuthCode;
  return delivered ? code_ : std::string();
}

// -- LocalCloudAuthClient ---------------------------------------------------------------------

LocalCloudAuthClient::LocalCloudAuthClient(SignInResult::Outcome outcome, std::chrono::milliseconds answerDelay)
    : outcome_(outcome), worker_(std::make_unique<ServiceWorker>(answerDelay)) {}

LocalCloudAuthClient::~LocalCloudAuthClient() { worker_.reset(); }

std::string LocalCloudAuthClient::DefaultInstance() const {
  return databaseUrl_.empty() ? "CloudAuth{app: default, databaseUrl: not set}"
                              : "CloudAuth{app: default, databaseUrl: set}";
}

// The result is settled on the calling thread and the credential is not captured, so the queued
// job holds no code. The missing-code test comes first: a client set to Cancelled still answers
// Failed when the code is empty.
void LocalCloudAuthClient::SignInWithCredential(Credential credential, std::function<void(SignInResult)> done) {
  SignInResult result;
  if (credential.Code().empty()) {
    result = {SignInResult::Outcome::Failed, kNoCodeError, "", ""};
  } else if (outcome_ == SignInResult::Outcome::Done) {
    result = {SignInResult::Outcome::Done, "", "Local Player", "local-user-1"};
  } else if (outcome_ == SignInResult::Outcome::Cancelled) {
    result = {SignInResult::Outcome::Cancelled, "", "", ""};
  } else {
    result = {SignInResult::Outcome::Failed, kRefusedError, "", ""};
  }
  worker_->Post([done = std::move(done), result = std::move(result)] {
    if (done) done(result);
  });
}

// -- LocalRealtimeDatabaseClient -------------------------------------------------------------

LocalRealtimeDatabaseClient::LocalRealtimeDatabaseClient(fs::path dataDir, bool writeFails,
                                                         std::chrono::milliseconds answerDelay)
    : file_(std::move(dataDir) / kFileName),
      writeFails_(writeFails),
      store_(LoadStore(file_, keepUnreadable_)),
      worker_(std::make_unique<ServiceWorker>(answerDelay)) {}

LocalRealtimeDatabaseClient::~LocalRealtimeDatabaseClient() {
  // Must precede WritePending, which uses store_ without a lock and relies on one thread at a time
  // running it.
  worker_.reset();  // stopped and joined: nothing else touches the store now
  WritePending();
}

JsonResult<nlohmann::ordered_json> LocalRealtimeDatabaseClient::ParseStore(std::string_view text) {
  // Looks at the raw text before the parser builds anything from it.
  if (FindJsonNestingBeyond(text)) return JsonResult<Json>::Failure(JsonNestingFault());
  // With exceptions off, bad syntax (empty text included) yields a discarded value, which is not
  // an object; the one test below therefore rejects it along with arrays and plain numbers.
  Json store = Json::parse(text, nullptr, false);
  if (!store.is_object()) return JsonResult<Json>::Failure("not a JSON object");
  return JsonResult<Json>::Success(std::move(store));
}

// Reports the first fault found, counting components from 1: for {"users", ""} the message names
// component 2.
std::string LocalRealtimeDatabaseClient::PathFault(const std::vector<std::string>& path) {
  if (path.empty()) return "the path is empty";
  if (path.size() > kMaxDepth) return fmt::format("the path has {0} components, more than {1}", path.size(), kMaxDepth);
  for (std::size_t i = 0; i < path.size(); ++i) {
    const std::string& name = path[i];
    const auto fault = [&](std::string_view why) {
      return fmt::format("component {0} ('{1}') {2}", i + 1, TextExcerpt(name), why);
    };
    if (name.empty()) return fault("is empty");
    if (name.size() > kMaxComponentLength) return fault(fmt::format("is longer than {0} characters", kMaxComponentLength));
    if (name == "." || name == "..") return fault("is not a name");
    if (name.find('/') != std::string::npos) return fault("holds a '/'");
    // The range holds whether char is signed or not: bytes from 0x80 up are either negative or
    // above the limit.
    const bool printable = std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
    if (!printable) return fault("holds a character that is not printable ASCII");
  }
  return {};
}

void LocalRealtimeDatabaseClient::SetValue(const std::vector<std::string>& path, int value,
                                           std::function<void(bool ok)> done) {
  if (const std::string fault = PathFault(path); !fault.empty()) {
    log::Error("The local cloud database refused a write: {0}", fault);
    // Refusals go through the worker as well, so the caller's done never runs inside SetValue and
    // keeps its place among earlier answers.
    worker_->Post([done = std::move(done)] {
      if (done) done(false);
    });
    return;
  }
  if (writeFails_) {
    worker_->Post([done = std::move(done)] {
      if (done) done(false);
    });
    return;
  }
  {
    const std::lock_guard lock(pendingMutex_);
    // Queued before the job is posted; the other way round, a short delay could let the job run
    // before its value is in the list.
    pending_.push_back({path, value});
  }
  worker_->Post([this, done = std::move(done)] {
    const bool ok = WritePending();
    if (done) done(ok);
  });
}

// Applies the batch to a copy in the order asked, so the last write to a path wins, and values set
// within one delay can share a single file replacement.
bool LocalRealtimeDatabaseClient::WritePending() {
  std::vector<PendingWrite> writes;
  {
    const std::lock_guard lock(pendingMutex_);
    // Swapped out so the mutex is not held during the slow file work and SetValue can go on
    // queuing.
    writes.swap(pending_);
  }
  if (writes.empty()) return true;  // an earlier job wrote this one's value with its own
  Json next = store_;
  for (const PendingWrite& write : writes) {
    Json* node = &next;
    // Stops before the last component, which names the value itself. PathFault has ruled out an
    // empty path, so back() below is valid.
    for (std::size_t i = 0; i + 1 < write.path.size(); ++i) {
      // A missing key is created as null, which the next line turns into an object. With
      // {"users":7}, writing 3 at users/testData gives {"users":{"testData":3}}; the 7 is lost.
      Json& child = (*node)[write.path[i]];
      if (!child.is_object()) child = Json::object();  // a value in the way becomes a branch
      node = &child;
    }
    (*node)[write.path.back()] = write.value;
  }
  std::string error;
  if (keepUnreadable_) {
    log::Error("The local cloud database cannot be written: the unreadable '{0}' is kept in its place",
               file_.string());
    return false;
  }
  if (!ReplaceFileDurably(file_, Dump(next), error)) {
    log::Error("The local cloud database cannot be written: {0}", error);
    return false;
  }
  // Adopted only after the replacement succeeded, so a failed write leaves store_ as it was.
  store_ = std::move(next);
  return true;
}

// -- LocalSocialClient --------------------------------------------------------------------------

LocalSocialClient::LocalSocialClient(bool initFails, bool alreadyInitialized, std::chrono::milliseconds answerDelay)
    : initFails_(initFails), initialized_(alreadyInitialized), worker_(std::make_unique<ServiceWorker>(answerDelay)) {}

LocalSocialClient::~LocalSocialClient() { worker_.reset(); }

void LocalSocialClient::Initialize(std::function<void()> initDone, std::function<void(bool isGameShown)> hideGame) {
  hideGame_ = std::move(hideGame);
  worker_->Post([this, initDone = std::move(initDone)] {
    // Set before initDone, so IsInitialized already gives the outcome inside that callback. A
    // failed start calls initDone too; the caller has to ask.
    initialized_ = !initFails_;
    if (initDone) initDone();
  });
}

void LocalSocialClient::SimulateOverlay(bool shown) {
  if (!hideGame_) return;
  // Copies the callback, so a later Initialize can replace hideGame_ without touching this job.
  // initialized_ is read when the job runs: an overlay requested straight after Initialize queues
  // behind it and sees its outcome.
  worker_->Post([this, hideGame = hideGame_, shown] {
    if (initialized_) hideGame(shown);
  });
}

}  // namespace engine
