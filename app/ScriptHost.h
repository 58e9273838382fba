#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "GameSession.h"
#include "engine/scene/GameObject.h"
#include "platform/clock/DateTime.h"
#include "script/GameHost.h"

namespace inkway {

class App;

// The script mode's view of the real game: builds a scripted session,
// turns everything observable into events, and rebuilds on a restart.
class ScriptHost : public script::GameHost {
 public:
  ScriptHost(App& app, std::filesystem::path assets, std::filesystem::path dataDir, bool debug);
  ~ScriptHost() override;

  void Boot(const script::Start& start, script::EventSink& events, bool firstBoot) override;
  void Shutdown() override;
  void RunFrame() override;
  Vec2 WorldToScreen(Vec2 world) override;
  std::optional<Vec2> TapPoint(const std::string& object) override;
  bool SetText(const std::string& object, const std::string& text) override;
  void SetNetwork(bool on) override;
  void SetFocus(bool on) override;
  bool ShiftClock(const std::string& shift) override;
  bool Screenshot(const std::string& path) override;
  bool AdAction(const script::Ad& ad) override;
  void AdLoadResult(const script::AdLoad& load) override;
  void AdPaidEvent(const script::AdPaid& paid) override;
  nlohmann::json State() override;

  // The objects whose showing and hiding become `ui` events.
  static const std::set<std::string>& WatchedObjects();

 private:
  void Observe(GameSession& s);
  void Poll();
  // A button Poll watches, found by name once and again only once it is
  // gone: a name search over the whole scene each frame costs more than the
  // frame itself.
  GameObject* Watched(const std::string& name);
  App& app_;
  std::filesystem::path assets_, dataDir_;
  bool debug_;
  script::EventSink* events_ = nullptr;
  std::unique_ptr<GameSession> session_;
  int logListener_ = -1;
  uint64_t lastLevel_ = 0;
  std::map<std::string, bool> interactable_;
  std::map<std::string, Ref<GameObject>> watched_;
  // What the script changed of the clock and the network, carried over a restart.
  std::optional<DateTime> keptClock_;
  std::optional<bool> keptNetwork_;
  // Where the last --profile stretch ended (frames of that engine).
  const Engine* markEngine_ = nullptr;
  size_t profileMark_ = 0;
};

}  // namespace inkway
