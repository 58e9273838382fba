/*
 * Reads typed values out of a parsed JSON document by pointer. The readers go through Find, which
 * answers null for an absent field; the reader then returns its fallback or, where it has none,
 * calls Fail, which throws a ConfigError. The document is held by reference, so it must outlive
 * this object and whatever Object returned.
 */
#include "platform/settings/JsonFields.h"

#include <fmt/format.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/settings/ConfigError.h"

namespace inkway {

namespace {
// "/ads/bannerUnitId" gives "ads" and "bannerUnitId". The first character is skipped without a
// look, so a pointer must start with a slash. An empty pointer gives no tokens and so means the
// root, while "/" gives one empty token.
std::vector<std::string> SplitPointer(const std::string& pointer) {
  std::vector<std::string> tokens;
  size_t start = 1;
  while (start <= pointer.size()) {
    const size_t slash = pointer.find('/', start);
    const size_t end = slash == std::string::npos ? pointer.size() : slash;
    std::string t = pointer.substr(start, end - start);
    // "~1" is handled before "~0": "~01" must become "~1", and the other order would turn it into
    // "/".
    for (size_t i; (i = t.find("~1")) != std::string::npos;) t.replace(i, 2, "/");
    for (size_t i; (i = t.find("~0")) != std::string::npos;) t.replace(i, 2, "~");
    tokens.push_back(std::move(t));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return tokens;
}
}  // namespace

JsonFields::JsonFields(const nlohmann::json& rootValue, std::filesystem::path path)
    : root(rootValue), file(std::move(path)) {}

// A missing key or an index past the end gives null, but a step into a value that cannot hold it
// throws. For {"car": 5}, "/car/position" fails at "/car", the place that has the wrong kind.
const nlohmann::json* JsonFields::Find(const std::string& pointer) const {
  // An optional field may be absent, but what should hold it must not be some
  // other kind of value: `{"car": 5}` is a broken file, not an empty car.
  const nlohmann::json* node = &root;
  std::string walked;
  for (const std::string& token : SplitPointer(pointer)) {
    // Digits count as an index only inside an array; in an object the same token is looked up as a
    // key.
    const bool isIndex =
        !token.empty() && token.find_first_not_of("0123456789") == std::string::npos;
    if (node->is_array() && isIndex) {
      const size_t index = std::strtoul(token.c_str(), nullptr, 10);
      if (index >= node->size()) return nullptr;
      node = &(*node)[index];
    } else if (node->is_object()) {
      auto it = node->find(token);
      if (it == node->end()) return nullptr;
      node = &*it;
    } else {
      Fail(walked.empty() ? "/" : walked, "must be an object");
    }
    walked += "/" + token;
  }
  return node;
}

void JsonFields::Fail(const std::string& pointer, const std::string& problem) const {
  throw ConfigError(file.string() + ": " + pointer + " " + problem);
}

// A field holding JSON null counts as present, and a parent of the wrong kind throws instead of
// answering false.
bool JsonFields::Has(const std::string& pointer) const {
  return Find(pointer) != nullptr;
}

std::string JsonFields::String(const std::string& pointer) const {
  const auto* value = Find(pointer);
  if (!value) Fail(pointer, "is missing");
  if (!value->is_string()) Fail(pointer, "must be a text string");
  return value->get<std::string>();
}

double JsonFields::Number(const std::string& pointer, double min, double max) const {
  const auto* value = Find(pointer);
  if (!value) Fail(pointer, "is missing");
  // The field is known to exist here, so the 0.0 fallback is never returned.
  return Number(pointer, 0.0, min, max);
}

double JsonFields::Number(const std::string& pointer, double fallback, double min,
                          double max) const {
  const auto* value = Find(pointer);
  if (!value) return fallback;
  if (!value->is_number()) Fail(pointer, "must be a number");
  const double number = value->get<double>();
  // Both bounds are allowed. The negated form also refuses NaN, for which both comparisons are
  // false.
  if (!(number >= min && number <= max)) {
    Fail(pointer, fmt::format("must be between {} and {} (found {})", min, max, number));
  }
  return number;
}

std::int64_t JsonFields::Integer(const std::string& pointer, std::int64_t fallback,
                                 std::int64_t min, std::int64_t max) const {
  const auto* value = Find(pointer);
  if (!value) return fallback;
  // 3.0 is refused as well, because the parser stores a number written with a fraction as floating
  // point.
  if (!value->is_number_integer()) Fail(pointer, "must be a whole number");
  const auto number = value->get<std::int64_t>();
  if (number < min || number > max) {
    Fail(pointer, fmt::format("must be between {} and {} (found {})", min, max, number));
  }
  return number;
}

bool JsonFields::Bool(const std::string& pointer, bool fallback) const {
  const auto* value = Find(pointer);
  if (!value) return fallback;
  if (!value->is_boolean()) Fail(pointer, "must be true or false");
  return value->get<bool>();
}

const nlohmann::json& JsonFields::Object(const std::string& pointer) const {
  const auto* value = Find(pointer);
  if (!value) Fail(pointer, "is missing");
  if (!value->is_object()) Fail(pointer, "must be an object");
  return *value;
}

}  // namespace inkway
