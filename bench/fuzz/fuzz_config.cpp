// The settings and config readers. The first byte picks the reader, the rest
// is the file: every input either loads or is one ConfigError.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "engine/log/Log.h"
#include "engine/physics/Physics2D.h"
#include "fuzz_input.h"
#include "game/scene/GameConfig.h"
#include "game/scene/ShopConfig.h"
#include "platform/ads/AdsConfig.h"
#include "platform/settings/ConfigError.h"
#include "platform/settings/Settings.h"

using namespace inkway;
namespace fs = std::filesystem;

// Writes the input under the file name the chosen reader expects and loads it. Only the two error
// types below are caught; another exception leaves the function, and the fuzzer reports it as a
// crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A static initialiser runs once, so logging is turned off on the first call only.
  static const bool quiet = (Log::SetStderrEnabled(false), true);
  (void)quiet;
  // Must come before data[0] is read and before size is lowered, which would wrap round from 0.
  if (size == 0) return 0;
  const fs::path assets = INKWAY_SOURCE_DIR "/assets/config";
  // A first byte of 9 gives 2, which fuzzes game.json; 6 goes to the default case.
  const int reader = data[0] % 7;
  ++data, --size;
  try {
    switch (reader) {
      case 0:
        Settings::Load(fuzz::InputFile(data, size, "settings.json"), "/nonexistent/settings.json");
        break;
      case 1:
        Settings::Load(assets / "settings.json", fuzz::InputFile(data, size, "user.json"));
        break;
      case 2:
      case 3: {
        // The game reads game.json and skins.json from one folder.
        const fs::path file = fuzz::InputFile(data, size, reader == 2 ? "game.json" : "skins.json");
        const fs::path other = file.parent_path() / (reader == 2 ? "skins.json" : "game.json");
        // Copied afresh each time, since the folder is shared by all inputs of the process and may
        // hold a fuzzed file from an earlier one.
        fs::copy_file(assets / other.filename(), other, fs::copy_options::overwrite_existing);
        game::GameConfig::Load(file.parent_path(), {});
        break;
      }
      case 4:
        game::ShopConfig::Load(fuzz::InputFile(data, size, "shop.json"));
        break;
      case 5:
        AdsConfig::Load(fuzz::InputFile(data, size, "ads.json"));
        break;
      default:
        Physics2D::LoadSettings(fuzz::InputFile(data, size, "physics.json").string());
        break;
    }
  } catch (const ConfigError&) {
  } catch (const PhysicsSettingsError&) {
  }
  return 0;
}
