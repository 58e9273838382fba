#pragma once
#include <string>

#include "engine/render/RenderBackend.h"

namespace inkway {

// Where the text font comes from: the path a setting gives, else DejaVu Sans
// from the usual system font folders.
class FontLocator {
 public:
  // `configured` wins when it names a readable file; empty when nothing is found.
  static std::string Find(FontStyle style, const std::string& configured = {});
};

}  // namespace inkway
