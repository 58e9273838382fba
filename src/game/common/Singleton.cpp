/*
 * Builds the name for an object that holds a manager, and logs the error for duplicate managers.
 */
#include "game/common/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/log/Log.h"

namespace inkway::game::singleton_detail {

namespace {
std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, so the pointer releases it with free.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  const auto colon = name.rfind("::");
  // Keeps what follows the last "::", so "inkway::game::Foo" becomes "Foo".
  return colon == std::string::npos ? name : name.substr(colon + 2);
}
}  // namespace

std::string ObjectName(const Component& c, const std::type_info& type) {
  const char* own = c.TypeName();
  // The base name "Component" tells nothing about the manager, so it counts as no name.
  const bool named = own && std::strcmp(own, "Component") != 0;
  return "(singleton) " + (named ? std::string(own) : ShortTypeName(type));
}

void ReportDuplicates() {
  Log::Error(
      "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
      "Reopenning the scene might fix it.");
}

}  // namespace inkway::game::singleton_detail
