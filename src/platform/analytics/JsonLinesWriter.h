#pragma once

#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

namespace inkway {

// Appends one JSON object per line to a file, from any thread. Each line is flushed as it is
// written so a crash loses at most the line being written.
class JsonLinesWriter {
 public:
  explicit JsonLinesWriter(std::filesystem::path file);

  // False (and one error in the log per failure streak) when the line could not be written.
  bool Append(const nlohmann::json& record);
  const std::filesystem::path& Path() const { return path; }

 private:
  const std::filesystem::path path;
  std::mutex mutex;
  std::ofstream out;
  bool failing = false;
};

}  // namespace inkway
