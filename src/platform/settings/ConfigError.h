#pragma once

#include <stdexcept>

namespace inkway {

// A data file that cannot be used; the message names the file and the place in it.
class ConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace inkway
