#include <SDL.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "App.h"
#include "DemoScene.h"
#include "GameSession.h"
#include "HeadlessPlay.h"
#include "ScriptHost.h"
#include "engine/anim/AnimationError.h"
#include "engine/core/DataDir.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/PrefStoreError.h"
#include "engine/render/SpriteLibrary.h"
#include "game/core/LevelFileError.h"
#include "levels/LevelCheck.h"
#include "platform/settings/ConfigError.h"
#include "script/ScriptRunner.h"

namespace fs = std::filesystem;
using namespace inkway;

namespace {

// The shipped assets: beside the binary in a build tree, in the data folder
// the install put them in (found from where the binary really is, so the
// game runs from any folder and through any link), else the source tree.
fs::path FindAssets(const char* argv0) {
  if (const char* env = std::getenv("INKWAY_ASSETS")) return env;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) exe = fs::canonical(fs::path(argv0), ec);
  if (!ec) {
    const fs::path dir = exe.parent_path();
    if (fs::exists(dir / "assets" / "levels", ec)) return dir / "assets";
    const fs::path installed = (dir / INKWAY_ASSETS_FROM_BIN).lexically_normal();
    if (fs::exists(installed / "levels", ec)) return installed;
  }
  return fs::path(INKWAY_SOURCE_DIR) / "assets";
}

// In a window the player may have no terminal to read, so the line is also
// put in a message box. Without a display there is no box to show, and asking
// for one only adds the toolkit's own complaints to the one line.
void Report(const std::string& line, bool window) {
  std::cerr << "inkway: " << line << "\n";
  const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  if (window && display)
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Inkway", line.c_str(), nullptr);
}

// Runs `fn`, turning the faults that stop the game at start into one clear
// line and an exit status.
template <class F>
int Guarded(F&& fn, bool window = false) {
  try {
    return fn();
  } catch (const game::LevelFileError& e) {
    Report(e.what(), window);
    return script::kBadLevel;
  } catch (const script::ScriptError& e) {
    Report(e.what(), window);
    return script::kBadScript;
  } catch (const ConfigError& e) {
    Report(e.what(), window);
  } catch (const PhysicsSettingsError& e) {
    Report(e.what(), window);
  } catch (const AnimationDataError& e) {
    Report(e.what(), window);
  } catch (const AssetError& e) {
    Report(e.what(), window);
  } catch (const PrefStoreError& e) {
    Report(e.what(), window);
  } catch (const DataDirError& e) {
    Report(e.what(), window);
  } catch (const AppStartError& e) {
    Report(e.what(), window);
  } catch (const std::system_error& e) {
    // A file the game could not create or write (analytics, revenue, log).
    Report(e.what(), window);
  }
  return 1;
}

int RunScript(AppOptions options, const fs::path& assets) {
  return Guarded(
      [&] {
        const script::Script sc = script::LoadScript(options.script);
        options.headless = !options.show;
        options.width = sc.start.screenW;
        options.height = sc.start.screenH;
        const fs::path dataDir = DataDir::Prepare(options.dataDir);
        // The events carry the log; standard error is for what went wrong.
        Log::SetStderrEnabled(false);
        Log::Init(dataDir);
        App app(options);
        // A profiled script draws every frame, so the split is that of play.
        app.SetRenderEveryFrame(options.profile || options.show);
        app.runScript = [&](App& a) {
          std::ofstream file;
          if (!options.events.empty()) {
            file.open(options.events);
            if (!file) throw script::ScriptError("--events " + options.events + ": cannot write");
          }
          std::ostream& out = options.events.empty() ? std::cout : file;
          script::EventSink sink(out);
          ScriptHost host(a, assets, dataDir, options.debug);
          script::ScriptRunner runner(host, sink, std::cerr);
          return runner.Run(sc);
        };
        return app.Run(std::cout, std::cerr);
      },
      options.show);
}

int RunGame(const AppOptions& options, const fs::path& assets) {
  return Guarded(
      [&] {
        const fs::path dataDir = DataDir::Prepare(options.dataDir);
        Log::Init(dataDir);
        App app(options);
        app.windowStateFile = dataDir / "window.json";
        app.windowIcon = (assets / "icons" / "inkway.png").string();
        SessionOptions so;
        so.assets = assets;
        so.dataDir = dataDir;
        so.debug = options.debug;
        so.network = options.network;
        so.level = options.level;
        so.record = options.record;
        so.counter = options.counter;
        // A data folder or asset file the game cannot use stops it before
        // the window opens, so there is nothing on screen to take down.
        auto session = std::make_unique<GameSession>(app, so);
        session->Open();
        app.buildScene = [&](Engine&) { session->Build(); };
        const int code = app.Run(std::cout, std::cerr);
        session.reset();
        Log::Shutdown();
        return code;
      },
      !options.headless);
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit is a full disk to the game: the write fails, the store
  // keeps the values and retries, and the player is told, instead of the
  // process dying on the limit's signal.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> args(argv + 1, argv + argc);
  bool help = false;
  auto options = AppOptions::Parse(args, std::cerr, help);
  if (help) {
    AppOptions::PrintHelp(std::cout);
    return 0;
  }
  if (!options) return 2;
  const fs::path assets = FindAssets(argv[0]);
  if (!options->script.empty()) return RunScript(*options, assets);
  if (options->checkLevels || !options->tryStroke.empty() || options->search) {
    levels::CheckOptions check;
    check.assets = assets;
    check.workers = options->jobs;
    check.onlyLevel = options->level;
    check.quick = options->quick;
    check.difficulty = options->difficulty || !options->writeDocs.empty();
    if (options->samples > 0) check.samples = options->samples;
    check.docs = options->writeDocs;
    Log::SetStderrEnabled(false);
    if (!options->tryStroke.empty())
      return levels::TryLevel(check, options->tryStroke, options->without, options->shots,
                              std::cout, std::cerr);
    if (options->search)
      return levels::SearchLevel(check, options->without, options->search, std::cout, std::cerr);
    return levels::CheckLevels(check, std::cout, std::cerr);
  }
  if (options->demo) {
    App app(*options);
    app.buildScene = [&app](Engine& engine) {
      DemoScene::Build(engine, app.renderer(), DemoScene::DefaultAssets());
    };
    return app.Run(std::cout, std::cerr);
  }
  if (options->headless && options->screenshot.empty() && !options->framesGiven &&
      options->level == 0)
    return Guarded([&] { return HeadlessPlay(*options, assets, std::cout, std::cerr); });
  return RunGame(*options, assets);
}
