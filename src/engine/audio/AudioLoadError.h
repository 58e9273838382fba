#pragma once

#include <stdexcept>
#include <string>

namespace inkway {

// A sound file that cannot be used; the message always names the file.
class AudioLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace inkway
