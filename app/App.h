#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "AppOptions.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"

namespace inkway {

class WindowBackend;

// The window or the offscreen surface could not be made.
class AppStartError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One run of the game: the engine, the backend the options ask for, and the
// frame loop. The scene comes from `buildScene`, called once the backend is
// up (so Screen has its size) and before the first frame.
class App {
 public:
  explicit App(AppOptions options);
  ~App();

  std::function<void(Engine&)> buildScene;
  // Script mode, when the game provides one; without it --script is refused.
  std::function<int(App&)> runScript;
  // Overlay passes (order, pass) that survive an engine reset: the advert
  // overlay.
  std::vector<std::pair<int, RenderSystem::Pass>> extraOverlays;
  // Sees every press first (pixels, bottom-left origin); true keeps it from
  // the game, as a full-screen advert does.
  std::function<bool(Vec2)> pressFilter;
  // The window's icon; empty for none.
  std::string windowIcon;
  // Where the window keeps its size, position and full-screen state across
  // starts; empty: it opens at the default size every time.
  std::filesystem::path windowStateFile;

  // Runs until closed, or for options().frames frames. Returns the exit code.
  int Run(std::ostream& out, std::ostream& err);

  // Opens the backend and builds the scene, once. Run does this itself, except
  // in script mode: there the host opens it once the session has opened its
  // store and read its files, so that a start-up failure comes before any
  // window. Open throws AppStartError; Start writes the line to `err`.
  void Open();
  bool Start(std::ostream& err);
  // One frame: window events, the engine's frame, timing. False once the
  // window was closed or Escape pressed.
  bool Step();

  // A fresh, empty engine in place of the current one (the script mode's
  // restart, a session's teardown); the renderer follows it.
  void ResetEngine();
  // Draws one frame now and writes it as PNG; false without pixels.
  bool RenderTo(const std::string& path);
  // The script mode draws only the frames it photographs.
  void SetRenderEveryFrame(bool on);

  Engine& engine() { return *engine_; }
  IRenderBackend& backend() { return *backend_; }
  RenderSystem& renderer() { return *renderer_; }
  const AppOptions& options() const { return options_; }

  struct Stats {
    int64_t frames = 0;
    double totalMs = 0, maxMs = 0;
    double meanMs() const { return frames ? totalMs / static_cast<double>(frames) : 0; }
  };
  const Stats& stats() const { return stats_; }

 private:
  void PumpEvents();
  void RestoreWindow();
  void SaveWindow();
  void ToggleFullscreen();
  // The window's rectangle while windowed, as it is to be saved.
  int winX_ = 0, winY_ = 0, winW_ = 0, winH_ = 0;
  bool fullscreen_ = false;
  void SetUpRenderer();
  bool renderEveryFrame_ = true;
  void DrawDebug(IRenderBackend& gfx);
  AppOptions options_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<IRenderBackend> backend_;
  std::unique_ptr<RenderSystem> renderer_;
  WindowBackend* window_ = nullptr;
  bool quit_ = false;
  bool started_ = false;
  bool sdlVideo_ = false;
  int64_t touchFinger_ = -1;
  uint64_t lastTicks_ = 0;
  Stats stats_;
};

}  // namespace inkway
