#include <gtest/gtest.h>

#include <sstream>

#include "engine/input/Input.h"
#include "script/ScriptRunner.h"

using namespace inkway;
using namespace inkway::script;
using nlohmann::json;

namespace {

TEST(ScriptParseTest, BadScriptsNameTheStep) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {R"({"steps": [{"wait": 1}, {"jump": 2}]})", "step 2: unknown step \"jump\""},
      {R"({"steps": [{"wait": "soon"}]})", "step 1 (wait): expected a number"},
      {R"({"steps": [{"stroke": [[0, 0], [1]]}]})", "step 1 (stroke): expected a point [x, y]"},
      {R"({"steps": [{"tap": "btnShop", "extra": 1}]})", "step 1 (tap): unexpected field"},
      {R"({"start": {"network": 1}, "steps": []})", "start.network: expected true or false"},
      {R"({"steps": [{"adLoad": {"format": "video", "result": "fill"}}]})",
       "step 1 (adLoad): unknown advert format"},
  };
  for (const Case& c : cases) {
    try {
      ParseScript(json::parse(c.text));
      ADD_FAILURE() << c.text;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << e.what() << " for " << c.text;
    }
  }
  const Script ok = ParseScript(json::parse(
      R"({"start": {"seed": 1, "screen": [1080, 1920]}, "steps": [{"wait": 0.5}, {"move": [1, 2], "time": 0.25}]})"));
  EXPECT_EQ(std::get<Wait>(ok.steps[0]).frames, 30);
  EXPECT_EQ(std::get<Move>(ok.steps[1]).frames, 15);
}

// A host that records the pointer as the game would see it each frame.
class RecordingHost : public GameHost {
 public:
  std::vector<std::string> frames;
  EventSink* sink = nullptr;
  void Boot(const Start&, EventSink& e, bool) override { sink = &e; }
  void Shutdown() override {}
  void RunFrame() override {
    Input::BeginFrame();
    std::string f;
    if (Input::GetMouseButtonDown(0)) f += "down ";
    if (Input::GetMouseButton(0)) f += "held ";
    if (Input::GetMouseButtonUp(0)) f += "up ";
    f += std::to_string(static_cast<int>(std::lround(Input::mousePosition().x)));
    frames.push_back(f);
    if (frames.size() == 3) sink->Emit({{"kind", "level"}, {"built", 0}});
  }
  Vec2 WorldToScreen(Vec2 w) override { return w * 10.0f; }
  std::optional<Vec2> TapPoint(const std::string& n) override {
    return n == "btn" ? std::optional<Vec2>(Vec2{5, 5}) : std::nullopt;
  }
  bool SetText(const std::string&, const std::string&) override { return true; }
  void SetNetwork(bool) override {}
  void SetFocus(bool) override {}
  bool ShiftClock(const std::string&) override { return true; }
  bool Screenshot(const std::string&) override { return true; }
  bool AdAction(const Ad&) override { return false; }
  void AdLoadResult(const AdLoad&) override {}
  void AdPaidEvent(const AdPaid&) override {}
  json State() override { return json::object(); }
};

TEST(ScriptRunnerTest, StrokeMovesAtSpeedAndReleasesTheFrameAfterTheLastPoint) {
  Input::Reset();
  RecordingHost host;
  std::ostringstream out, err;
  EventSink sink(out);
  ScriptRunner runner(host, sink, err);
  // 1 unit at 30 units/s is two frames of 0.5.
  const Script s =
      ParseScript(json::parse(R"({"steps": [{"stroke": [[0, 0], [1, 0]], "speed": 30}]})"));
  EXPECT_EQ(runner.Run(s), kOk);
  EXPECT_EQ(host.frames, (std::vector<std::string>{"down held 0", "held 5", "held 10", "up 10"}));
  EXPECT_NE(out.str().find(R"("kind":"state")"), std::string::npos);
  Input::Reset();
}

TEST(ScriptRunnerTest, UntilAndTapFailuresGiveTheirExitCodes) {
  Input::Reset();
  RecordingHost host;
  std::ostringstream out, err;
  EventSink sink(out);
  ScriptRunner runner(host, sink, err);
  EXPECT_EQ(runner.Run(ParseScript(json::parse(
                R"({"steps": [{"until": {"kind": "level", "built": 0}, "timeout": 1}]})"))),
            kOk);
  EXPECT_EQ(host.frames.size(), 3u);
  EXPECT_EQ(runner.Run(ParseScript(json::parse(
                R"({"steps": [{"until": {"kind": "level", "built": 9}, "timeout": 0.1}]})"))),
            kTimeout);
  EXPECT_EQ(runner.Run(ParseScript(json::parse(R"({"steps": [{"tap": "nope"}]})"))), kBadScript);
  EXPECT_NE(err.str().find("step 1 (tap): no active object named \"nope\""), std::string::npos);
  Input::Reset();
}

}  // namespace
