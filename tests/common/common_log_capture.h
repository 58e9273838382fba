/*
 * Records log lines through a listener that lives as long as the object, guarding the list with a
 * mutex.
 */
#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"

namespace inkway::test {

// Collects every log line written while it lives.
class LogCapture {
 public:
  LogCapture() {
    id = Log::AddListener([this](LogLevel level, const std::string& text) {
      std::lock_guard lock(mutex);
      lines.emplace_back(level, text);
    });
  }
  // Unregisters before the members die, because the listener writes to them through this.
  ~LogCapture() { Log::RemoveListener(id); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::pair<LogLevel, std::string>> Lines() const {
    std::lock_guard lock(mutex);
    return lines;
  }
  // Takes no lock itself: Lines() locks the same non-recursive mutex and hands back a copy.
  std::vector<std::string> Errors() const {
    std::vector<std::string> errors;
    for (const auto& [level, text] : Lines()) {
      if (level == LogLevel::Error) errors.push_back(text);
    }
    return errors;
  }

 private:
  int id = 0;
  mutable std::mutex mutex;
  std::vector<std::pair<LogLevel, std::string>> lines;
};

}  // namespace inkway::test
