#pragma once
#include <string>

namespace inkway {

// Finds the font the UI draws with: the path from the settings when one was
// given and exists, else DejaVu Sans Bold from the usual system places.
class FontLocator {
 public:
  static void SetConfiguredPath(std::string path);
  static const std::string& configuredPath();
  // Empty when no font was found anywhere.
  static std::string DefaultFontPath();
};

}  // namespace inkway
