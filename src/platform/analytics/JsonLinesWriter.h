#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

namespace inkway {

// Appends one JSON object per line to a file, from any thread. Each line is flushed as it is
// written so a crash loses at most the line being written. Once the file reaches maxBytes it
// becomes FILE.1 (replacing the one before) and a new file is begun, so the records of a
// long life take at most twice that.
class JsonLinesWriter {
 public:
  static constexpr std::uintmax_t kDefaultMaxBytes = 4u << 20;
  explicit JsonLinesWriter(std::filesystem::path file, std::uintmax_t maxBytes = kDefaultMaxBytes);

  // False (and one error in the log per failure streak) when the line could not be written.
  bool Append(const nlohmann::json& record);
  const std::filesystem::path& Path() const { return path; }

 private:
  const std::filesystem::path path;
  std::mutex mutex;
  std::ofstream out;
  std::uintmax_t maxBytes;
  std::uintmax_t size = 0;
  bool failing = false;
};

}  // namespace inkway
