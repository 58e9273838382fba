#pragma once

#include <stdexcept>
#include <string>

namespace inkway {

// The store cannot be opened (permissions, disk, a file that cannot be moved aside).
class PrefStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Another process holds the data folder; its message is meant for the player.
class PrefStoreLockedError : public PrefStoreError {
 public:
  using PrefStoreError::PrefStoreError;
};

}  // namespace inkway
