/*
 * Runs the game from opening a backend to the exit code. Open creates the backend, sizes Screen,
 * connects a renderer to the engine and then has the scene built; Run repeats Step, which feeds
 * SDL events to Input and advances the engine by one frame. Headless runs share that loop, but
 * have no events, a fixed time step and no pacing. The window methods keep the last windowed
 * rectangle in winX_ to winH_, which serves both leaving full screen and saving. The renderer is
 * built on references to the engine and the backend, so it has to go before either of them.
 */
#include "App.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "WindowState.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/WindowBackend.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasRenderer.h"

namespace inkway {

namespace {
// Without a window each Step passes this much time, so 180 frames stand for 3 s of game time
// however long they take to run.
constexpr float kHeadlessDt = 1.0f / 60.0f;
}

// The engine exists from here on, the backend and renderer only after Open, so backend() and
// renderer() must not be used before that.
App::App(AppOptions options) : options_(std::move(options)), engine_(std::make_unique<Engine>()) {}

// The renderer refers to the other two, so it goes first. The backend must be gone before SDL's
// video subsystem is shut down, and that happens only if this object started it.
App::~App() {
  renderer_.reset();
  engine_.reset();
  backend_.reset();
  if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void App::Open() {
  // started_ is set on the last line, so a second call does nothing after a success, while a start
  // that threw does not count as started.
  if (started_) return;
  BackendOptions bo;
  bo.width = options_.width;
  bo.height = options_.height;
  bo.preferSoftware = options_.software;
  bo.fontPath = options_.fontPath;
  bo.iconPath = windowIcon;
  BackendKind kind = BackendKind::Window;
  // nullBackend matters only together with headless; --null sets both.
  if (options_.headless) kind = options_.nullBackend ? BackendKind::Null : BackendKind::Offscreen;
  if (kind == BackendKind::Window) {
    // SDL holds the screensaver off by default. The hint lifts that and has to be set before the
    // video subsystem starts.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
      throw AppStartError(std::string("cannot open a window: ") + SDL_GetError() +
                          " (try --headless)");
    // Noted before the backend is created, so the destructor still shuts SDL down if that creation
    // fails.
    sdlVideo_ = true;
  }
  backend_ = CreateRenderBackend(kind, bo);
  if (!backend_)
    throw AppStartError(std::string("cannot create the ") +
                        (kind == BackendKind::Window ? "window" : "offscreen surface") + ": " +
                        SDL_GetError());
  if (kind == BackendKind::Window) {
    // The cast is unchecked and relies on this kind yielding a WindowBackend. backend_ keeps
    // ownership; a non-null window_ is how the other methods tell that the run is windowed.
    window_ = static_cast<WindowBackend*>(backend_.get());
    RestoreWindow();
  }
  // Read back from the backend rather than the options, since a restored window can differ from
  // the size asked for. The scene builder below may rely on Screen.
  Screen::SetSize(backend_->width(), backend_->height());
  SetUpRenderer();
  if (buildScene) buildScene(*engine_);
  // Taken after the scene is built, so its loading time does not count towards the first frame's
  // dt.
  lastTicks_ = SDL_GetPerformanceCounter();
  started_ = true;
}

// Only AppStartError becomes a message and false; other exceptions, such as one from buildScene,
// pass through to the caller.
bool App::Start(std::ostream& err) {
  try {
    Open();
    return true;
  } catch (const AppStartError& e) {
    err << "inkway: " << e.what() << "\n";
    return false;
  }
}

// Used by Open and again by ResetEngine, since a new RenderSystem has none of the earlier
// callbacks. They capture `this` and look engine_ up when called, so they follow a replaced
// engine. extraOverlays is read only here: a pass added later has no effect until the next reset.
void App::SetUpRenderer() {
  renderer_ = std::make_unique<RenderSystem>(*engine_, *backend_);
  renderer_->AddOverlaySteps([this](IRenderBackend& g, std::vector<DrawStep>& steps) {
    CanvasRenderer::Collect(engine_->scene(), g, steps);
  });
  renderer_->worldHidden = [this] {
    return CanvasRenderer::CoversScreen(engine_->scene(), *backend_);
  };
  if (options_.debug) renderer_->AddOverlayPass([this](IRenderBackend& g) { DrawDebug(g); }, 1000);
  for (auto& pass : extraOverlays) renderer_->AddOverlayPass(pass.second, pass.first);
  // A reset brings a new engine, so an earlier SetRenderEveryFrame(false) is applied to it again.
  if (!renderEveryFrame_) engine_->render = nullptr;
}

// The renderer goes first because it refers to the old engine, which in turn is destroyed before
// its successor is made. buildScene is not run, so filling the scene is up to the caller.
// References obtained from engine() or renderer() are dead afterwards.
void App::ResetEngine() {
  renderer_.reset();
  engine_.reset();
  engine_ = std::make_unique<Engine>();
  if (backend_) SetUpRenderer();
}

// Before Open only the wish is stored, and SetUpRenderer acts on it. The hook holds a plain
// pointer to the renderer, which works because ResetEngine replaces engine and renderer together.
void App::SetRenderEveryFrame(bool on) {
  renderEveryFrame_ = on;
  if (!renderer_) return;
  if (on)
    engine_->render = [r = renderer_.get()] { r->Render(); };
  else
    engine_->render = nullptr;
}

bool App::RenderTo(const std::string& path) {
  if (!renderer_ || !backend_ || !backend_->drawsPixels()) return false;
  bool ok = false;
  // Saving happens in a hook inside Render, while the pixels can still be read. The hook refers to
  // locals of this call, so it must be removed before returning. If it does not run, `ok` stays
  // false.
  const int id = renderer_->AddAfterDraw([&](IRenderBackend& g) { ok = g.SavePNG(path); });
  renderer_->Render();
  renderer_->RemoveAfterDraw(id);
  return ok;
}

// Empties the whole SDL queue before the engine's frame, so that frame sees all input that has
// arrived. Among the events only SDL_QUIT sets quit_; Escape is passed on as a key.
void App::PumpEvents() {
  if (!window_) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_KEYDOWN:
        // A held key makes SDL send repeats; skipping them makes one press count once.
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE) Input::KeyDown(KeyCode::Escape);
        if (e.key.keysym.sym == SDLK_r) Input::KeyDown(KeyCode::R);
        if (e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          // The layout is redone before its size is read, so Screen gets the new area. The
          // windowed rectangle is left alone in full screen, or the display's size would overwrite
          // it.
          window_->Relayout();
          Screen::SetSize(window_->width(), window_->height());
          if (!fullscreen_) SDL_GetWindowSize(window_->window(), &winW_, &winH_);
        } else if (e.window.event == SDL_WINDOWEVENT_MOVED) {
          if (!fullscreen_) SDL_GetWindowPosition(window_->window(), &winX_, &winY_);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          engine_->SetFocus(true);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          engine_->SetFocus(false);
        }
        break;
      // Touches also arrive as synthetic mouse events; those are skipped so
      // one finger is one pointer.
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
          const Vec2 p =
              window_->WindowToArea(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
          // Presses outside the drawing area are dropped before pressFilter is asked. The upper
          // bounds are exclusive: a width of 540 accepts x from 0 to just below 540.
          if (p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(window_->width()) &&
              p.y < static_cast<float>(window_->height()) && !(pressFilter && pressFilter(p)))
            Input::PointerDown(p);
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          Input::PointerMove(window_->WindowToArea(static_cast<float>(e.motion.x),
                                                   static_cast<float>(e.motion.y)));
        break;
      // Like moves, releases skip both the area check and the filter, so a drag that leaves the
      // area can still end.
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
          Input::PointerUp(window_->WindowToArea(static_cast<float>(e.button.x),
                                                 static_cast<float>(e.button.y)));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // SDL gives finger positions as fractions of the window, so they are scaled to window
        // coordinates first: 0.5 in a 540 wide window is 270.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_->window(), &ww, &wh);
        const Vec2 p = window_->WindowToArea(e.tfinger.x * static_cast<float>(ww),
                                             e.tfinger.y * static_cast<float>(wh));
        // One finger at a time acts as the pointer, and others are ignored until it lifts. A touch
        // taken by pressFilter does not claim touchFinger_, so its later moves and lift do not
        // reach the game.
        if (e.type == SDL_FINGERDOWN && touchFinger_ < 0) {
          if (pressFilter && pressFilter(p)) break;
          touchFinger_ = e.tfinger.fingerId;
          Input::PointerDown(p);
        } else if (e.tfinger.fingerId == touchFinger_) {
          if (e.type == SDL_FINGERMOTION) {
            Input::PointerMove(p);
          } else if (e.type == SDL_FINGERUP) {
            Input::PointerUp(p);
            touchFinger_ = -1;
          }
        }
        break;
      }
      default:
        break;
    }
  }
}

