/*
 * Makes one pass with a depth counter instead of recursing, so deep input cannot exhaust the stack
 * here.
 */
#include "engine/core/JsonNesting.h"

namespace inkway {

std::optional<std::size_t> JsonTooDeepAt(std::string_view text, std::size_t limit) {
  std::size_t depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so \" does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With limit 2, "[[[" returns 2.
      if (++depth > limit) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // A stray closer at depth zero is ignored, or the unsigned count would wrap.
      --depth;
    }
  }
  return std::nullopt;
}

}  // namespace inkway
