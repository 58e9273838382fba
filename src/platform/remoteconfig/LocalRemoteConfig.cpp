/*
 * Serves remote configuration from local files, with a delay, caching and throttling. Values pass
 * through the shared State: a fetch fills fetched, ActivateAsync moves that into active, and
 * GetValue looks in active before defaults, so fetched values stay out of sight until activated.
 * The async methods schedule a job and return its task at once. The mutex guards the value maps,
 * the record and the script settings; paths, clock and timings are set during construction and
 * only read afterwards.
 */
#include "platform/remoteconfig/LocalRemoteConfig.h"

#include <mutex>

#include "engine/log/Log.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/settings/ConfigError.h"
#include "platform/settings/JsonFields.h"
#include "platform/settings/JsonFile.h"

namespace inkway {

namespace {

using Clock = std::chrono::system_clock;

// The values object of a remote-values file: flat, each a text, number or true/false.
nlohmann::json ValuesOf(const nlohmann::json& root, const std::filesystem::path& file) {
  const JsonFields fields(root, file);
  if (!root.is_object()) fields.Fail("/", "must be an object");
  // A file without values is valid and simply contributes none.
  if (!root.contains("values")) return nlohmann::json::object();
  const auto& values = fields.Object("/values");
  for (const auto& [key, value] : values.items()) {
    // Null is not an accepted type; merge_patch in ReadValues would take it as an order to delete
    // the key.
    if (!value.is_string() && !value.is_number() && !value.is_boolean()) {
      fields.Fail("/values/" + key, "must be a text, a number or true/false");
    }
  }
  return values;
}

nlohmann::json DefaultToJson(const RemoteDefault& value) {
  return std::visit([](const auto& v) { return nlohmann::json(v); }, value);
}

}  // namespace

// The client owns this through a shared_ptr and scheduled jobs hold only weak ones. A job that
// runs after the client is gone returns early; one that is already running keeps the state alive
// until it ends.
struct LocalRemoteConfig::State {
  ServiceScheduler& scheduler;
  std::filesystem::path assetFile;
  std::filesystem::path userFile;
  UtcClock clock;
  double fetchDelay = 0.4;
  Clock::duration throttle = std::chrono::seconds(60);

  mutable std::mutex mutex;
  std::map<std::string, nlohmann::json> defaults;
  std::map<std::string, nlohmann::json> active;
  // Empty when no fetched values are waiting for activation.
  std::optional<std::map<std::string, nlohmann::json>> fetched;
  ConfigInfo info;
  // When the last unscripted fetch that was neither cached nor throttled was requested.
  std::optional<Clock::time_point> lastAttempt;
  std::optional<std::pair<TaskStatus, ConfigInfo>> scripted;
  std::optional<nlohmann::json> scriptedValues;

  State(ServiceScheduler& s, std::filesystem::path asset, std::filesystem::path user, UtcClock c)
      : scheduler(s), assetFile(std::move(asset)), userFile(std::move(user)), clock(std::move(c)) {}

  // The values the service would send now. Throws ConfigError.
  nlohmann::json ReadValues() const {
    auto values = ValuesOf(JsonFile::Read(assetFile), assetFile);
    // The user's values win: {"a":1,"b":2} patched with {"b":3} gives {"a":1,"b":3}.
    if (auto user = JsonFile::ReadIfExists(userFile)) values.merge_patch(ValuesOf(*user, userFile));
    return values;
  }

  void Store(const nlohmann::json& values, Clock::time_point now) {
    // Copied before locking, so the mutex is held only for the move. The new map replaces the old
    // one whole, so keys absent from this fetch do not linger.
    std::map<std::string, nlohmann::json> copy;
    for (const auto& [key, value] : values.items()) copy[key] = value;
    std::lock_guard lock(mutex);
    fetched = std::move(copy);
    info.lastFetchStatus = LastFetchStatus::Success;
    info.lastFetchFailureReason = FetchFailureReason::Invalid;
    // This is when the fetch was requested, not when it finished, so the cache age includes the
    // delay.
    info.fetchTime = now;
  }

