#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace inkway {

// A stored preference: a 32-bit integer or a UTF-8 string.
using PrefValue = std::variant<std::int32_t, std::string>;

struct PrefEntry {
  std::string key;
  PrefValue value;

  bool operator==(const PrefEntry&) const = default;
};

}  // namespace inkway