bool App::Step() {
  PumpEvents();
  // Leaves before the engine runs, so the frame in which the window is closed is neither simulated
  // nor counted.
  if (quit_) return false;
  float dt = kHeadlessDt;
  if (window_) {
    const uint64_t now = SDL_GetPerformanceCounter();
    dt = static_cast<float>(static_cast<double>(now - lastTicks_) /
                            static_cast<double>(SDL_GetPerformanceFrequency()));
    // Also the starting point for the pacing below, which therefore leaves out the time spent on
    // events.
    lastTicks_ = now;
    // A stall (a dragged window, a breakpoint) must not turn into a burst of steps.
    dt = std::clamp(dt, 0.0f, 0.1f);
  }
  // Only the engine's frame is timed; the pacing sleep stays out of the statistics.
  const auto t0 = std::chrono::steady_clock::now();
  engine_->Frame(dt);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  stats_.frames++;
  stats_.totalMs += ms;
  stats_.maxMs = std::max(stats_.maxMs, ms);
  if (window_) {
    // Vsync usually paces the loop; the cap covers renderers without it.
    const int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
    const double budget = 1000.0 / fps;
    const uint64_t after = SDL_GetPerformanceCounter();
    const double spent = static_cast<double>(after - lastTicks_) * 1000.0 /
                         static_cast<double>(SDL_GetPerformanceFrequency());
    // Sleeps only when more than 1 ms is left and aims half a millisecond short, because sleeps
    // tend to overrun. At 60 fps the budget is 16.67 ms, so after 5 ms of work it asks for about
    // 11.17 ms.
    if (spent < budget - 1)
      std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(budget - spent - 0.5));
  }
  return true;
}