  // The record and the task's outcome are set independently: a task can complete normally while
  // Info reports a failure.
  void RunScripted(TaskCompletionSource<void>& done, TaskStatus task, ConfigInfo status,
                   Clock::time_point now) {
    if (status.lastFetchStatus == LastFetchStatus::Success) {
      nlohmann::json values;
      {
        std::lock_guard lock(mutex);
        if (scriptedValues) values = *scriptedValues;
      }
      // Null means no values were scripted, as SetScriptedValues stores only objects.
      if (values.is_null()) {
        try {
          values = ReadValues();
        } catch (const ConfigError& e) {
          Log::Error(e.what());
          // Unreadable files give an empty set here, so the scripted success still holds.
          values = nlohmann::json::object();
        }
      }
      Store(values, now);
    } else {
      std::lock_guard lock(mutex);
      // Keeps the time of the last successful fetch, which the scripted record would otherwise
      // overwrite.
      status.fetchTime = info.fetchTime;
      if (status.lastFetchFailureReason == FetchFailureReason::Throttled) {
        status.throttledEndTime = now + throttle;
      }
      info = status;
    }
    switch (task) {
      case TaskStatus::Faulted:
        done.TrySetError("The remote-configuration fetch failed.");
        break;
      case TaskStatus::Cancelled:
        done.TrySetCancelled();
        break;
      default:
        done.TrySetResult();
        break;
    }
  }
};

LocalRemoteConfig::LocalRemoteConfig(ServiceScheduler& scheduler,
                                     const std::filesystem::path& assetFile,
                                     const std::filesystem::path& dataDir, UtcClock utcNow)
    : state(std::make_shared<State>(scheduler, assetFile, dataDir / "remote_config.json",
                                    std::move(utcNow))) {
  const auto root = JsonFile::Read(assetFile);
  const JsonFields fields(root, assetFile);
  state->fetchDelay = fields.Number("/fetchDelay", 0.4, 0.0, 600.0);
  state->throttle = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(fields.Number("/throttleSeconds", 60.0, 0.0, 86400.0)));
  // The result is dropped; the call is there to check the shipped values at construction instead
  // of at the first fetch.
  ValuesOf(root, assetFile);
}

Task<void> LocalRemoteConfig::SetDefaultsAsync(const Defaults& defaults) {
  TaskCompletionSource<void> done(state->scheduler.Pool());
  std::vector<std::pair<std::string, nlohmann::json>> values;
  // Converted before scheduling, so the job owns its values and does not depend on the caller's
  // list.
  for (const auto& [key, value] : defaults) values.emplace_back(key, DefaultToJson(value));
  state->scheduler.Schedule(0.0, [weak = std::weak_ptr<State>(state), values, done]() mutable {
    const auto s = weak.lock();
    if (!s) return;
    {
      std::lock_guard lock(s->mutex);
      // Merges by key: defaults from earlier calls stay unless named again.
      for (auto& [key, value] : values) s->defaults[key] = std::move(value);
    }
    done.TrySetResult();
  });
  return done.GetTask();
}

