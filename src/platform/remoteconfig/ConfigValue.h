#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

namespace inkway {

// A default handed to the client.
using RemoteDefault = std::variant<std::string, std::int32_t, std::int64_t, double, bool>;

enum class ConfigValueSource { Static, Default, Remote };

// One value as the client yields it, readable as any type. A key with no value at all is a
// Static value: empty text, 0, false.
class ConfigValue {
 public:
  ConfigValue() = default;
  ConfigValue(nlohmann::json value, ConfigValueSource source);

  // Whole numbers as they are, fractions truncated, true/false as 1/0, text when it is a whole
  // number; 0 otherwise.
  std::int64_t LongValue() const;
  double DoubleValue() const;
  bool BooleanValue() const;
  std::string StringValue() const;
  ConfigValueSource Source() const { return source; }

 private:
  nlohmann::json value;
  ConfigValueSource source = ConfigValueSource::Static;
};

}  // namespace inkway
