#pragma once
#include <stdexcept>
#include <string>

namespace inkway::game {

// One bad level file: what() reads "FILE: PLACE: problem", where PLACE is a
// JSON pointer into the file ("/objects/3/connect") or "line L, column C"
// when the file is not JSON at all.
class LevelFileError : public std::runtime_error {
 public:
  LevelFileError(std::string file, std::string place, const std::string& problem)
      : std::runtime_error(file + ": " + place + ": " + problem),
        file_(std::move(file)),
        place_(std::move(place)) {}
  const std::string& file() const { return file_; }
  const std::string& place() const { return place_; }

 private:
  std::string file_;
  std::string place_;
};

}  // namespace inkway::game
