/*
 * Picks a font file by testing fixed paths in order, the first hit winning; subfolders are not
 * searched.
 */
#include "engine/render/FontLocator.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace inkway {

namespace {
bool Readable(const std::string& p) {
  // The error code form returns false for a path that cannot be examined, instead of throwing.
  std::error_code ec;
  return !p.empty() && std::filesystem::is_regular_file(p, ec);
}
}  // namespace

std::string FontLocator::Find(FontStyle style, const std::string& configured) {
  if (Readable(configured)) return configured;
  const char* file = style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  std::vector<std::string> dirs = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                   "/usr/share/fonts/TTF", "/usr/local/share/fonts",
                                   "/usr/share/fonts/truetype"};
  if (const char* home = std::getenv("HOME"))
    dirs.push_back(std::string(home) + "/.local/share/fonts");
  for (const auto& d : dirs)
    if (Readable(d + "/" + file)) return d + "/" + file;
  // The regular face stands in for a missing bold one.
  if (style == FontStyle::Bold) return Find(FontStyle::Regular, {});
  // A bold search gets here only through the recursive call for the regular face, which ends after
  // one step.
  return {};
}

}  // namespace inkway
