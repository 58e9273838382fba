#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"

namespace inkway::script {

// A script that cannot be run as written; exits with status 2.
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Start {
  std::optional<std::string> clock;  // local "YYYY-MM-DDTHH:MM:SS"
  double utcOffsetHours = 0;
  bool network = true;
  std::optional<uint32_t> seed;
  nlohmann::json prefs = nlohmann::json::object();
  int screenW = 1080, screenH = 1920;
  bool debug = false;
  nlohmann::json ads = nlohmann::json::object();       // format -> "fill" | "fail"
  nlohmann::json services = nlohmann::json::object();  // dependencies, fetch, remote
};

struct Wait {
  int frames;
};
struct Until {
  nlohmann::json match;
  double timeout;
};
struct Stroke {
  std::vector<Vec2> points;
  float speed;
};
struct Press {
  Vec2 at;
};
struct Move {
  Vec2 to;
  int frames;
};
struct Release {};
struct Tap {
  std::string object;
};
struct Type {
  std::string object, text;
};
struct Network {
  bool on;
};
struct Focus {
  bool on;
};
struct Clock {
  std::string shift;
};
struct Restart {};
// A key pressed and let go: "r" or "escape".
struct Key {
  std::string name;
};
struct Screenshot {
  std::string path;
};
struct Ad {
  std::string action;
  std::string message;
};  // reward | close | failToShow
struct AdLoad {
  std::string format, result;
};
struct AdPaid {
  std::string format;
  int64_t micros;
  std::string currency;
};

using Step = std::variant<Wait, Until, Stroke, Press, Move, Release, Tap, Type, Network, Focus,
                          Clock, Restart, Screenshot, Ad, AdLoad, AdPaid, Key>;

struct Script {
  Start start;
  std::vector<Step> steps;
  std::vector<std::string> stepNames;  // "step 3 (tap)" for messages
};

Script ParseScript(const nlohmann::json& j);
Script LoadScript(const std::string& path);

}  // namespace inkway::script
