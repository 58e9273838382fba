/*
 * Runs the game for a script: it boots and restarts sessions, steps frames, carries out script
 * actions and turns what the game does into events. Boot creates a session whose beforeScene hook
 * calls Observe, which attaches the service observers before any scene object wakes. RunFrame
 * advances the engine by a fixed step and then polls for changes that have no observer. Shutdown
 * keeps the fake clock and network state, so that a later Boot can continue from them.
 */
#include "ScriptHost.h"

#include <algorithm>
#include <iostream>

#include "App.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioDevice.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/drawing/DrawController.h"
#include "game/scene/GameScene.h"
#include "platform/ads/AdFormat.h"
#include "platform/ads/LocalAdsSdk.h"
#include "platform/analytics/LocalAnalyticsClient.h"
#include "platform/async/TaskStatus.h"
#include "platform/attribution/LocalAttributionSdk.h"
#include "platform/clock/FakeClock.h"
#include "platform/haptics/IHaptics.h"
#include "platform/link/ILinkOpener.h"
#include "platform/network/FakeNetwork.h"
#include "platform/remoteconfig/ConfigInfo.h"
#include "platform/remoteconfig/DependencyStatus.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"
#include "platform/remoteconfig/LocalServicePlatform.h"

namespace inkway {

using nlohmann::json;

namespace {
// A preference is either a 32-bit integer or a string; std::get would throw for any other
// alternative.
json PrefJson(const PrefValue& v) {
  if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
  return std::get<std::string>(v);
}
}  // namespace

ScriptHost::ScriptHost(App& app, std::filesystem::path assets, std::filesystem::path dataDir,
                       bool debug)
    : app_(app), assets_(std::move(assets)), dataDir_(std::move(dataDir)), debug_(debug) {}

// Observers and the log listener capture this object, so they must be gone before it is.
ScriptHost::~ScriptHost() {
  Shutdown();
}

// Filters active-state changes by object name, so a renamed scene object would drop out of the
// events. The set is built once and shared.
const std::set<std::string>& ScriptHost::WatchedObjects() {
  static const std::set<std::string> names = {
      "loadingScreen",    "mainScreen",    "winPanelOb",  "btnContinue",   "btnX2Reward",
      "btnWatchAds",      "btnShop",       "btnReset",    "btnSkip",       "btnSetting",
      "setting",          "shop",          "popBuy",      "btnConfirm",    "ratePop",
      "noInternetPopup",  "comingSoon",    "handSuggest", "blockInput",    "objTransfer",
      "boxCoin",          "coinFly",       "level",       "txtLevelCheat", "levelCheat",
      "btnCheat",         "tutorial",      "toast",       "levelMap",      "hintGhost",
      "lastAttemptGhost", "settingPanelOb"};
  return names;
}

// The order is log listener, saved preferences, session, window, scene, active observer. The start
// data and the sink are kept by pointer, so both must stay alive while the session uses them.
void ScriptHost::Boot(const script::Start& start, script::EventSink& events, bool firstBoot) {
  events_ = &events;
  // Listening before the store opens: its report of a damaged file is news.
  if (logListener_ < 0) {
    // Registered only when no listener is held, which a negative id marks; a second one would
    // report each line twice.
    logListener_ = Log::AddListener([this](LogLevel level, const std::string& text) {
      events_->Emit({{"kind", "log"},
                     {"level", level == LogLevel::Error ? "error" : "info"},
                     {"text", text}});
    });
  }
  // A first boot starts from the script's own clock and network; a restart keeps the stored
  // values, and Observe applies them.
  if (firstBoot) {
    keptClock_.reset();
    keptNetwork_.reset();
  }
  // The store is local to this block, so it is destroyed before the session opens its own on the
  // same folder. Strings are saved as strings, and any other value is read as a 32-bit integer.
  if (firstBoot && !start.prefs.empty()) {
    // Written as an earlier run of the game would have left them.
    auto store = PrefStore::Open(dataDir_);
    for (auto& [k, v] : start.prefs.items()) {
      if (v.is_string())
        store->SetString(k, v.get<std::string>());
      else
        store->SetInt(k, v.get<std::int32_t>());
    }
  }
  SessionOptions so;
  so.assets = assets_;
  so.dataDir = dataDir_;
  so.debug = debug_;
  so.scripted = true;
  so.start = &start;
  // A session that fails to build (a bad level file) is never kept, so
  // teardown only meets whole sessions.
  auto session = std::make_unique<GameSession>(app_, so);
  // Must be set before Build, which calls it once the services exist.
  session->beforeScene = [this](GameSession& s) { Observe(s); };
  try {
    // The store and the files are opened before the window, so a start-up
    // failure is told with nothing on screen, as in the other modes.
    session->Open();
    app_.Open();
    session->Build();
  } catch (...) {
    // The listener would otherwise outlast the failed boot; the exception then goes on to the
    // caller.
    if (logListener_ >= 0) Log::RemoveListener(logListener_);
    logListener_ = -1;
    throw;
  }
  session_ = std::move(session);
  // Panels hidden while the scene is built are not news; changes from the
  // first frame on are.
  app_.engine().scene().SetActiveObserver([this](GameObject& go, bool active) {
    if (WatchedObjects().count(go.name()))
      events_->Emit({{"kind", "ui"}, {"object", go.name()}, {"active", active}});
  });
  // Clearing both makes the following Poll report the current level as new and record button
  // states afresh without events.
  lastLevel_ = 0;
  interactable_.clear();
  Poll();
}

// Kept values are applied after the session has set its start values, so after a restart they win
// over the script's start clock and network.
void ScriptHost::Observe(GameSession& s) {
  const script::Start* start = s.options().start;
  if (keptClock_ && s.fakeClock()) s.fakeClock()->SetLocal(*keptClock_);
  if (keptNetwork_ && s.fakeNetwork()) s.fakeNetwork()->SetReachable(*keptNetwork_);
  s.prefs().SetWriteObserver([this](const std::string& key, const std::optional<PrefValue>& v) {
    json ev{{"kind", "pref"}, {"key", key}};
    // An empty optional means that the key was removed, so the event carries "deleted" and no
    // value.
    if (v)
      ev["value"] = PrefJson(*v);
    else
      ev["deleted"] = true;
    events_->Emit(ev);
  });
  s.analytics().SetObserver([this](const std::string& name) {
    events_->Emit({{"kind", "analytics"}, {"name", name}});
  });
  s.attribution().SetObserver([this](const AdRevenue& r) {
    events_->Emit({{"kind", "revenue"}, {"value", r.revenue}, {"currency", r.currency}});
  });
  s.ads().SetObserver([this](AdFormat f, const std::string& event) {
    events_->Emit({{"kind", "ad"}, {"format", std::string(AdFormatName(f))}, {"event", event}});
  });
  s.audio().Backend().SetPlayObserver([this](const AudioPlayEvent& e) {
    // Looping clips are reported as "theme" and one-shot clips as "sound".
    json ev{{"kind", e.loop ? "theme" : "sound"}, {"name", e.clipName}};
    if (e.muted) ev["muted"] = true;
    events_->Emit(ev);
  });
  s.haptics().SetObserver([this](int ms) { events_->Emit({{"kind", "vibrate"}, {"ms", ms}}); });
  s.linkOpener().SetObserver([this](const std::string& url) {
    events_->Emit({{"kind", "link"}, {"url", url}});
  });
  if (!start) return;
  // Unknown advert formats are skipped. Only "fail" makes loading fail; any other text counts as a
  // fill.
  for (auto& [format, result] : start->ads.items())
    if (auto f = ParseAdFormat(format))
      s.ads().SetLoadOutcome(*f, result == "fail" ? AdLoadOutcome::Fail : AdLoadOutcome::Fill);
  const json& sv = start->services;
  if (auto d = sv.find("dependencies"); d != sv.end() && d->is_string())
    if (auto st = ParseDependencyStatus(d->get<std::string>()))
      s.servicePlatform().SetScriptedStatus(*st);
  if (auto f = sv.find("fetch"); f != sv.end() && f->is_object()) {
    const std::string task = f->value("task", "completed");
    // Anything but "faulted" or "cancelled" counts as completed. If the status name is not
    // recognised, no scripted fetch is set.
    const TaskStatus ts = task == "faulted"     ? TaskStatus::Faulted
                          : task == "cancelled" ? TaskStatus::Cancelled
                                                : TaskStatus::Completed;
    if (auto info = ConfigInfo::FromStatusName(f->value("status", "success")))
      s.remoteConfig().SetScriptedFetch(ts, *info);
  }
  if (auto r = sv.find("remote"); r != sv.end() && r->is_object())
    s.remoteConfig().SetScriptedValues(*r);
}

// Does nothing without a session, so an explicit call followed by the destructor is fine. Clock
// and network are read first, because they are destroyed with the session.
void ScriptHost::Shutdown() {
  if (!session_) return;
  if (session_->fakeClock()) keptClock_ = session_->fakeClock()->LocalNow();
  if (session_->fakeNetwork()) keptNetwork_ = session_->fakeNetwork()->IsReachable();
  // Teardown is not play: nothing it does becomes an event.
  app_.engine().scene().SetActiveObserver(nullptr);
  if (logListener_ >= 0) Log::RemoveListener(logListener_);
  logListener_ = -1;
  session_->prefs().SetWriteObserver(nullptr);
  session_->audio().Backend().SetPlayObserver(nullptr);
  session_.reset();
  if (logListener_ >= 0) Log::RemoveListener(logListener_);
  logListener_ = -1;
}

// The fixed step makes game time depend on the number of frames and not on the speed of the
// machine.
void ScriptHost::RunFrame() {
  app_.engine().Frame(1.0f / 60.0f);
  Poll();
}

void ScriptHost::Poll() {
  auto* lm = game::LevelManager::Instance();
  if (lm && lm->curLevel()) {
    // Levels are compared by object handle and not by index, so rebuilding the same level after a
    // retry is reported too.
    const uint64_t id = lm->curLevel()->GetHandle().id;
    if (id != lastLevel_) {
      lastLevel_ = id;
      events_->Emit({{"kind", "level"}, {"built", lm->indexLevel()}});
    }
  }
  for (const char* name : {"btnWatchAds", "btnX2Reward", "btnConfirm"}) {
    GameObject* go = Watched(name);
    if (!go) continue;
    auto* b = go->GetComponent<Button>();
    if (!b) continue;
    // The first sighting only stores the button's state. If it is first seen as false, nothing is
    // emitted; a change to true emits one event, and further frames at true emit none.
    auto it = interactable_.find(name);
    if (it == interactable_.end() || it->second != b->interactable()) {
      const bool first = it == interactable_.end();
      interactable_[name] = b->interactable();
      if (!first)
        events_->Emit({{"kind", "ui"}, {"object", name}, {"interactable", b->interactable()}});
    }
  }
}

// Remembers each object by name, so the scene is searched only when the remembered one is gone or
// being destroyed. A name that is not found is searched for again on the next call.
GameObject* ScriptHost::Watched(const std::string& name) {
  Ref<GameObject>& known = watched_[name];
  GameObject* go = known.Get();
  if (!go || go->IsDestroying()) {
    go = app_.engine().scene().Find(name);
    known = go;
  }
  return go;
}

// World points are taken on the z = 0 plane. Without a main camera the input comes back unchanged.
Vec2 ScriptHost::WorldToScreen(Vec2 world) {
  Camera* cam = Camera::main();
  if (!cam) return world;
  return cam->WorldToScreenPoint(Vec3(world, 0)).xy();
}

// An object that is missing, or hidden by itself or by a parent, gives no point, so a script
// cannot tap what is not shown.
std::optional<Vec2> ScriptHost::TapPoint(const std::string& object) {
  Canvas* canvas = Canvas::current();
  if (!canvas) return std::nullopt;
  GameObject* go = app_.engine().scene().Find(object);
  if (!go || !go->activeInHierarchy()) return std::nullopt;
  return canvas->ScreenCenterOf(*go);
}

// Prefers a Text on the object itself and then looks among its children, so a button can be named
// to change its label. False means that no object or no Text was found.
bool ScriptHost::SetText(const std::string& object, const std::string& text) {
  GameObject* go = app_.engine().scene().Find(object);
  if (!go) return false;
  Text* t = go->GetComponent<Text>();
  if (!t) t = go->GetComponentInChildren<Text>(true);
  if (!t) return false;
  t->SetText(text);
  return true;
}

void ScriptHost::SetNetwork(bool on) {
  if (session_ && session_->fakeNetwork()) session_->fakeNetwork()->SetReachable(on);
}

void ScriptHost::SetFocus(bool on) {
  app_.engine().SetFocus(on);
}

bool ScriptHost::ShiftClock(const std::string& shift) {
  FakeClock* clock = session_ ? session_->fakeClock() : nullptr;
  if (!clock) return false;
  // Tried on a copy first: a clock pushed past the years the game computes
  // its day keys and stamps for is refused, not overflowed.
  FakeClock probe = *clock;
  if (!probe.Shift(shift)) return false;
  // Both limits are inclusive: a shift that lands in 2200 is accepted and one that lands in 2201
  // is refused. The session's clock changes only in the last line.
  const int year = probe.LocalNow().year;
  if (year < 1970 || year > 2200) return false;
  return clock->Shift(shift);
}

bool ScriptHost::Screenshot(const std::string& path) {
  // Under --profile every frame is drawn, and each screenshot closes a
  // stretch of the run whose split is printed, so a script of screens
  // measures each screen.
  if (app_.options().profile) {
    const FrameProfile& profile = app_.engine().profile();
    // The frame count belongs to one engine, so a mark taken on another engine is dropped.
    if (&app_.engine() != markEngine_) profileMark_ = 0;
    markEngine_ = &app_.engine();
    // With a mark of 40 and 100 frames, 60 are reported. The minimum keeps the unsigned
    // subtraction from wrapping if the mark is larger than the count: 300 against 120 gives 0.
    const size_t frames = profile.frames() - std::min(profileMark_, profile.frames());
    profileMark_ = profile.frames();
    std::cerr << "frame split of the " << frames << " frames before " << path << "\n"
              << profile.Report(frames);
  }
  return app_.RenderTo(path);
}

// Any action other than "reward" and "close" is treated as a failure to show, with the script's
// message.
bool ScriptHost::AdAction(const script::Ad& ad) {
  if (!session_) return false;
  LocalAdsSdk& ads = session_->ads();
  if (ad.action == "reward") return ads.ScriptReward();
  if (ad.action == "close") return ads.ScriptClose();
  return ads.ScriptFailToShow(ad.message);
}

// Needs a booted session. A format name that does not parse is ignored, as in AdPaidEvent.
void ScriptHost::AdLoadResult(const script::AdLoad& load) {
  if (auto f = ParseAdFormat(load.format))
    session_->ads().SetLoadOutcome(
        *f, load.result == "fail" ? AdLoadOutcome::Fail : AdLoadOutcome::Fill);
}

void ScriptHost::AdPaidEvent(const script::AdPaid& paid) {
  if (auto f = ParseAdFormat(paid.format))
    session_->ads().ScriptPaid(*f, paid.micros, paid.currency);
}

// Writes the same top-level keys at every stage of the run: without a session the preferences are
// an empty object, and a missing manager gives 0 or false. Scripts can therefore compare keys
// without first testing that they exist.
json ScriptHost::State() {
  json st;
  json prefs = json::object();
  if (session_)
    for (const PrefEntry& e : session_->prefs().Entries()) prefs[e.key] = PrefJson(e.value);
  st["prefs"] = prefs;
  auto* gc = game::GameController::Instance();
  auto* lm = game::LevelManager::Instance();
  auto* dc = game::DrawController::Instance();
  st["indexLevel"] = lm ? lm->indexLevel() : 0;
  st["finish"] = gc && gc->finish();
  st["pause"] = gc && gc->pause();
  st["played"] = gc && gc->played();
  st["watchX2Reward"] = gc && gc->watchX2Reward();
  st["loadDone"] = gc && gc->loadDone();
  st["countDowning"] = gc && gc->countDowning;
  st["cantShowAds"] = gc && gc->cantShowAds;
  st["drawed"] = dc && dc->drawed;
  st["points"] = dc ? dc->pointsCount : 0;
  return st;
}

}  // namespace inkway
