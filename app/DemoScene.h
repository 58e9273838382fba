#pragma once
#include <filesystem>

namespace inkway {

class Engine;
class RenderSystem;

// A small scene that shows the engine drawing until the game is plugged in:
// hills (a mesh), a drawn stroke (a line), a car (a sprite) with smoke, a
// flag and a title.
class DemoScene {
 public:
  // Art comes from `assetsDir`/sprites; without it the same shapes are made in code.
  static void Build(Engine& engine, RenderSystem& renderer, const std::filesystem::path& assetsDir);
  // The asset folder of the source tree, else ./assets.
  static std::filesystem::path DefaultAssets();
};

}  // namespace inkway
