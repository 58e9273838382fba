#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace inkway {

// The deepest every data file of ours needs is a handful of levels; a file
// nested thousands deep is garbage or an attack, and reading or copying it
// recurses once per level until the stack runs out.
constexpr std::size_t kMaxJsonNesting = 64;

// The byte offset at which `text` first opens more than `limit` arrays and
// objects inside one another, counting only brackets outside strings; empty
// when it never does. Cheap enough to run before every parse.
std::optional<std::size_t> JsonTooDeepAt(std::string_view text,
                                         std::size_t limit = kMaxJsonNesting);

}  // namespace inkway
