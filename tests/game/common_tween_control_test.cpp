/*
 * Tests delayed calls and moves that TweenControl runs under a Transform as key. Delayed calls are
 * recorded in a list for their key, moves are not, and KillTween acts only on a key that has a
 * list. Time passes only through the world's Frames and Seconds, so each test schedules work,
 * steps the frame loop and compares the log or a position. The last case covers the deferred
 * destruction of a container's children.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/common/FunctionCommon.h"
#include "game/common/TweenControl.h"
#include "game/common_world.h"

using namespace inkway;
using namespace inkway::game;

namespace {

class Owner : public Component {};

class TweenControlTest : public ::testing::Test {
 protected:
  // Fetched anew on each use, because the instance can be destroyed and made again during a test.
  TweenControl* tc() { return TweenControl::GetInstance(); }
  Transform* Key(const char* name = "key") { return scene.CreateObject(name)->transform(); }
  test::CommonWorld world;
  Scene& scene = world.scene;
  std::vector<std::string> log;
};

TEST_F(TweenControlTest, InstanceLivesOnItsOwnKeptObjectAndIsRemadeIfLost) {
  TweenControl* a = tc();
  EXPECT_EQ(a->gameObject()->name(), "Tween Control");
  EXPECT_TRUE(a->gameObject()->keepAcrossLoads());
  EXPECT_EQ(tc(), a);
  scene.Destroy(a->gameObject());
  world.Frames(1);
  // Checked by handle and not against a, because a new component may get the memory of the
  // destroyed one.
  EXPECT_NE(tc()->GetHandle(), Handle{});
  EXPECT_EQ(scene.CountObjectsOfType<TweenControl>(), 1u);
}

TEST_F(TweenControlTest, KillAtOneAndAHalfSecondsStopsOnlyTheLaterCall) {
  Transform* key = Key();
  tc()->DelayCall(key, 1, [&] { log.push_back("1s"); });
  tc()->DelayCall(key, 2, [&] { log.push_back("2s"); });
  EXPECT_EQ(tc()->RecordedCount(key), 2);
  world.Seconds(1.5f);
  // At 1.5 s the first call has run and the second still has half a second to go, so only the
  // second can be stopped.
  tc()->KillTween(key);
  // -1 means that the key has no list at all; a kill drops the list instead of emptying it.
  EXPECT_EQ(tc()->RecordedCount(key), -1);
  world.Seconds(2);
  EXPECT_EQ(log, std::vector<std::string>{"1s"});
}

TEST_F(TweenControlTest, ListsAreDroppedByKillAndMadeAfreshAfterIt) {
  Transform* key = Key();
  tc()->DelayCall(key, 0.1f, [&] { log.push_back("a"); });
  world.Seconds(0.5f);
  tc()->KillTween(key);  // everything already ran
  EXPECT_EQ(tc()->RecordedCount(key), -1);
  tc()->DelayCall(key, 0.1f, [&] { log.push_back("b"); });
  EXPECT_EQ(tc()->RecordedCount(key), 1);
  world.Seconds(0.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(tc()->RecordedCount(key), 1) << "finished calls stay listed until a kill";
}

TEST_F(TweenControlTest, PendingCallsUnderOneKeyAllRunEachAtItsTime) {
  Transform* key = Key();
  tc()->DelayCall(key, 0.5f, [&] { log.push_back("late"); });
  tc()->DelayCall(key, 0.2f, [&] { log.push_back("early"); });
  // 0.2 s is 12 frames, enough for the call that was added second. The next 18 frames reach 0.5 s
  // and the first one.
  world.Seconds(0.2f);
  EXPECT_EQ(log, std::vector<std::string>{"early"});
  world.Seconds(0.3f);
  EXPECT_EQ(log, (std::vector<std::string>{"early", "late"}));
}

TEST_F(TweenControlTest, CallbacksRunInTheFrameUpdateNeverInsideDelayCall) {
  Transform* key = Key();
  bool ran = false;
  tc()->DelayCall(key, 0, [&] { ran = true; });
  EXPECT_FALSE(ran);
  world.Frames(1);
  EXPECT_TRUE(ran);
}

TEST_F(TweenControlTest, KillWithCompleteRunsThePendingCallAndItsCompletion) {
  Transform* key = Key();
  tc()->DelayCall(
      key, 5, [&] { log.push_back("action"); }, [&] { log.push_back("complete"); });
  // With true, the pending call and then its completion run inside the kill itself. The six
  // seconds below pass the original delay of 5 s and show that neither runs again.
  tc()->KillTween(key, true);
  EXPECT_EQ(log, (std::vector<std::string>{"action", "complete"}));
  world.Seconds(6);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(TweenControlTest, KillTweenStopsAMoveOnlyWhenTheKeyHasAList) {
  Transform* coin = Key("coin");
  tc()->Move(coin, {3, 0, 0}, 1);
  tc()->KillTween(coin);  // no list: the move goes on
  world.Seconds(0.5f);
  EXPECT_GT(coin->position().x, 1.0f);
  // The pending call gives the key a list, and with a list the kill stops the running move too,
  // although the move is not in it.
  tc()->DelayCall(coin, 10, [] {});
  tc()->KillTween(coin);
  const float stoppedAt = coin->position().x;
  world.Seconds(1);
  EXPECT_EQ(coin->position().x, stoppedAt);
}

TEST_F(TweenControlTest, MoveOfAThirdOfASecondLinearIsHalfwayAtHalfTime) {
  Transform* coin = Key("coin");
  int completes = 0;
  tc()->Move(
      coin, {3, 0, 0}, 0.3f, [&] { completes++; }, EaseType::Linear);
  EXPECT_EQ(tc()->RecordedCount(coin), -1) << "moves are not listed";
  // 0.3 s is 18 frames at 60 a second, so 9 frames are half the time and a linear move to 3 stands
  // at 1.5.
  world.Frames(9);
  EXPECT_NEAR(coin->position().x, 1.5f, 1e-4f);
  world.Frames(30);
  EXPECT_EQ(coin->position(), (Vec3{3, 0, 0}));
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenControlTest, DestroyedOwnerSkipsItsCallbackButADestroyedKeyCancelsNothing) {
  GameObject* obstacle = scene.CreateObject("people");
  Owner* owner = obstacle->AddComponent<Owner>();
  tc()->DelayCall(obstacle->transform(), 1.5f, [&] { log.push_back("reset level"); });
  // This callback is tied to owner, which is destroyed with the obstacle, so it is skipped. The
  // call above has no owner and still runs, although its key is gone.
  tc()->DelayCall(obstacle->transform(), 1.5f, {owner, [&] { log.push_back("owned"); }});
  scene.Destroy(obstacle);
  world.Seconds(2);
  EXPECT_EQ(log, std::vector<std::string>{"reset level"});
}

TEST_F(TweenControlTest, ListOfADestroyedKeyIsNeverTakenForALaterObject) {
  GameObject* old = scene.CreateObject("old");
  tc()->DelayCall(old->transform(), 10, [] {});
  const Handle oldKey = old->transform()->GetHandle();
  // Destroyed at once, so the next object may get the same memory. Lists go by handle, and the new
  // handle differs, so the old list is not found.
  scene.DestroyImmediate(old);
  Transform* later = Key("later");
  ASSERT_NE(later->GetHandle(), oldKey);
  EXPECT_EQ(tc()->RecordedCount(later), -1);
  tc()->KillTween(later);
}

TEST_F(TweenControlTest, NullKeyIsAUsageError) {
  EXPECT_THROW(tc()->DelayCall(nullptr, 1, [] {}), UsageError);
  EXPECT_THROW(tc()->KillTween(nullptr), UsageError);
  EXPECT_THROW(tc()->Move(nullptr, {}, 1), UsageError);
}

TEST_F(TweenControlTest, DeleteAllChildDestroysEveryChildAtTheEndOfTheFrame) {
  Transform* container = Key("container");
  // Refs turn false when their objects die, so they can be checked after the frame; raw pointers
  // would dangle.
  std::vector<Ref<GameObject>> children;
  for (const char* n : {"a", "b", "c"}) children.emplace_back(scene.CreateObject(n, container));
  FunctionCommon<>::DeleteAllChild(container);
  EXPECT_EQ(container->childCount(), 3) << "deferred: still there during the frame";
  world.Frames(1);
  EXPECT_EQ(container->childCount(), 0);
  for (const auto& c : children) EXPECT_FALSE(c);

  Transform* empty = Key("empty");
  FunctionCommon<>::DeleteAllChild(empty);
  world.Frames(1);
  // An empty container is left alone, and the container itself is not destroyed.
  EXPECT_TRUE(Ref<Transform>(empty));
  EXPECT_THROW(FunctionCommon<>::DeleteAllChild(nullptr), UsageError);
}

}  // namespace