// Returns 2 for a script with nothing to play it, 1 for a failed start or a missing screenshot,
// and 0 otherwise; in script mode the code comes from runScript. That mode branches off before
// Start, so the script host has to open the app itself.
int App::Run(std::ostream& out, std::ostream& err) {
  if (!options_.script.empty()) {
    if (!runScript) {
      err << "inkway: --script: this build has no game to play a script against yet\n";
      return 2;
    }
    return runScript(*this);
  }
  if (!Start(err)) return 1;
  bool shotOk = true;
  if (!options_.screenshot.empty()) {
    // The back buffer is only readable before it is presented, so the shot is
    // taken inside the render of the last frame.
    renderer_->AddAfterDraw([this, &shotOk](IRenderBackend& g) {
      // With 10 frames asked for, the shot is taken while frame() reads 9.
      if (engine_->frame() + 1 == options_.frames) shotOk = g.SavePNG(options_.screenshot);
    });
  }
  // A negative count runs until Step reports the window closed.
  while (options_.frames < 0 || stats_.frames < options_.frames)
    if (!Step()) break;
  SaveWindow();
  if (!options_.screenshot.empty()) {
    // shotOk starts out true, so the frame count is checked as well: a window closed early has
    // written no picture.
    if (!shotOk || stats_.frames < options_.frames) {
      err << "inkway: could not write " << options_.screenshot << "\n";
      return 1;
    }
    out << "screenshot " << options_.screenshot << " after " << stats_.frames << " frames\n";
  } else if (options_.headless) {
    char line[160];
    std::snprintf(line, sizeof line, "frames %lld, mean %.3f ms, max %.3f ms (%s backend)\n",
                  static_cast<long long>(stats_.frames), stats_.meanMs(), stats_.maxMs,
                  backend_->drawsPixels() ? "offscreen" : "null");
    out << line;
  }
  if (options_.profile)
    out << "frame split over " << engine_->profile().frames() << " frames\n"
        << engine_->profile().Report();
  return 0;
}

