#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "common/common_temp_dir.h"

namespace inkway::scenario {

namespace fs = std::filesystem;
using nlohmann::json;

// What one run of the game binary left behind.
struct Outcome {
  int code = -1;
  std::vector<json> events;
  std::string err;

  // Events that carry every field of `match` with the same value.
  std::vector<json> All(const json& match) const;
  std::optional<json> First(const json& match) const;
  size_t Count(const json& match) const { return All(match).size(); }
  // Position of the first match in the stream, or npos.
  size_t IndexOf(const json& match, size_t from = 0) const;
  std::vector<std::string> Analytics() const;
  // The closing state record, or an empty object when the run ended without one.
  json State() const;
};

using test::TempDir;

// Runs `script` through `inkway --headless --script` on its own data folder.
// `env` is prepended to the command line as NAME=value pairs.
Outcome Play(const json& script, const fs::path& workDir, const fs::path& dataDir,
             const std::vector<std::pair<std::string, std::string>>& env = {});

// Steps that most scripts begin with: the level of `index` is built and the
// loading screen has gone, so the player can draw.
json ReadyAt(int index);
json Stroke(const json& points, double speed = 6);
json Until(const json& match, double timeout = 30);
// A script from its start and its steps; a step that is a list is spliced in.
json Script(const json& start, const std::vector<json>& steps);
// Matches and steps many scripts share: a panel shown or hidden, an
// analytics event, a level built, a tap on a named button.
json UiShown(const std::string& object, bool active);
json AnalyticsEvent(const std::string& name);
json LevelBuilt(int index);
json TapOn(const std::string& object);

// The shipped level files in name order; any JSON file read whole.
std::vector<fs::path> LevelFiles();
json LevelFile(const fs::path& file);

class ScenarioTest : public ::testing::Test {
 protected:
  TempDir tmp;
  fs::path Data() const { return tmp.Path() / "data"; }
  Outcome Play(const json& script,
               const std::vector<std::pair<std::string, std::string>>& env = {}) {
    return scenario::Play(script, tmp.Path(), Data(), env);
  }
};

}  // namespace inkway::scenario
