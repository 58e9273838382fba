#pragma once
#include <stdexcept>
#include <string>

namespace inkway::game {

// A call the shared utilities cannot answer (an empty list, a pick with no
// candidate left, no scene to live in). It is a programming fault of the
// caller, reported at once rather than left to undefined behaviour.
struct UsageError : std::logic_error {
  explicit UsageError(const std::string& what) : std::logic_error(what) {}
};

}  // namespace inkway::game
