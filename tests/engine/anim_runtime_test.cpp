/*
 * Tests skeleton posing and animation playback directly, with no engine: TestData supplies a small
 * skeleton whose numbers are easy to work out by hand. AnimationState::Update moves time forward
 * and reports to listeners, while Apply writes the resulting pose into a Skeleton, so the pose
 * tests call them in that order. The fixture's listeners append to one log, which lets a test
 * compare the exact order of starts, completions and events.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimationError.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonJson.h"

using namespace inkway;
using json = nlohmann::json;

namespace {

// Two bones, one slot with two skins; "move" (0.5 s), "spin" (1 s, looping
// events at 0 and 0.5), "blink" (attachment and colour keys), "empty" (0 s).
std::shared_ptr<const SkeletonData> TestData() {
  // The arm's setup pose, x = 1 and rotation 90, is the base that the expected values build on.
  // The event "tick" carries 7 unless a key gives its own number, as the one at 0.5 s does with 9.
  return SkeletonJson::Read(json::parse(R"({
    "name": "test",
    "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1, "rotation": 90}],
    "slots": [{"name": "box", "bone": "arm", "attachment": "box", "color": "#ffffff"}],
    "skins": {
      "default": {"box": {"box": {"polygon": [[0, 0], [1, 0], [1, 1]], "color": "#ff0000"}}},
      "blue": {"box": {"box": {"polygon": [[0, 0], [2, 0], [2, 2]], "color": "#0000ff"}}}
    },
    "events": {"tick": {"int": 7}},
    "animations": {
      "move": {"duration": 0.5, "bones": {"arm": {
        "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 2, "y": 4}],
        "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.5, "x": 3, "y": 1}]}}},
      "spin": {"duration": 1, "bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 360}]}},
               "events": [{"time": 0, "name": "tick"}, {"time": 0.5, "name": "tick", "int": 9}]},
      "blink": {"duration": 1, "slots": {"box": {
        "attachment": [{"time": 0.5, "name": null}],
        "color": [{"time": 0, "color": "#ffffff"}, {"time": 0.25, "color": "#000000", "curve": "stepped"}, {"time": 1, "color": "#ffffff"}]}}},
      "empty": {}
    }
  })"),
                            "test.json");
}

class AnimStateTest : public ::testing::Test {
 protected:
  AnimStateTest() {
    state.AddStartListener([this](TrackEntry& e) { log.push_back("start " + e.animationName()); });
    state.AddCompleteListener(
        [this](TrackEntry& e) { log.push_back("complete " + e.animationName()); });
    state.AddEventListener([this](TrackEntry&, const AnimationEvent& ev) {
      log.push_back("event " + ev.name() + " " + std::to_string(ev.intValue));
    });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) state.Update(1.0f / 60);
  }
  // Must stay ahead of skeleton and state: members are initialised in the order of declaration,
  // and both are built from it.
  std::shared_ptr<const SkeletonData> data = TestData();
  Skeleton skeleton{data};
  AnimationState state{data};
  std::vector<std::string> log;
};

TEST(SkeletonTest, BonesChainThroughTheirParents) {
  Skeleton s(TestData());
  s.FindBone("root")->rotation = 90;
  // World values are refreshed by this call, not by assigning rotation. Root's 90 degrees turn the
  // arm's offset (1, 0) into (0, 1), and the arm's own 90 makes 180, so its local (1, 0) lands at
  // (-1, 1).
  s.UpdateWorldTransform();
  const Bone& arm = *s.FindBone("arm");
  EXPECT_NEAR(arm.worldX, 0, 1e-5f);
  EXPECT_NEAR(arm.worldY, 1, 1e-5f);
  // A half turn may come out as 180 or -180, hence the absolute value.
  EXPECT_NEAR(std::abs(arm.worldRotation()), 180, 1e-3f);
  const Vec2 tip = arm.LocalToWorld({1, 0});
  EXPECT_NEAR(tip.x, -1, 1e-5f);
  EXPECT_NEAR(tip.y, 1, 1e-5f);
}

TEST(SkeletonTest, SkinsChooseAttachmentsAndAnUnknownSkinChangesNothing) {
  Skeleton s(TestData());
  EXPECT_EQ(s.AttachmentOf(0)->color, Color::Hex(0xff0000));
  s.SetSkin("blue");
  EXPECT_EQ(s.AttachmentOf(0)->color, Color::Hex(0x0000ff));
  EXPECT_THROW(s.SetSkin("green"), AnimationError);
  // The failed switch must leave the earlier skin in place, not fall back to the default.
  EXPECT_EQ(s.skin()->name, "blue");
  s.SetSkin("default");
  EXPECT_EQ(s.AttachmentOf(0)->color, Color::Hex(0xff0000));
}

TEST_F(AnimStateTest, KeysInterpolateAndAOneShotHoldsItsLastPose) {
  state.SetAnimation(0, "move", false);
  // Halfway through the 0.5 s "move": the translation is (1, 2) and scaleX is midway between 1 and
  // 3.
  state.Update(0.25f);
  state.Apply(skeleton);
  const Bone& arm = *skeleton.FindBone("arm");
  EXPECT_NEAR(arm.x, 1 + 1, 1e-5f);  // setup x plus half the translation
  EXPECT_NEAR(arm.y, 2, 1e-5f);
  EXPECT_NEAR(arm.scaleX, 2, 1e-5f);
  // Far past the end the last key holds: x is 1 + 2 = 3 and y is 4.
  state.Update(5);
  state.Apply(skeleton);
  EXPECT_NEAR(arm.x, 3, 1e-5f);
  EXPECT_NEAR(arm.y, 4, 1e-5f);
}

TEST_F(AnimStateTest, SlotKeysHideAttachmentsAndStepColours) {
  state.SetAnimation(0, "blink", false);
  // At 0.3 s the black key from 0.25 is in force and the attachment key at 0.5 has not been
  // reached. The second step, to 0.6 s, passes it and hides the box.
  state.Update(0.3f);
  state.Apply(skeleton);
  EXPECT_EQ(skeleton.slots()[0].color, (Color{0, 0, 0, 1})) << "stepped: held until the next key";
  EXPECT_NE(skeleton.AttachmentOf(0), nullptr);
  state.Update(0.3f);
  state.Apply(skeleton);
  EXPECT_EQ(skeleton.AttachmentOf(0), nullptr);
  state.ClearTracks();
  // Clearing the tracks is followed by another Apply, which is what puts the setup pose back into
  // the skeleton.
  state.Apply(skeleton);
  EXPECT_NE(skeleton.AttachmentOf(0), nullptr) << "back to the setup pose";
}

TEST_F(AnimStateTest, StartIsReportedInsideTheSetCall) {
  state.SetAnimation(0, "move", false);
  EXPECT_EQ(log, std::vector<std::string>{"start move"});
}

TEST_F(AnimStateTest, StartOfASetFromInsideANotificationWaitsUntilItReturns) {
  state.AddCompleteListener([this](TrackEntry& e) {
    // Skips the animation started below, whose own completion would otherwise start it once more.
    if (e.animationName() != "move") return;
    state.SetAnimation(0, "empty", false);
    log.push_back("listener returns");
  });
  state.SetAnimation(0, "move", false);
  state.Update(1);
  // "start empty" comes after "listener returns" although SetAnimation was called before that line
  // was logged. Outside a notification the start is reported within the call, as the test above
  // shows.
  EXPECT_EQ(log, (std::vector<std::string>{"start move", "complete move", "listener returns",
                                           "start empty"}));
}

// With steps of 0.25, 0.5 and 0.5, "spin" reaches 0.25, 0.75 and 1.25 s. The first step reports
// the event at 0, the second the one at 0.5, and the third the completion followed by the next
// loop's event at 0. The single 2.2 s step passes two completions and stops short of the event at
// 2.5. For "move", the extra second after its end adds no second completion.
TEST_F(AnimStateTest, CompletesAndEventsInOrder) {
  struct Case {
    const char* animation;
    bool loop;
    std::vector<float> steps;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"move", false, {0.3f, 0.3f, 1}, {"start move", "complete move"}},
      {"empty", false, {0.1f, 0.1f}, {"start empty", "complete empty"}},
      {"spin",
       true,
       {0.25f, 0.5f, 0.5f},
       {"start spin", "event tick 7", "event tick 9", "complete spin", "event tick 7"}},
      // One long step reports every loop it passes.
      {"spin",
       true,
       {2.2f},
       {"start spin", "event tick 7", "event tick 9", "complete spin", "event tick 7",
        "event tick 9", "complete spin", "event tick 7"}},
  };
  for (const Case& c : cases) {
    // Cleared before SetAnimation, because the start is logged inside that call.
    log.clear();
    state.SetAnimation(0, c.animation, c.loop);
    for (float dt : c.steps) state.Update(dt);
    EXPECT_EQ(log, c.expected) << c.animation << (c.loop ? " looping" : "");
  }
}

TEST_F(AnimStateTest, LoopCompletesAtTheEndOfEveryLoopFrameByFrame) {
  state.SetAnimation(0, "spin", true);
  // 210 frames are 3.5 s. Stopping in the middle of the fourth loop keeps rounding in the summed
  // 1/60 steps from changing the count.
  Frames(60 * 3 + 30);
  int completes = 0;
  for (const auto& l : log) completes += l == "complete spin";
  EXPECT_EQ(completes, 3);
}

TEST_F(AnimStateTest, UnknownAnimationFailsAndChangesNothing) {
  auto entry = state.SetAnimation(0, "move", false);
  // Drops "start move", so anything logged afterwards could only come from the failed call.
  log.clear();
  EXPECT_THROW(state.SetAnimation(0, "jump", false), AnimationError);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(state.GetCurrent(0), entry);
}

TEST_F(AnimStateTest, RemovedListenerIsNeverCalledAgainEvenMidNotification) {
  int later = 0;
  int laterId = 0;
  // Captures laterId by reference, since the id is assigned only once the second listener is
  // added. The first listener runs first and removes the second before its turn in the same
  // notification.
  state.AddStartListener([&](TrackEntry&) { state.RemoveListener(laterId); });
  laterId = state.AddStartListener([&](TrackEntry&) { later++; });
  state.SetAnimation(0, "move", false);
  EXPECT_EQ(later, 0);
}

TEST_F(AnimStateTest, HigherTracksPoseOverLowerOnes) {
  state.SetAnimation(0, "spin", true);
  state.SetAnimation(1, "move", false);
  // A quarter of "spin" turns the root by 90 degrees, while "move" is at its halfway point and
  // puts the arm at 1 + 1 = 2.
  state.Update(0.25f);
  state.Apply(skeleton);
  EXPECT_NEAR(skeleton.FindBone("root")->rotation, 90, 1e-3f);
  EXPECT_NEAR(skeleton.FindBone("arm")->x, 2, 1e-5f);
  state.ClearTrack(1);
  state.Apply(skeleton);
  // With track 1 cleared nothing moves the arm, so it returns to its setup x of 1 even though
  // track 0 still plays.
  EXPECT_NEAR(skeleton.FindBone("arm")->x, 1, 1e-5f);
}

}  // namespace
