#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace inkway {

class PrefStore;

// The global face of the preference store that game components call. The
// app binds the store it opened; using it unbound is a wiring fault and
// throws std::logic_error rather than dropping the player's progress.
class Prefs {
 public:
  static void Bind(PrefStore* store);
  static PrefStore* Bound();

  static std::int32_t GetInt(std::string_view key, std::int32_t def = 0);
  static void SetInt(std::string_view key, std::int32_t value);
  static std::string GetString(std::string_view key, std::string_view def = {});
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static bool Save();

  // The writes made while one lives are saved together or not at all: a
  // purchase, a car change, a reward. Inert while no store is bound, so it
  // never turns a wiring fault into a different one.
  class Transaction {
   public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

   private:
    struct Scope;
    std::unique_ptr<Scope> scope;
  };
};

}  // namespace inkway