void App::RestoreWindow() {
  SDL_Window* w = window_->window();
  // Records the rectangle SDL chose first, so the fields hold real values even when nothing was
  // saved.
  SDL_GetWindowPosition(w, &winX_, &winY_);
  SDL_GetWindowSize(w, &winW_, &winH_);
  if (windowStateFile.empty()) return;
  std::string problem;
  const auto saved = WindowState::Load(windowStateFile, &problem);
  if (!problem.empty()) Log::Info("window: " + problem + "; opening at the default size");
  if (!saved) return;
  // A window saved on a display that has since gone would open out of sight.
  const SDL_Rect want{saved->x, saved->y, saved->width, saved->height};
  bool visible = false;
  for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
    SDL_Rect bounds, overlap;
    // At least 64x64 pixels must lie on one display. On a single 1920x1080 display, a window saved
    // at x = 1900 shows only 20 columns and gets centred instead.
    if (SDL_GetDisplayBounds(d, &bounds) == 0 && SDL_IntersectRect(&want, &bounds, &overlap) &&
        overlap.w >= 64 && overlap.h >= 64)
      visible = true;
  }
  // An explicit --size beats the saved size, but the saved position still applies.
  if (!options_.sizeGiven) SDL_SetWindowSize(w, saved->width, saved->height);
  if (visible)
    SDL_SetWindowPosition(w, saved->x, saved->y);
  else
    SDL_SetWindowPosition(w, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  // Read back because the window manager may not grant exactly what was asked.
  SDL_GetWindowPosition(w, &winX_, &winY_);
  SDL_GetWindowSize(w, &winW_, &winH_);
  if (saved->fullscreen) ToggleFullscreen();
  window_->Relayout();
  Screen::SetSize(window_->width(), window_->height());
}

// In full screen the live size is the display's, so the rectangle remembered from windowed mode is
// written instead. A failed write is logged and does not change the exit code.
void App::SaveWindow() {
  if (!window_ || windowStateFile.empty()) return;
  if (!fullscreen_) {
    SDL_GetWindowPosition(window_->window(), &winX_, &winY_);
    SDL_GetWindowSize(window_->window(), &winW_, &winH_);
  }
  WindowState s{winX_, winY_, winW_, winH_, fullscreen_};
  if (!s.Save(windowStateFile)) Log::Info("window: cannot write " + windowStateFile.string());
}

void App::ToggleFullscreen() {
  if (!window_) return;
  SDL_Window* w = window_->window();
  if (!fullscreen_) {
    // Must be read before the switch; afterwards the window reports its full-screen rectangle.
    SDL_GetWindowPosition(w, &winX_, &winY_);
    SDL_GetWindowSize(w, &winW_, &winH_);
  }
  if (SDL_SetWindowFullscreen(w, fullscreen_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Log::Info(std::string("window: full screen refused: ") + SDL_GetError());
    return;
  }
  // Flipped only once SDL has agreed, so a refusal leaves the flag matching the real window.
  fullscreen_ = !fullscreen_;
  // Not every window manager (or none at all) puts the window back as it
  // was, so the remembered rectangle is asked for again.
  if (!fullscreen_) {
    const int x = winX_, y = winY_, width = winW_, height = winH_;
    SDL_SetWindowSize(w, width, height);
    SDL_SetWindowPosition(w, x, y);
  }
  window_->Relayout();
  Screen::SetSize(window_->width(), window_->height());
}

void App::DrawDebug(IRenderBackend& g) {
  // The split of the last second of frames; the frame being drawn is not in it yet.
  constexpr size_t kWindow = 60;
  const FrameProfile& profile = engine_->profile();
  // One heading plus kCount + 1 rows, as the loop below includes kCount itself; that makes kCount
  // + 2 lines. snprintf cuts anything longer than 95 characters.
  char lines[FrameSplit::kCount + 2][96];
  std::snprintf(lines[0], sizeof lines[0], "frame %lld   min / median / max ms",
                static_cast<long long>(stats_.frames));
  for (int p = 0; p <= FrameSplit::kCount; ++p) {
    const FrameProfile::Stat st = profile.Of(p, kWindow);
    std::snprintf(lines[p + 1], sizeof lines[p + 1], "%-8s %6.2f %6.2f %6.2f", FrameSplit::Name(p),
                  st.min, st.median, st.max);
  }
  TextStyle s;
  s.size = 16;
  s.color = Color{1, 1, 1, 1};
  s.align = TextAlign::Left;
  s.valign = TextVAlign::Top;
  s.style = FontStyle::Regular;
  const float h = static_cast<float>(g.height());
  constexpr float kLine = 20;
  const int count = FrameSplit::kCount + 2;
  g.FillRect({0, h - 6 - kLine * count, 280, 6 + kLine * count}, Color{0, 0, 0, 0.5f});
  for (int i = 0; i < count; ++i)
    g.DrawText(lines[i], {6, h - 4 - kLine * static_cast<float>(i + 1), 274, kLine}, s);
}

}  // namespace inkway
