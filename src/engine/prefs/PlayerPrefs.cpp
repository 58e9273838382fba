/*
 * Forwards static preference calls to one store shared by the whole process. The store is not
 * owned here, so it must be bound before the first read or write and stay alive while bound.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <stdexcept>

#include "engine/prefs/PrefStore.h"

namespace inkway {
namespace {

PrefStore* bound = nullptr;

PrefStore& Store() {
  if (!bound) throw std::logic_error("PlayerPrefs used before a preference store was bound");
  return *bound;
}

}  // namespace

// Null unbinds the store, after which reads and writes throw std::logic_error.
void PlayerPrefs::Bind(PrefStore* store) {
  bound = store;
}

// Gives null instead of throwing when nothing is bound.
PrefStore* PlayerPrefs::Bound() {
  return bound;
}

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t def) {
  return Store().GetInt(key, def);
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
  Store().SetInt(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
  return Store().GetString(key, def);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Store().SetString(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
  return Store().HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  Store().DeleteKey(key);
}

bool PlayerPrefs::Save() {
  return Store().Save();
}

}  // namespace inkway
