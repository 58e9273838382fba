#include "platform/analytics/JsonLinesWriter.h"

#include <system_error>

#include "engine/log/Log.h"

namespace inkway {

JsonLinesWriter::JsonLinesWriter(std::filesystem::path file) : path(std::move(file)) {}

bool JsonLinesWriter::Append(const nlohmann::json& record) {
  // Invalid UTF-8 in a string is replaced rather than throwing, so one odd name cannot stop
  // the whole record stream.
  const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::lock_guard lock(mutex);
  if (!out.is_open()) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    out.open(path, std::ios::out | std::ios::app | std::ios::binary);
  }
  if (out.is_open()) {
    out << line << '\n';
    out.flush();
  }
  if (!out.is_open() || !out) {
    if (!failing) Log::Error("Could not write to " + path.string());
    failing = true;
    out.close();
    out.clear();
    return false;
  }
  failing = false;
  return true;
}

}  // namespace inkway
