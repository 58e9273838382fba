#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/log/LogLevel.h"

namespace inkway {

// The diagnostic log. Until Init names a data folder it writes to stderr only,
// which is what tests get unless they ask for quiet.
class Log {
 public:
  // game.log is moved to game.1.log (and on, up to this many old files) once
  // it reaches the size, so a game left running for months keeps its folder small.
  static constexpr std::size_t kLogFileBytes = 1 << 20;
  static constexpr std::size_t kLogFilesKept = 3;

  using Listener = std::function<void(LogLevel, const std::string&)>;

  // Adds game.log in dataDir (appending, rotated by size). Returns false, and keeps logging to
  // stderr, when the file cannot be opened.
  static bool Init(const std::filesystem::path& dataDir);
  // Closes game.log; stderr and listeners stay.
  static void Shutdown();
  static void SetStderrEnabled(bool enabled);

  static void Info(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Listeners run on the thread that logs, one at a time. Once RemoveListener
  // returns, the listener is never called again.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);
};

}  // namespace inkway
