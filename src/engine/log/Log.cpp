/*
 * Sends log lines to spdlog sinks and then to registered listeners, with one recursive mutex
 * guarding the shared state. Info and Error go through Write; Init, Shutdown and SetStderrEnabled
 * change which sinks are wanted and then have the logger's sink list rebuilt. The state is created
 * on first use, so logging needs no prior Init and still works after Shutdown.
 */
#include "engine/log/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace inkway {
namespace {

constexpr const char* kPattern = "[%Y-%m-%d %H:%M:%S.%e] [%l] %v";

struct LogState {
  // Recursive so that a listener may log; the nested line skips listeners.
  std::recursive_mutex mutex;
  std::shared_ptr<spdlog::sinks::stderr_sink_st> stderrSink =
      std::make_shared<spdlog::sinks::stderr_sink_st>();
  std::shared_ptr<spdlog::sinks::rotating_file_sink_st> fileSink;
  std::unique_ptr<spdlog::logger> logger;
  bool stderrEnabled = true;
  bool dispatching = false;
  std::map<int, Log::Listener> listeners;
  int nextListenerId = 1;

  LogState() {
    stderrSink->set_pattern(kPattern);
    logger = std::make_unique<spdlog::logger>("inkway");
    logger->set_level(spdlog::level::info);
    // game.log must hold the last line before a crash.
    logger->flush_on(spdlog::level::info);
    RebuildSinks();
  }

  // Callers hold the mutex, because spdlog does not guard a logger's sink vector against a
  // concurrent log call. The constructor needs no lock, as nobody else can reach the state yet.
  void RebuildSinks() {
    auto& sinks = logger->sinks();
    sinks.clear();
    if (stderrEnabled) sinks.push_back(stderrSink);
    if (fileSink) sinks.push_back(fileSink);
  }
};

// Never destroyed: code running from static destructors may still log.
LogState& State() {
  static LogState* state = new LogState();
  return *state;
}

}  // namespace

bool Log::Init(const std::filesystem::path& dataDir) {
  const auto file = dataDir / "game.log";
  std::shared_ptr<spdlog::sinks::rotating_file_sink_st> sink;
  try {
    // The sink is complete before the state is touched, so a failed open leaves the current sinks,
    // including an earlier game.log, as they were.
    sink = std::make_shared<spdlog::sinks::rotating_file_sink_st>(file.string(), Log::kLogFileBytes,
                                                                  Log::kLogFilesKept);
    sink->set_pattern(kPattern);
  } catch (const spdlog::spdlog_ex& e) {
    Error("Could not open the log file " + file.string() + ": " + e.what());
    return false;
  }
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.fileSink = std::move(sink);
  state.RebuildSinks();
  return true;
}

void Log::Shutdown() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.fileSink.reset();
  state.RebuildSinks();
}

void Log::SetStderrEnabled(bool enabled) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.stderrEnabled = enabled;
  state.RebuildSinks();
}

void Log::Info(std::string_view message) {
  Write(LogLevel::Info, message);
}

void Log::Error(std::string_view message) {
  Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  const auto spdLevel = level == LogLevel::Error ? spdlog::level::err : spdlog::level::info;
  // A string view is logged as plain text, so braces in a message are not taken for format fields.
  state.logger->log(spdLevel, spdlog::string_view_t(message.data(), message.size()));
  // Other threads wait at the mutex, so dispatching is true here only for a line logged by a
  // running listener.
  if (state.dispatching || state.listeners.empty()) return;
  state.dispatching = true;
  const std::string text(message);
  // The ids are copied first, so a listener added during the dispatch gets its first call with the
  // next message.
  std::vector<int> ids;
  for (const auto& entry : state.listeners) ids.push_back(entry.first);
  try {
    // Looked up one by one: a listener may remove itself or another one.
    for (int id : ids) {
      const auto it = state.listeners.find(id);
      if (it == state.listeners.end()) continue;
      // The copy keeps the callable alive while it runs, even if it removes itself from the map.
      const Listener listener = it->second;
      listener(level, text);
    }
  } catch (...) {
    // Left set, the flag would keep listeners from being called for later messages.
    state.dispatching = false;
    throw;
  }
  state.dispatching = false;
}

int Log::AddListener(Listener listener) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  const int id = state.nextListenerId++;
  state.listeners.emplace(id, std::move(listener));
  return id;
}

void Log::RemoveListener(int id) {
  auto& state = State();
  // The lock waits for a dispatch running on another thread; from inside a listener it is
  // re-entered at once.
  std::lock_guard lock(state.mutex);
  state.listeners.erase(id);
}

}  // namespace inkway
