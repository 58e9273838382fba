/*
 * Owns the services, scene and per-frame hooks of one run of the game, and takes them down in a
 * fixed order. Open reads the assets, then picks the preference store and either fake or desktop
 * services; Build adds audio, physics, UI and game objects to the app's engine. After that the
 * work happens in engine callbacks: scheduler and dispatcher run before each frame, audio and the
 * fake clock after each update. Several globals (Prefs, Time, Input, the tween and animation
 * systems, the current physics world) are bound to the session, so its destructor resets them.
 */
#include "GameSession.h"

#include <iostream>

#include "AdOverlay.h"
#include "App.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenEngine.h"
#include "game/common/GameRandom.h"
#include "game/common/GameServices.h"
#include "game/core/GameController.h"
#include "game/core/LevelFile.h"
#include "game/core/LevelFileError.h"
#include "game/drawing/DrawController.h"
#include "game/scene/GameConfig.h"
#include "game/scene/GameScene.h"
#include "game/scene/UiScene.h"
#include "levels/StrokeRecorder.h"
#include "platform/ads/AdsConfig.h"
#include "platform/ads/LocalAdsSdk.h"
#include "platform/ads/MainThreadAdsSdk.h"
#include "platform/analytics/LocalAnalyticsClient.h"
#include "platform/async/DispatcherPoster.h"
#include "platform/async/ServiceScheduler.h"
#include "platform/async/UtcClock.h"
#include "platform/attribution/LocalAttributionSdk.h"
#include "platform/clock/DesktopClock.h"
#include "platform/clock/FakeClock.h"
#include "platform/dispatch/MainThreadDispatcher.h"
#include "platform/haptics/DesktopHaptics.h"
#include "platform/haptics/FakeHaptics.h"
#include "platform/link/DesktopLinkOpener.h"
#include "platform/link/FakeLinkOpener.h"
#include "platform/network/DesktopNetwork.h"
#include "platform/network/FakeNetwork.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"
#include "platform/remoteconfig/LocalServicePlatform.h"
#include "platform/settings/Settings.h"

