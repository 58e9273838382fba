/*
 * Tests the script layer from text to play. ParseScript turns JSON into a Script or throws a
 * ScriptError, ScriptRunner plays the script against a GameHost, and EventSink writes out events
 * and remembers those an until step may match. The runner tests use a host that records the
 * pointer frame by frame and emits one event of its own. Input is static state shared by the
 * tests, so each runner test resets it before and after.
 */
#include <gtest/gtest.h>

#include <algorithm>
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
  // Steps are numbered from 1, so the bad second entry of the first case is "step 2". Messages are
  // matched as substrings and may say more.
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
      // ADD_FAILURE does not leave the test, so the remaining cases still run.
      ADD_FAILURE() << c.text;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << e.what() << " for " << c.text;
    }
  }
  const Script ok = ParseScript(json::parse(
      R"({"start": {"seed": 1, "screen": [1080, 1920]}, "steps": [{"wait": 0.5}, {"move": [1, 2], "time": 0.25}]})"));
  // Times become frame counts at 60 a second: 0.5 s is 30 frames and 0.25 s is 15.
  EXPECT_EQ(std::get<Wait>(ok.steps[0]).frames, 30);
  EXPECT_EQ(std::get<Move>(ok.steps[1]).frames, 15);
}

// A host that records the pointer as the game would see it each frame.
class RecordingHost : public GameHost {
 public:
  std::vector<std::string> frames;
  // Set by Boot and used without a check in the third frame, so Boot has to come before that.
  EventSink* sink = nullptr;
  void Boot(const Start&, EventSink& e, bool) override { sink = &e; }
  void Shutdown() override {}
  // Records one frame as words plus the pointer's x, such as "down held 0" for the frame of the
  // press. BeginFrame comes first so that the queries describe the new frame.
  void RunFrame() override {
    Input::BeginFrame();
    std::string f;
    if (Input::GetMouseButtonDown(0)) f += "down ";
    if (Input::GetMouseButton(0)) f += "held ";
    if (Input::GetMouseButtonUp(0)) f += "up ";
    f += std::to_string(static_cast<int>(std::lround(Input::mousePosition().x)));
    frames.push_back(f);
    // Emitted once in the host's life, as frames is never cleared. The until test below relies on
    // it coming in the third frame.
    if (frames.size() == 3) sink->Emit({{"kind", "level"}, {"built", 0}});
  }
  // Ten pixels to the unit, so a stroke from x 0 to 1 runs from pixel 0 to 10.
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
  // The press at 0 takes a frame of its own, then come the two moves of 0.5 units, 5 pixels each.
  // The release is a fourth frame at the last point, so the game sees the pointer held there
  // first.
  EXPECT_EQ(host.frames, (std::vector<std::string>{"down held 0", "held 5", "held 10", "up 10"}));
  // The script has no step asking for it, yet the run writes a state event.
  EXPECT_NE(out.str().find(R"("kind":"state")"), std::string::npos);
  Input::Reset();
}

// Steps that would run for ever, overflow the clock or nest past any use are
// refused when the script is read, naming the step.
TEST(ScriptParseTest, UnboundedStepsAreUsageErrors) {
  // The slow stroke is refused for its combination of values: 9000 units at 0.001 units/s would
  // take 9,000,000 s, far above the 600 s limit.
  const struct {
    const char* script;
    const char* words;
  } cases[] = {
      {R"({"steps": [{"wait": 1e9}]})", "step 1 (wait): expected a number from 0 to 600"},
      {R"({"steps": [{"frames": 100000000}]})", "step 1 (frames): expected a frame count"},
      {R"({"steps": [{"until": {"kind": "level"}, "timeout": 1e12}]})", "step 1 (until).timeout"},
      {R"({"steps": [{"move": [0, 0], "time": 1e12}]})", "step 1 (move).time"},
      {R"({"steps": [{"stroke": [[0, 0], [1e30, 0]]}]})", "step 1 (stroke): expected a number"},
      {R"({"steps": [{"stroke": [[0, 0], [9000, 0]], "speed": 0.001}]})",
       "step 1 (stroke): the stroke would take longer than 600 s"},
      {R"({"start": {"clock": "9999-01-01T00:00:00"}, "steps": []})", "start.clock"},
      {R"({"start": {"clock": "tomorrow"}, "steps": []})", "start.clock"},
      {R"({"start": {"utcOffset": 1e12}, "steps": []})", "start.utcOffset"},
  };
  for (const auto& c : cases) {
    try {
      ParseScript(json::parse(c.script));
      ADD_FAILURE() << "accepted " << c.script;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
    }
  }
}

// Only what an `until` still waiting could match is remembered, however long
// the run; the count and the matching see through the forgetting.
TEST(EventSinkTest, ForgetsWhatNoUntilCanMatchAndStillCountsIt) {
  std::ostringstream out;
  EventSink sink(out);
  for (int i = 0; i < 1000; ++i) sink.Emit({{"kind", "log"}, {"n", i}});
  sink.ForgetBefore(sink.Count());
  EXPECT_TRUE(sink.history().empty());
  EXPECT_EQ(sink.Count(), 1000u);
  // Positions count all events ever emitted, not places in the history. The next event is
  // therefore number 1000 although it becomes the only one remembered.
  const size_t from = sink.Count();
  sink.Emit({{"kind", "level"}, {"built", 2}});
  // A pattern needs to match only the fields it names; "built" is left out here and the event
  // still matches.
  EXPECT_TRUE(sink.MatchSince(from, {{"kind", "level"}}));
  // An event with n = 5 was emitted, but before the starting position.
  EXPECT_FALSE(sink.MatchSince(from, {{"n", 5}}));
  EXPECT_EQ(sink.history().size(), 1u);
  const std::string written = out.str();
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1001) << "every event is written";

  std::ostringstream all;
  // With true as the second argument the sink keeps its whole history, so ForgetBefore drops
  // nothing.
  EventSink keeper(all, true);
  for (int i = 0; i < 10; ++i) keeper.Emit({{"n", i}});
  keeper.ForgetBefore(keeper.Count());
  EXPECT_EQ(keeper.history().size(), 10u);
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
  // The host's event in the third frame ends the wait at once, well before the 60 frames that 1 s
  // allows.
  EXPECT_EQ(host.frames.size(), 3u);
  // No event has built = 9, so the wait runs out after 0.1 s, which is 6 frames.
  EXPECT_EQ(runner.Run(ParseScript(json::parse(
                R"({"steps": [{"until": {"kind": "level", "built": 9}, "timeout": 0.1}]})"))),
            kTimeout);
  // The script parses, as a name can only be looked up while running. The host knows only "btn",
  // so the tap fails then.
  EXPECT_EQ(runner.Run(ParseScript(json::parse(R"({"steps": [{"tap": "nope"}]})"))), kBadScript);
  EXPECT_NE(err.str().find("step 1 (tap): no active object named \"nope\""), std::string::npos);
  Input::Reset();
}

}  // namespace
