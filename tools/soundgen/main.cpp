// Writes every sound of the game as 16-bit WAV. The files are committed; run this
// again only after changing a sound:  inkway_soundgen assets/sounds
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Effects.h"
#include "Themes.h"
#include "game/audio/SoundIds.h"

namespace {

struct Sound {
  const char* name;  // the clip name the game asks for, accents and all
  int rate;
  std::function<inkway::soundgen::Buffer(int)> make;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace inkway::soundgen;
  const std::filesystem::path folder = argc > 1 ? argv[1] : "assets/sounds";
  const std::vector<Sound> sounds = {
      {inkway::game::sound::kWin, 44100, WinJingle},
      {inkway::game::sound::kFinish, 44100, FinishChime},
      {inkway::game::sound::kCarStart, 44100, EngineStart},
      {inkway::game::sound::kCarExplosion, 44100, Explosion},
      {inkway::game::sound::kThornsFall, 44100, SpikesFalling},
      {inkway::game::sound::kPedestrianHit, 44100, CarHitsPerson},
      {inkway::game::sound::kButton, 44100, ButtonClick},
      // Music is long: mono at half rate keeps the files small.
      {inkway::game::sound::kSplashTheme, 22050, SplashTheme},
      {inkway::game::sound::kGameplayTheme, 22050, GameplayTheme},
  };
  try {
    std::filesystem::create_directories(folder);
    for (const auto& sound : sounds) {
      // Paths are bytes here, so the UTF-8 name lands on disk exactly as written.
      const auto path = folder / (std::string(sound.name) + ".wav");
      const Buffer buffer = sound.make(sound.rate);
      WriteWav(path, buffer);
      std::printf("%-40s %6.2f s\n", sound.name, buffer.Seconds());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "inkway_soundgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
