/*
 * Fills a name-keyed map of clips from a folder. LoadDirectory first gathers the paths, then sorts
 * and loads them one by one through AudioClip::FromFile and Add. Add refuses a taken name, so the
 * first file in path order wins; refusals and load failures gather in errors, which no call
 * clears.
 */
#include "engine/audio/AudioLibrary.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLoadError.h"

namespace inkway {

namespace {

std::string PathText(const std::filesystem::path& path) {
  const auto u8 = path.u8string();
  return std::string(u8.begin(), u8.end());
}

bool IsSoundFile(const std::filesystem::path& path) {
  auto ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".wav" || ext == ".ogg";
}

}  // namespace

std::size_t AudioLibrary::LoadDirectory(const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    // A failed type check only skips this entry, because increment overwrites ec before the loop
    // tests it again.
    if (it->is_regular_file(ec) && IsSoundFile(it->path())) files.push_back(it->path());
  }
  // A scan that breaks off partway ends here too, and the paths already gathered are not loaded.
  if (ec) {
    errors.push_back(PathText(folder) + ": cannot read the sound folder (" + ec.message() + ")");
    return 0;
  }
  // Sorted, so which of two same-named files wins does not depend on the file system.
  std::sort(files.begin(), files.end());
  std::size_t added = 0;
  for (const auto& file : files) {
    try {
      auto clip = AudioClip::FromFile(file);
      // With hit.ogg and hit.wav, the .ogg is added and the .wav is refused. Add gets a copy of
      // the pointer, so clip can still give its name for the message.
      if (Add(clip)) {
        ++added;
      } else {
        errors.push_back(PathText(file) + ": a clip named \"" + clip->Name() +
                         "\" is already loaded");
      }
    } catch (const AudioLoadError& e) {
      errors.push_back(e.what());
    }
  }
  return added;
}

bool AudioLibrary::Add(std::shared_ptr<const AudioClip> clip) {
  if (!clip) return false;
  return clips.emplace(clip->Name(), std::move(clip)).second;
}

std::shared_ptr<const AudioClip> AudioLibrary::Find(std::string_view name) const {
  const auto it = clips.find(name);
  return it == clips.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<const AudioClip>> AudioLibrary::Clips() const {
  std::vector<std::shared_ptr<const AudioClip>> result;
  result.reserve(clips.size());
  for (const auto& [name, clip] : clips) result.push_back(clip);
  return result;
}

}  // namespace inkway
