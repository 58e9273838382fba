/*
 * Converts one stored JSON value to the type the caller asks for. The numeric and boolean readers
 * test the JSON type and fall back to 0 or false when no conversion fits, while StringValue writes
 * out anything that is neither text nor null as JSON.
 */
#include "platform/remoteconfig/ConfigValue.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace inkway {

ConfigValue::ConfigValue(nlohmann::json v, ConfigValueSource s) : value(std::move(v)), source(s) {}

std::int64_t ConfigValue::LongValue() const {
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number_unsigned()) {
    const auto u = value.get<std::uint64_t>();
    return u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
               ? 0
               : static_cast<std::int64_t>(u);
  }
  if (value.is_number_float()) {
    const double d = value.get<double>();
    // Outside this range the conversion would be undefined.
    if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18) return 0;
    // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<std::int64_t>(d);
  }
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (text.empty()) return 0;
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    // The whole text must be a number in range: "42" gives 42, "42px" stops at the p and gives 0,
    // and an overflow sets errno and gives 0.
    if (errno != 0 || *end != '\0') return 0;
    return parsed;
  }
  return 0;
}

double ConfigValue::DoubleValue() const {
  if (value.is_number()) return value.get<double>();
  if (value.is_boolean()) return value.get<bool>() ? 1.0 : 0.0;
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    return (!text.empty() && *end == '\0') ? parsed : 0.0;
  }
  return 0.0;
}

bool ConfigValue::BooleanValue() const {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number()) return value.get<double>() != 0.0;
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    // The match is exact, so "TRUE" and "yes" read as false.
    return text == "true" || text == "1";
  }
  return false;
}

std::string ConfigValue::StringValue() const {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return {};
  // The number 42 becomes "42" and true becomes "true".
  return value.dump();
}

}  // namespace inkway
