#include "platform/settings/JsonFields.h"

#include <fmt/format.h>

#include "platform/settings/ConfigError.h"

namespace inkway {

JsonFields::JsonFields(const nlohmann::json& rootValue, std::filesystem::path path)
    : root(rootValue), file(std::move(path)) {}

const nlohmann::json* JsonFields::Find(const std::string& pointer) const {
  const nlohmann::json::json_pointer ptr(pointer);
  if (!root.contains(ptr)) return nullptr;
  return &root.at(ptr);
}

void JsonFields::Fail(const std::string& pointer, const std::string& problem) const {
  throw ConfigError(file.string() + ": " + pointer + " " + problem);
}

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
  return Number(pointer, 0.0, min, max);
}

double JsonFields::Number(const std::string& pointer, double fallback, double min,
                          double max) const {
  const auto* value = Find(pointer);
  if (!value) return fallback;
  if (!value->is_number()) Fail(pointer, "must be a number");
  const double number = value->get<double>();
  if (!(number >= min && number <= max)) {
    Fail(pointer, fmt::format("must be between {} and {} (found {})", min, max, number));
  }
  return number;
}

std::int64_t JsonFields::Integer(const std::string& pointer, std::int64_t fallback,
                                 std::int64_t min, std::int64_t max) const {
  const auto* value = Find(pointer);
  if (!value) return fallback;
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
