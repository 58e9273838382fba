#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "script/EventSink.h"
#include "script/Script.h"

namespace inkway::script {

// What the script runner needs of a running game. The app implements it
// over the real game; tests may implement it over a small scene.
class GameHost {
 public:
  virtual ~GameHost() = default;
  // Builds the game; `firstBoot` is false after a restart (start prefs are
  // written only once, before the very first start).
  virtual void Boot(const Start& start, EventSink& events, bool firstBoot) = 0;
  // Tears the game down as completely as the end of the process would.
  virtual void Shutdown() = 0;
  virtual void RunFrame() = 0;
  virtual Vec2 WorldToScreen(Vec2 world) = 0;
  // Centre of a named active UI object in screen pixels, or nothing.
  virtual std::optional<Vec2> TapPoint(const std::string& object) = 0;
  virtual bool SetText(const std::string& object, const std::string& text) = 0;
  virtual void SetNetwork(bool on) = 0;
  virtual void SetFocus(bool on) = 0;
  // "+4h", "+30m", "+10s" or a local date-time; false when unreadable.
  virtual bool ShiftClock(const std::string& shift) = 0;
  virtual bool Screenshot(const std::string& path) = 0;
  // False when no full-screen advert on screen can take the action.
  virtual bool AdAction(const Ad& ad) = 0;
  virtual void AdLoadResult(const AdLoad& load) = 0;
  virtual void AdPaidEvent(const AdPaid& paid) = 0;
  virtual nlohmann::json State() = 0;
};

}  // namespace inkway::script
