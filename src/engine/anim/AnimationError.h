#pragma once
#include <stdexcept>
#include <string>

namespace inkway {

// A request the skeletal-animation runtime cannot carry out: an animation,
// skin or bone name the skeleton data lacks, or a skeleton component that
// has no data yet.
struct AnimationError : std::runtime_error {
  explicit AnimationError(const std::string& what) : std::runtime_error(what) {}
};

// Skeleton or animator data that cannot be read; `where` is a JSON-pointer
// path inside `file`, such as "/animations/Up/bones/plate/translate/1/time".
struct AnimationDataError : std::runtime_error {
  std::string file, where;
  AnimationDataError(std::string file_, std::string where_, const std::string& what)
      : std::runtime_error(file_ + ": " + where_ + ": " + what),
        file(std::move(file_)),
        where(std::move(where_)) {}
};

}  // namespace inkway
