/*
 * Tests the wrapper that plays skeleton animations with a start and an end callback stored under
 * the animation's name. A request goes to the skeleton first and its callbacks are stored
 * afterwards, so a start is answered by whatever pair was stored before it. The wrapper hears
 * events only while subscribed, which addEvent() reports; it needs a skeleton with data and can
 * come about at creation, at the end of a frame or when new data is set. Callbacks append to the
 * fixture's log, and the tests compare its content and order after a stretch of game time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/common_log_capture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonJson.h"
#include "game/common/SkeletalAnimationWorld.h"
#include "game/common_world.h"

using namespace inkway;
using namespace inkway::game;

namespace {

std::shared_ptr<const SkeletonData> Load(const char* file) {
  // The spring is a test skeleton; the rest are the game's own.
  const bool fixture = std::string(file) == "spring.json";
  return SkeletonJson::ReadFile(std::filesystem::path(INKWAY_SOURCE_DIR) /
                                (fixture ? "tests/engine/anim_data" : "assets/anim") / file);
}

class SkeletalAnimationWorldTest : public ::testing::Test {
 protected:
  // The obstacle layout: the wrapper on the effect object, the skeleton on a child.
  SkeletalAnimationWorld* MakeFx(const char* file = "spring.json") {
    GameObject* fx = scene.CreateObject("FX");
    GameObject* art = scene.CreateObject("art", fx->transform());
    skeleton = art->AddComponent<SkeletonAnimation>();
    // The data is set before the wrapper is added, so the wrapper can subscribe right away and
    // tests built on this helper need no frame first.
    skeleton->SetSkeletonData(Load(file));
    return fx->AddComponent<SkeletalAnimationWorld>();
  }
  SkeletalAnimationWorld::Callback Note(std::string text) {
    return [this, text] { log.push_back(text); };
  }
  bool Logged(const std::string& line) const {
    for (const auto& [level, text] : logs.Lines())
      if (text == line) return true;
    return false;
  }
  test::CommonWorld world;
  Scene& scene = world.scene;
  test::LogCapture logs;
  SkeletonAnimation* skeleton = nullptr;
  std::vector<std::string> log;
};

TEST_F(SkeletalAnimationWorldTest, SecondRequestUnderANameReplacesThePairTheFirstStartSeesTheOld) {
  SkeletalAnimationWorld* fx = MakeFx();
  ASSERT_TRUE(fx->addEvent());
  fx->SetAnimation("Up", false, Note("end 1"), Note("start 1"));
  EXPECT_TRUE(log.empty()) << "the start was reported before the callbacks were stored";
  // This start fires while the first pair is still stored and logs "start 1". Then the second pair
  // replaces the first, so the completion logs "end 2"; "end 1" and "start 2" are never heard.
  fx->SetAnimation("Up", false, Note("end 2"), Note("start 2"));
  EXPECT_EQ(log, std::vector<std::string>{"start 1"});
  world.Seconds(1);
  EXPECT_EQ(log, (std::vector<std::string>{"start 1", "end 2"}));
}

TEST_F(SkeletalAnimationWorldTest, RequestWithoutCallbacksClearsTheStoredOnes) {
  SkeletalAnimationWorld* fx = MakeFx();
  fx->SetAnimation("Down", false, Note("end"), Note("start"));
  // The start of this request still meets the old pair and logs "start". The empty callbacks are
  // stored after that, so the completion logs nothing.
  fx->SetAnimation("Down", false, nullptr, nullptr);
  world.Seconds(1);
  EXPECT_EQ(log, std::vector<std::string>{"start"});
  // The key has to be checked first: operator[] would insert a missing one with an empty function,
  // and the next check would pass for the wrong reason.
  ASSERT_EQ(fx->callBackEndDic.count("Down"), 1u);
  EXPECT_FALSE(fx->callBackEndDic["Down"]);
}

TEST_F(SkeletalAnimationWorldTest, LoopingAnimationCompletesEveryLoop) {
  SkeletalAnimationWorld* fx = MakeFx();
  fx->SetAnimation("Up", true, Note("end"), nullptr);
  world.Seconds(1.0f);  // loops of 0.3 s
  // One second holds three whole loops, ending at 0.3, 0.6 and 0.9 s; the fourth would end at 1.2
  // s.
  EXPECT_EQ(log, (std::vector<std::string>{"end", "end", "end"}));
}

TEST_F(SkeletalAnimationWorldTest, StoredCallbacksAnswerStartsMadeByOthers) {
  SkeletalAnimationWorld* fx = MakeFx();
  fx->SetAnimation("Up", false, Note("end"), Note("start"));
  log.clear();
  // Started on the animation state directly, past the wrapper. The callbacks answer all the same,
  // because they are looked up by animation name and not by who made the request.
  skeleton->animationState()->SetAnimation(0, "Up", false);
  world.Seconds(0.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "end"}));
}

TEST_F(SkeletalAnimationWorldTest, NoSkeletonOrUnknownNameStoresNothing) {
  auto* bare = scene.CreateObject("bare")->AddComponent<SkeletalAnimationWorld>();
  bare->SetAnimation("Up", false, Note("end"), nullptr);
  EXPECT_TRUE(Logged("null skeleton"));
  EXPECT_TRUE(bare->callBackEndDic.empty());

  SkeletalAnimationWorld* fx = MakeFx();
  fx->SetAnimation("Sideways", false, Note("end"), Note("start"));
  // A set that fails must leave both maps alone, or callbacks would wait under a name that cannot
  // play.
  EXPECT_TRUE(fx->callBackEndDic.empty());
  EXPECT_TRUE(fx->callBackStartDic.empty());
  EXPECT_EQ(logs.Errors().size(), 1u) << "the failing set is reported";
}

TEST_F(SkeletalAnimationWorldTest, SkeletonThatWakesLaterIsSubscribedAtTheEndOfTheFrame) {
  SkeletalAnimationWorld* fx;
  {
    Scene::BatchScope load(scene);
    GameObject* fxGo = scene.CreateObject("FX");
    // The wrapper is added before any skeleton exists below it, so it cannot subscribe yet.
    fx = fxGo->AddComponent<SkeletalAnimationWorld>();
    skeleton = scene.CreateObject("art", fxGo->transform())->AddComponent<SkeletonAnimation>();
    // Only the field is assigned here; the skeleton has to load the data itself when it wakes.
    skeleton->skeletonDataAsset = Load("button.json");
  }
  EXPECT_FALSE(fx->addEvent());
  world.Frames(1);
  EXPECT_TRUE(fx->addEvent());
  fx->SetAnimation("On", false, Note("pressed"), nullptr);
  world.Seconds(0.5f);
  EXPECT_EQ(log, std::vector<std::string>{"pressed"});
}

TEST_F(SkeletalAnimationWorldTest, FailedRetryLogsAndNewDataSubscribesAgain) {
  GameObject* fxGo = scene.CreateObject("FX");
  skeleton = fxGo->AddComponent<SkeletonAnimation>();  // no data yet
  SkeletalAnimationWorld* fx = fxGo->AddComponent<SkeletalAnimationWorld>();
  // The retry comes with this frame and fails as well, because the skeleton still has no data.
  world.Frames(1);
  EXPECT_TRUE(Logged("add fail!!"));
  EXPECT_FALSE(fx->addEvent());
  // Setting data through the wrapper subscribes at once, with no frame in between.
  fx->SetSkeletonData(Load("button.json"));
  EXPECT_TRUE(fx->addEvent());
  fx->SetAnimation("Off", false, Note("released"), nullptr);
  world.Seconds(0.5f);
  EXPECT_EQ(log, std::vector<std::string>{"released"});
}

TEST_F(SkeletalAnimationWorldTest, SkinsChangeByNameUnderBothNames) {
  SkeletalAnimationWorld* fx = MakeFx("button.json");
  const size_t cap = static_cast<size_t>(skeleton->skeleton()->data().FindSlot("cap"));
  const Color red = Color::Hex(0xe03a3a), blue = Color::Hex(0x3a7be0);
  // The colour of the attachment in the cap slot shows which skin is on: red by default, blue
  // after the change.
  EXPECT_EQ(skeleton->skeleton()->AttachmentOf(cap)->color, red);
  fx->SetSkin("blue");
  EXPECT_EQ(skeleton->skeleton()->AttachmentOf(cap)->color, blue);
  fx->ChangeSkin("violet");
  EXPECT_EQ(skeleton->skeleton()->AttachmentOf(cap)->color, blue) << "unknown skin: kept";
  // This overload takes the skin name first and changes the skin along with the animation, so the
  // cap turns red again.
  fx->SetAnimation("default", "On", false, Note("end"), nullptr, true);
  EXPECT_EQ(skeleton->skeleton()->AttachmentOf(cap)->color, red);
  world.Seconds(0.5f);
  EXPECT_EQ(log, std::vector<std::string>{"end"});
}

TEST_F(SkeletalAnimationWorldTest, AnimationEventsReachTheEventAction) {
  SkeletalAnimationWorld* fx = MakeFx();
  std::vector<std::string> events;
  fx->onEventAction = [&](const AnimationEvent& e) { events.push_back(e.name()); };
  fx->SetAnimation("Up", false, nullptr, nullptr);
  world.Seconds(0.5f);
  EXPECT_EQ(events, std::vector<std::string>{"push"});
}

TEST_F(SkeletalAnimationWorldTest, DestroyedWrapperIsNeverCalledBack) {
  SkeletalAnimationWorld* fx = MakeFx();
  fx->SetAnimation("Up", true, Note("end"), Note("start"));
  GameObject* art = skeleton->gameObject();
  // Detached first, so that the skeleton outlives the wrapper's object and its looping animation
  // goes on raising events.
  art->transform()->SetParent(nullptr);
  scene.Destroy(fx->gameObject());
  world.Seconds(1);
  // A subscription left behind would log "start" here and "end" with each loop of the second
  // before.
  skeleton->animationState()->SetAnimation(0, "Up", true);
  EXPECT_TRUE(log.empty());
}

TEST_F(SkeletalAnimationWorldTest, SkeletonOnTheOwnObjectComesBeforeChildren) {
  GameObject* go = scene.CreateObject("FX");
  auto* child = scene.CreateObject("child", go->transform())->AddComponent<SkeletonAnimation>();
  // Added after the child's skeleton, so the order of creation cannot be what makes the wrapper
  // choose this one.
  auto* own = go->AddComponent<SkeletonAnimation>();
  auto* fx = go->AddComponent<SkeletalAnimationWorld>();
  EXPECT_EQ(fx->thisSkeletonControl(), static_cast<SkeletonComponent*>(own));
  EXPECT_NE(fx->thisSkeletonControl(), static_cast<SkeletonComponent*>(child));
}

}  // namespace