namespace inkway {

// Nothing is loaded here. The app is held by reference and the script start by plain pointer, so
// both must outlive their use by the session.
GameSession::GameSession(App& app, SessionOptions options)
    : app_(app), options_(std::move(options)) {}

// Members not reset in the body are destroyed after it, in reverse order of declaration, so moving
// a declaration in the header also changes teardown.
GameSession::~GameSession() {
  // The scene goes first so no component outlives the services it calls;
  // the scheduler goes after every advert object it handed out.
  app_.pressFilter = nullptr;
  app_.ResetEngine();
  overlay_.reset();
  // The registry holds plain pointers to the services, so it is cleared while they still exist.
  registry_.Clear();
  TweenEngine::Main().Clear();
  AnimationSystem::Main().Clear();
  // The global pointer is dropped before the world it points to is destroyed; Prefs::Bind(nullptr)
  // below does the same for the store.
  PhysicsWorld::SetCurrent(nullptr);
  physics_.reset();
  // The adapter was built on a reference to ads_, so it goes first.
  adsAdapter_.reset();
  ads_.reset();
  // Stopping the scheduler cancels a fetch still in flight, and its continuation
  // reads the remote configuration on a worker: the configuration and the service
  // platform must outlive the scheduler's last job.
  scheduler_.reset();
  remote_.reset();
  platform_.reset();
  Prefs::Bind(nullptr);
  prefs_.reset();
  // These are process-wide, and a restart builds another session in the same process, which must
  // not inherit old time or input.
  Time::Reset();
  Input::Reset();
}

// Collects fractions until a whole second is due, since the fake clock is advanced in whole
// seconds. With 0.4 owed, a call with 0.7 makes 1.1: the clock moves by 1 and 0.1 stays owed. With
// a desktop clock there is nothing to move.
void GameSession::AdvanceClocks(double seconds) {
  if (!fakeClock_) return;
  clockDebt_ += seconds;
  const auto whole = static_cast<int64_t>(clockDebt_);
  if (whole > 0) {
    fakeClock_->Advance(whole);
    clockDebt_ -= static_cast<double>(whole);
  }
}

// Later steps build on earlier ones: settings choose the network, the clock feeds the services,
// and the scheduler must exist before adverts and remote configuration. An exception leaves
// opened_ false.
void GameSession::Open() {
  const auto& assets = options_.assets;
  // Asset files are read before the store is opened, so a bad level file
  // stops the game without touching anything saved.
  config_ = std::make_unique<game::GameConfig>(game::GameScene::LoadConfig(assets));
  levels_ = game::GameScene::LoadLevels(assets);
  Physics2D::LoadSettings(assets / "config" / "physics.json");
  settings_ = std::make_unique<Settings>(
      Settings::Load(assets / "config" / "settings.json", options_.dataDir / "settings.json"));

  // Level 0 means that no level was chosen and passes this test. The check comes before the store
  // is opened, so a wrong number changes nothing saved.
  if (options_.level > static_cast<int>(levels_.size()))
    throw game::LevelFileError((assets / "levels").string(), "/",
                               "--level " + std::to_string(options_.level) + ": there are only " +
                                   std::to_string(levels_.size()) + " levels");
  prefs_ = options_.level > 0 ? PrefStore::OpenInMemory() : PrefStore::Open(options_.dataDir);
  Prefs::Bind(prefs_.get());
  // Must follow Prefs::Bind, as it writes through the bound store. The option counts from 1 and
  // the preference from 0, so level 3 is stored as 2.
  if (options_.level > 0) Prefs::SetInt("level", options_.level - 1);

  const script::Start* start = options_.start;
  if (options_.scripted) {
    auto fake = std::make_unique<FakeClock>();
    if (start && start->clock) {
      // Text that does not parse is ignored, and the fake clock keeps the time it was created
      // with.
      if (auto dt = DateTime::Parse(*start->clock)) fake->SetLocal(*dt);
    }
    if (start) fake->SetUtcOffsetHours(static_cast<int>(start->utcOffsetHours));
    // The plain pointer keeps the fake type reachable after ownership moves to the interface
    // pointer. It stays null outside script mode, which turns AdvanceClocks into a no-op.
    fakeClock_ = fake.get();
    clock_ = std::move(fake);
    auto net = std::make_unique<FakeNetwork>();
    net->SetReachable(start ? start->network : true);
    fakeNetwork_ = net.get();
    network_ = std::move(net);
    haptics_ = std::make_unique<FakeHaptics>();
    link_ = std::make_unique<FakeLinkOpener>();
  } else {
    clock_ = std::make_unique<DesktopClock>();
    // A network choice given in the options wins over the one in the settings file.
    network_ =
        std::make_unique<DesktopNetwork>(options_.network ? options_.network : settings_->network);
    haptics_ = std::make_unique<DesktopHaptics>([] { return Time::unscaledTime(); });
    link_ = std::make_unique<DesktopLinkOpener>();
  }
  if (start && start->seed) game::GameRandom::Seed(*start->seed);

  dispatcher_ = std::make_unique<MainThreadDispatcher>();
  poster_ = std::make_unique<DispatcherPoster>(*dispatcher_);
  scheduler_ = std::make_unique<ServiceScheduler>(options_.scripted ? SchedulerClock::GameTime
                                                                    : SchedulerClock::RealTime);
  ads_ = std::make_unique<LocalAdsSdk>(*scheduler_, AdsConfig::Load(assets / "config" / "ads.json"),
                                       options_.scripted);
  // The game is handed this adapter and not ads_ itself; the adapter is given the poster, whose
  // dispatcher is drained at the start of each frame.
  adsAdapter_ = std::make_unique<MainThreadAdsSdk>(*ads_, *poster_);
  // clock_ is declared before the services that receive this time source, so it is destroyed after
  // them.
  const UtcClock utc = UtcClockFrom(*clock_);
  attribution_ = std::make_unique<LocalAttributionSdk>(options_.dataDir, utc);
  analytics_ = std::make_unique<LocalAnalyticsClient>(options_.dataDir, utc);
  platform_ = std::make_unique<LocalServicePlatform>(*scheduler_, options_.dataDir,
                                                     assets / "config" / "remote_config.json");
  remote_ = std::make_unique<LocalRemoteConfig>(
      *scheduler_, assets / "config" / "remote_config.json", options_.dataDir, utc);
  // Set last, so that only a fully opened session counts as open and Build does not open it a
  // second time.
  opened_ = true;
}

// Expects to run once per session, because it adds callbacks and overlay passes each time.
// Services are registered before the hook and the scene, so objects that wake during the build
// find them.
void GameSession::Build() {
  if (!opened_) Open();
  const auto& assets = options_.assets;
  const game::GameConfig& config = *config_;
  const std::vector<game::LevelData>& levels = levels_;
  const script::Start* start = options_.start;

  AudioDeviceOptions ao;
  ao.silent = options_.scripted || app_.options().headless;
  audio_ = std::make_unique<AudioDevice>(ao);
  sounds_ = std::make_unique<AudioLibrary>();
  sounds_->LoadDirectory(assets / "sounds");
  // A sound that fails to load is logged and does not stop the game.
  for (const auto& e : sounds_->Errors()) Log::Error(e);

  Engine& engine = app_.engine();
  Time::SetFixedDeltaTime(config.fixedDeltaTime);
  physics_ = std::make_unique<PhysicsWorld>();
  physics_->Attach(engine);
  TweenEngine::Main().AttachTo(engine);
  AnimationSystem::Main().AttachTo(engine);
  WireFrame();

  game::GameServices services;
  services.clock = clock_.get();
  services.network = network_.get();
  services.haptics = haptics_.get();
  services.analytics = analytics_.get();
  services.ads = adsAdapter_.get();
  services.attribution = attribution_.get();
  services.servicePlatform = platform_.get();
  services.remoteConfig = remote_.get();
  services.settings = settings_.get();
  registry_.services = services;

  // The last point where observers can be attached before scene objects start using the services.
  if (beforeScene) beforeScene(*this);

  game::UiOptions ui;
  ui.haptics = haptics_.get();
  ui.linkOpener = link_.get();
  ui.network = network_.get();
  ui.storeLink = settings_->storePageLink;
  ui.assets = assets;
  ui.sounds = sounds_.get();
  ui.debug = options_.debug || (start && start->debug);
  ui.levelCount = static_cast<int>(levels.size());
  ui.hintPrice = config.hintPrice;
  ui_ = std::make_unique<game::UiRefs>();
  objects_ = std::make_unique<game::GameSceneObjects>();
  Scene& scene = engine.scene();
  {
    // The batch covers UI, game objects and their wiring together. WireUi comes last because it
    // dereferences the game and the levels that GameScene::Build has just returned.
    Scene::BatchScope batch(scene);
    game::BuildUi(scene, config, ui, *ui_);
    *objects_ = game::GameScene::Build(scene, config, levels, services);
    game::WireUi(*ui_, *objects_->game, *objects_->levels);
  }
  // Recording needs a chosen level of at least 1, since the index is the level minus one: level 1
  // reads levels[0].
  if (options_.record) {
    const game::LevelData& l = levels[static_cast<size_t>(options_.level - 1)];
    WireRecorder(l.file, l.solution.speed);
  }
  overlay_ = std::make_unique<AdOverlay>(*ads_);
  // The pass holds a plain pointer to the overlay, so it must not be drawn once the session is
  // gone.
  app_.renderer().AddOverlayPass([o = overlay_.get()](IRenderBackend& g) { o->Draw(g); }, 500);
  // In script mode presses are not routed to the overlay, because there the script itself answers
  // the adverts.
  if (!options_.scripted)
    app_.pressFilter = [this](Vec2 p) {
      return overlay_->Press(p, app_.backend().width(), app_.backend().height());
    };
}

void GameSession::WireRecorder(const std::filesystem::path& levelFile, float speed) {
  // A solution is written once it has won, so a failed try never replaces a
  // good one; a counter stroke is meant to lose, so it is written on release.
  struct State {
    bool played = false, won = false;
    std::vector<Vec2> points;
  };
  // The callback compares this frame's flags with the last ones kept in st, so it acts once when a
  // flag turns true and not on every frame it stays true. File path and speed are captured by
  // value because the callback outlives this call.
  app_.engine().afterUpdate.push_back([this, levelFile, speed, st = State{}](float, float) mutable {
    const bool played = objects_->game->played();
    const bool won = objects_->game->finish();
    // The stroke is copied on the frame play begins, so a later win writes that stroke whatever
    // the draw controller holds by then. It must come before the write below, which for a counter
    // stroke happens on the same frame.
    if (played && !st.played) st.points = levels::ThinStroke(objects_->draw->points());
    const bool counter = !options_.counter.empty();
    if ((counter && played && !st.played) || (!counter && won && !st.won)) {
      std::string problem;
      const std::string what =
          counter ? "counter stroke of \"" + options_.counter + "\"" : "solution";
      if (levels::RecordStroke(levelFile, options_.counter, st.points, speed, problem))
        std::cout << "inkway: recorded " << st.points.size() << " points as the " << what << " of "
                  << levelFile.string() << std::endl;
      else
        std::cerr << "inkway: " << problem << std::endl;
    }
    // Updated on every frame: when played falls back to false for another try, the next start
    // captures a new stroke.
    st.played = played;
    st.won = won;
  });
}

void GameSession::WireFrame() {
  Engine& engine = app_.engine();
  // Worker results first (on game time they are computed right here), then
  // the callbacks they posted, before anything reads input.
  engine.preFrame.push_back([this] {
    // The step matches the 1/60 second that the script host passes to each engine frame, so
    // services and game advance together.
    if (options_.scripted) scheduler_->Advance(1.0 / 60.0);
    dispatcher_->Drain();
  });
  // Unscaled time is used so that a slowed or stopped game time does not hold back audio or the
  // clock.
  engine.afterUpdate.push_back([this](float, float unscaled) {
    audio_->Update(unscaled);
    AdvanceClocks(unscaled);
  });
}

}  // namespace inkway