Task<void> LocalRemoteConfig::FetchAsync(std::chrono::milliseconds cacheExpiration) {
  TaskCompletionSource<void> done(state->scheduler.Pool());
  const auto now = state->clock();
  bool throttled = false;
  bool cached = false;
  std::optional<std::pair<TaskStatus, ConfigInfo>> scripted;
  {
    // Whether this fetch is scripted, cached or throttled is settled now, not after the delay, so
    // a second quick call already sees the attempt recorded by the first.
    std::lock_guard lock(state->mutex);
    scripted = state->scripted;
    if (!scripted) {
      cached = cacheExpiration.count() > 0 && state->fetched &&
               state->info.lastFetchStatus == LastFetchStatus::Success &&
               now - state->info.fetchTime < cacheExpiration;
      // With a 60 second throttle and an attempt at 12:00:00, a call at 12:00:59 is refused and
      // one at 12:01:00 goes through.
      throttled = !cached && state->lastAttempt && now < *state->lastAttempt + state->throttle;
      // Refused calls leave lastAttempt alone, so retrying does not lengthen the wait.
      if (!cached && !throttled) state->lastAttempt = now;
      if (!cached) state->info.lastFetchStatus = LastFetchStatus::Pending;
    }
  }
  state->scheduler.Schedule(state->fetchDelay, [weak = std::weak_ptr<State>(state), done, now,
                                                throttled, cached, scripted]() mutable {
    const auto s = weak.lock();
    if (!s) return;
    if (scripted) {
      s->RunScripted(done, scripted->first, scripted->second, now);
      return;
    }
    if (cached) {
      done.TrySetResult();
      return;
    }
    if (throttled) {
      {
        std::lock_guard lock(s->mutex);
        s->info.lastFetchStatus = LastFetchStatus::Failure;
        s->info.lastFetchFailureReason = FetchFailureReason::Throttled;
        // lastAttempt has a value here: throttled requires one, and nothing clears it.
        s->info.throttledEndTime = *s->lastAttempt + s->throttle;
      }
      done.TrySetError("Fetch throttled: too soon after the last fetch.");
      return;
    }
    try {
      nlohmann::json values;
      {
        std::lock_guard lock(s->mutex);
        if (s->scriptedValues) values = *s->scriptedValues;
      }
      if (values.is_null()) values = s->ReadValues();
      // Stored before the task completes, so a continuation can activate these values straight
      // away.
      s->Store(values, now);
      done.TrySetResult();
    } catch (const ConfigError& e) {
      Log::Error(e.what());
      {
        std::lock_guard lock(s->mutex);
        s->info.lastFetchStatus = LastFetchStatus::Failure;
        s->info.lastFetchFailureReason = FetchFailureReason::Error;
      }
      done.TrySetError(e.what());
    }
  });
  return done.GetTask();
}

Task<bool> LocalRemoteConfig::ActivateAsync() {
  TaskCompletionSource<bool> done(state->scheduler.Pool());
  state->scheduler.Schedule(0.0, [weak = std::weak_ptr<State>(state), done]() mutable {
    const auto s = weak.lock();
    if (!s) return;
    bool changed = false;
    {
      std::lock_guard lock(s->mutex);
      if (s->fetched) {
        // Compared before the move empties the fetched map; activating values equal to the active
        // ones reports false.
        changed = *s->fetched != s->active;
        s->active = std::move(*s->fetched);
        // A moved-from optional still counts as set, so without the reset the next activation
        // would replace the active values with the moved-from map.
        s->fetched.reset();
      }
    }
    done.TrySetResult(changed);
  });
  return done.GetTask();
}

ConfigInfo LocalRemoteConfig::Info() const {
  std::lock_guard lock(state->mutex);
  return state->info;
}

ConfigValue LocalRemoteConfig::GetValue(const std::string& key) const {
  std::lock_guard lock(state->mutex);
  if (const auto it = state->active.find(key); it != state->active.end()) {
    return ConfigValue(it->second, ConfigValueSource::Remote);
  }
  if (const auto it = state->defaults.find(key); it != state->defaults.end()) {
    return ConfigValue(it->second, ConfigValueSource::Default);
  }
  return ConfigValue();
}

// FetchAsync copies this setting when called, so fetches already waiting out their delay are not
// affected.
void LocalRemoteConfig::SetScriptedFetch(TaskStatus task, const ConfigInfo& status) {
  std::lock_guard lock(state->mutex);
  state->scripted = std::make_pair(task, status);
}

void LocalRemoteConfig::SetScriptedValues(const nlohmann::json& values) {
  std::lock_guard lock(state->mutex);
  // Anything but an object becomes an empty one. Jobs read this when they run, so it also reaches
  // fetches already waiting.
  state->scriptedValues = values.is_object() ? values : nlohmann::json::object();
}

}  // namespace inkway
