#include "platform/settings/JsonFile.h"

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/JsonNesting.h"
#include "platform/settings/ConfigError.h"

namespace inkway {

namespace {

// nlohmann reports the byte at which parsing stopped; players and editors think in lines.
std::string Place(const std::string& text, std::size_t byte) {
  std::size_t line = 1;
  std::size_t column = 1;
  const std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The library's message without its "[json.exception...] parse error at ...: " prefix.
std::string Detail(const std::string& what) {
  const auto colon = what.find(": ");
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

nlohmann::json JsonFile::Parse(const std::string& text, const std::filesystem::path& file) {
  if (const auto at = JsonTooDeepAt(text)) {
    throw ConfigError(file.string() + ": invalid JSON at " + Place(text, *at + 1) +
                      ": nested more than " + std::to_string(kMaxJsonNesting) + " deep");
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw ConfigError(file.string() + ": invalid JSON at " + Place(text, e.byte) + ": " +
                      Detail(e.what()));
  } catch (const nlohmann::json::out_of_range& e) {
    // A number too large for a double ("1e400") is a broken file too, not a crash.
    const std::string what = e.what();
    const auto bracket = what.find("] ");
    throw ConfigError(file.string() + ": invalid JSON: " +
                      (bracket == std::string::npos ? what : what.substr(bracket + 2)));
  }
}

nlohmann::json JsonFile::Read(const std::filesystem::path& file) {
  std::error_code ec;
  // A folder opens as a stream on Linux and then reads as nothing at all.
  if (std::filesystem::is_directory(file, ec))
    throw ConfigError(file.string() + ": is a folder, not a file");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ConfigError(file.string() + ": cannot be opened");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw ConfigError(file.string() + ": cannot be read");
  return Parse(text.str(), file);
}

std::optional<nlohmann::json> JsonFile::ReadIfExists(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  return Read(file);
}

}  // namespace inkway
