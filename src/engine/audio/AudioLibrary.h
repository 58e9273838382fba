#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace inkway {

class AudioClip;

// Clips by name. Names are matched byte for byte: a name that differs only in its
// accents, spacing or hyphens finds nothing.
class AudioLibrary {
 public:
  // Loads every .wav and .ogg file of the folder (not below it), named by file stem.
  // A file that cannot be read, or whose name is already taken, is left out and
  // reported in Errors(); the rest still load. Returns how many clips were added.
  std::size_t LoadDirectory(const std::filesystem::path& folder);
  // False (and nothing changes) when the name is taken.
  bool Add(std::shared_ptr<const AudioClip> clip);
  std::shared_ptr<const AudioClip> Find(std::string_view name) const;
  bool Contains(std::string_view name) const { return Find(name) != nullptr; }
  std::size_t Size() const { return clips.size(); }
  // In name order.
  std::vector<std::shared_ptr<const AudioClip>> Clips() const;
  const std::vector<std::string>& Errors() const { return errors; }

 private:
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
  std::vector<std::string> errors;
};

}  // namespace inkway
