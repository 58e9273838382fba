/*
 * Forwards static calls to one bound PrefStore, which Store() fetches or throws for.
 */
#include "engine/prefs/Prefs.h"

#include <stdexcept>

#include "engine/prefs/PrefStore.h"

namespace inkway {
namespace {

// Not owned: the store must stay alive for as long as it is bound.
PrefStore* bound = nullptr;

PrefStore& Store() {
  if (!bound) throw std::logic_error("Prefs used before a preference store was bound");
  return *bound;
}

}  // namespace

void Prefs::Bind(PrefStore* store) {
  bound = store;
}

PrefStore* Prefs::Bound() {
  return bound;
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t def) {
  return Store().GetInt(key, def);
}

void Prefs::SetInt(std::string_view key, std::int32_t value) {
  Store().SetInt(key, value);
}

std::string Prefs::GetString(std::string_view key, std::string_view def) {
  return Store().GetString(key, def);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  Store().SetString(key, value);
}

bool Prefs::HasKey(std::string_view key) {
  return Store().HasKey(key);
}

void Prefs::DeleteKey(std::string_view key) {
  Store().DeleteKey(key);
}

bool Prefs::Save() {
  return Store().Save();
}

// Defined here so that the header needs only a forward declaration of PrefStore.
struct Prefs::Transaction::Scope {
  explicit Scope(PrefStore& store) : transaction(store) {}
  PrefStore::Transaction transaction;
};

Prefs::Transaction::Transaction() {
  // The scope keeps the store bound at this moment; a later Bind does not redirect it.
  if (bound) scope = std::make_unique<Scope>(*bound);
}

// Defaulted here because unique_ptr needs the complete Scope to delete it.
Prefs::Transaction::~Transaction() = default;

}  // namespace inkway
