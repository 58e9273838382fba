/*
 * Tests the readers for skeleton and animator JSON, without an engine or scene. The first test
 * loads real files and checks that the animations looked up by name exist and have a length. The
 * others feed in broken documents and expect an AnimationDataError whose file and where fields
 * tell an author which file and which JSON element to correct.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationError.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonJson.h"

using namespace inkway;
using json = nlohmann::json;

namespace {

const std::filesystem::path kAnim = std::filesystem::path(INKWAY_SOURCE_DIR) / "assets/anim";

// Paths are relative to assets/anim, so "../../tests" climbs to the source root and "../ui"
// reaches assets/ui.
TEST(AnimDataTest, ShippedSkeletonsHoldTheAnimationsTheGameNames) {
  struct Case {
    const char* file;
    std::vector<const char*> animations;
  };
  // The spring and the coin here are the tests' own skeletons, not shipped.
  const Case cases[] = {{"spring_lift.json", {"Up", "Down"}},
                        {"../../tests/engine/anim_data/spring.json", {"Up", "Down"}},
                        {"button.json", {"On", "Off"}},
                        {"pedestrian.json", {"walk", "hit", "lie"}},
                        {"../../tests/engine/anim_data/coin.json", {"animation"}},
                        {"../ui/coin_fly.json", {"animation"}}};
  for (const Case& c : cases) {
    auto data = SkeletonJson::ReadFile(kAnim / c.file);
    for (const char* a : c.animations) {
      const Animation* anim = data->FindAnimation(a);
      ASSERT_NE(anim, nullptr) << c.file << " " << a;
      EXPECT_GT(anim->duration, 0) << c.file << " " << a;
    }
  }
  auto animator = AnimatorController::ReadFile(kAnim / "pedestrian.animator.json");
  EXPECT_TRUE(animator->HasTrigger("animation_2"));
  auto pedestrian = SkeletonJson::ReadFile(kAnim / "pedestrian.json");
  // The controller refers to animations by name only, so a rename in the skeleton file would
  // otherwise go unnoticed until that state played.
  for (const auto& s : animator->states) EXPECT_NE(pedestrian->FindAnimation(s.animation), nullptr);
}

// A small document that serves as the starting point for the faults below. It is parsed anew on
// each call, so one case's damage cannot reach the next.
json Base() {
  return json::parse(R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
                         "animations": {"a": {"bones": {"root": {"rotate": [{"time": 0}]}}}}})");
}

// Each case puts one fault into a fresh Base(), and where is the expected path in JSON pointer
// form. For example, pushing bone "b" after "root" gives it index 1, so its unknown parent is
// reported at /bones/1/parent.
TEST(AnimDataTest, FaultsNameTheirPlace) {
  struct Case {
    const char* name;
    std::function<void(json&)> spoil;
    const char* where;
  };
  const Case cases[] = {
      {"no bones", [](json& j) { j["bones"] = json::array(); }, "/bones"},
      {"unknown parent",
       [](json& j) {
         j["bones"].push_back({{"name", "b"}, {"parent", "x"}});
       },
       "/bones/1/parent"},
      {"duplicate bone",
       [](json& j) {
         j["bones"].push_back({{"name", "root"}});
       },
       "/bones/1/name"},
      {"slot on no bone", [](json& j) { j["slots"][0]["bone"] = "x"; }, "/slots/0/bone"},
      {"bad colour", [](json& j) { j["slots"][0]["color"] = "red"; }, "/slots/0/color"},
      {"two-point polygon",
       [](json& j) { j["skins"]["default"]["s"]["p"]["polygon"] = json::parse("[[0,0],[1,1]]"); },
       "/skins/default/s/p/polygon"},
      {"unknown animated bone",
       [](json& j) { j["animations"]["a"]["bones"]["x"] = json::object(); },
       "/animations/a/bones/x"},
      {"descending keys",
       [](json& j) {
         // The later key takes the blame: 0.5 at index 1 is less than the 1 before it.
         j["animations"]["a"]["bones"]["root"]["rotate"] =
             json::parse(R"([{"time": 1}, {"time": 0.5}])");
       },
       "/animations/a/bones/root/rotate/1/time"},
      {"unknown event",
       [](json& j) {
         // Base() declares no events, so a key that fires "e" refers to nothing.
         j["animations"]["a"]["events"] = json::parse(R"([{"time": 0, "name": "e"}])");
       },
       "/animations/a/events/0/name"},
      {"text for a number", [](json& j) { j["bones"][0]["x"] = "1"; }, "/bones/0/x"},
  };
  for (const Case& c : cases) {
    json j = Base();
    c.spoil(j);
    try {
      SkeletonJson::Read(j, "bad.json");
      // ADD_FAILURE does not end the test, so the remaining cases still run.
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const AnimationDataError& e) {
      EXPECT_EQ(e.file, "bad.json") << c.name;
      EXPECT_EQ(e.where, c.where) << c.name;
    }
  }
}

TEST(AnimDataTest, UnreadableFilesAreReportedByName) {
  const auto dir = std::filesystem::temp_directory_path() / "inkway_anim_data_test";
  std::filesystem::create_directories(dir);
  // The stream is a temporary that closes at the semicolon, so the truncated text is on disk
  // before ReadFile opens it.
  std::ofstream(dir / "broken.json") << "{\"bones\": [";
  EXPECT_THROW(SkeletonJson::ReadFile(dir / "broken.json"), AnimationDataError);
  EXPECT_THROW(SkeletonJson::ReadFile(dir / "absent.json"), AnimationDataError);
  // The syntax is valid, but 1e400 is beyond the range of a double (about 1.8e308). The parser's
  // own number error must therefore also come out as an AnimationDataError.
  std::ofstream(dir / "huge.json") << "{\"bones\": [{\"length\": 1e400}]}";
  EXPECT_THROW(SkeletonJson::ReadFile(dir / "huge.json"), AnimationDataError);
  std::filesystem::remove_all(dir);
}

TEST(AnimDataTest, AnimatorFaultsNameTheirPlace) {
  // Only state "a" exists, so the target "b" is what gets reported, although the document also
  // leaves out a default state and the state's animation.
  const json bad = json::parse(R"({"states": [{"name": "a"}],
                                   "transitions": [{"from": "a", "trigger": "t", "to": "b"}]})");
  try {
    AnimatorController::Read(bad, "x.animator.json");
    ADD_FAILURE() << "accepted";
  } catch (const AnimationDataError& e) {
    EXPECT_EQ(e.where, "/transitions/0/to");
  }
}

}  // namespace
