#include "platform/analytics/JsonLinesWriter.h"

#include <system_error>

#include "engine/log/Log.h"

namespace inkway {

JsonLinesWriter::JsonLinesWriter(std::filesystem::path file, std::uintmax_t maxBytes)
    : path(std::move(file)), maxBytes(maxBytes) {}

bool JsonLinesWriter::Append(const nlohmann::json& record) {
  // Invalid UTF-8 in a string is replaced rather than throwing, so one odd name cannot stop
  // the whole record stream.
  const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::lock_guard lock(mutex);
  std::error_code ec;
  if (!out.is_open()) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    out.open(path, std::ios::out | std::ios::app | std::ios::binary);
    size = std::filesystem::file_size(path, ec);
    if (ec) size = 0;
  }
  if (out.is_open() && size > 0 && size + line.size() + 1 > maxBytes) {
    out.close();
    std::filesystem::rename(path, path.string() + ".1", ec);
    // Where the old records cannot be moved aside they are kept, and appended to.
    out.open(path, std::ios::out | (ec ? std::ios::app : std::ios::trunc) | std::ios::binary);
    if (!ec) size = 0;
  }
  if (out.is_open()) {
    out << line << '\n';
    out.flush();
    size += line.size() + 1;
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
