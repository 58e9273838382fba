/*
 * Picks the font file for the UI by testing the configured path first and then a fixed list in
 * order.
 */
#include "engine/ui/FontLocator.h"

#include <array>
#include <filesystem>

namespace inkway {
namespace {

// A function-local static is built on first use, so other static initialisers can set the path.
std::string& Configured() {
  static std::string path;
  return path;
}

bool IsFile(const std::string& p) {
  // With an error code, a failed lookup gives false instead of throwing.
  std::error_code ec;
  return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

}  // namespace

void FontLocator::SetConfiguredPath(std::string path) { Configured() = std::move(path); }
const std::string& FontLocator::configuredPath() { return Configured(); }

std::string FontLocator::DefaultFontPath() {
  if (IsFile(Configured())) return Configured();
  static const std::array<const char*, 5> kPlaces = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
      "/usr/local/share/fonts/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
  };
  for (const char* p : kPlaces)
    if (IsFile(p)) return p;
  return {};
}

}  // namespace inkway
