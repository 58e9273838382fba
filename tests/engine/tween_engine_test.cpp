/*
 * Steps a tween engine by hand in ticks of 1/60 s and checks when delayed calls, sequences and
 * moves act, in which order, and what their handles do once an entry has ended. The easing curves
 * are checked first, without the fixture, since the moves build on them. In the fixture, time
 * passes only when a test ticks the tween engine, except in the one test that attaches it to the
 * engine's frame loop. Callbacks mostly report through a shared log or captured flags, which the
 * test compares after ticking.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TweenEngine.h"

using namespace inkway;

namespace {

constexpr float kFrame = 1.0f / 60;

class TweenTest : public ::testing::Test {
 protected:
  void Tick(int frames = 1) {
    // The first argument is scaled time and the second unscaled; passing the same step to both
    // means a time scale of one.
    for (int i = 0; i < frames; ++i) tweens.Tick(kFrame, kFrame);
  }
  // Ticks until `done` is true; returns the tick it became true on (1-based).
  template <class F>
  int TicksUntil(F done, int limit = 1000) {
    for (int i = 1; i <= limit; ++i) {
      Tick();
      if (done()) return i;
    }
    // The limit keeps a callback that never fires from hanging the test; -1 matches no expected
    // tick.
    return -1;
  }
  Engine engine;
  // Must follow engine, because members are initialized in declaration order and this reference is
  // taken from it.
  Scene& scene = engine.scene();
  TweenEngine tweens;
  std::vector<std::string> log;
};

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

// The Back curves leave the 0 to 1 range on purpose: OutBack at 0.5 is 1 - 2.70158 * 0.125 +
// 1.70158 * 0.25 = 1.0876975, and InBack at 0.5 is one minus that.
TEST(EaseTest, CurvesMatchTheStandardFormulas) {
  const EaseCase cases[] = {
      {Ease::Linear, 0.3f, 0.3f},           {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},         {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},     {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InBack, 0.5f, -0.0876975f},    {Ease::InOutBack, 0.25f, -0.0996818f},
      {Ease::InOutBack, 0.75f, 1.0996818f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f)
        << static_cast<int>(c.ease) << " t=" << c.t;
  for (Ease e : {Ease::Linear, Ease::OutBack, Ease::InBack, Ease::InOutBack, Ease::InOutQuad,
                 Ease::InQuad, Ease::OutQuad}) {
    EXPECT_NEAR(Evaluate(e, 0), 0, 1e-6f);
    EXPECT_NEAR(Evaluate(e, 1), 1, 1e-6f);
  }
}

TEST(EaseTest, EveryCurveRunsFromZeroToOne) {
  // Walks the enum by value, so the curves must stay contiguous from 0 with InOutBounce last; one
  // added after it would not be visited.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const Ease e = static_cast<Ease>(i);
    EXPECT_NEAR(Evaluate(e, 0), 0, 1e-6f) << i;
    EXPECT_NEAR(Evaluate(e, 1), 1, 1e-6f) << i;
  }
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutBounce, 0.5f), 0.765625f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InOutCubic, 0.25f), 0.0625f);
}

TEST_F(TweenTest, DelayedCallRunsOnTheFirstTickAtOrAfterItsDueTimeAndNeverInsideTheCall) {
  struct Case {
    float delay;
    int tick;
  };
  // At 1/60 s per tick, 0.2 s is 12 ticks and 0.21 s is 12.6, which rounds up to 13. The exact
  // multiples also demand that rounding in the summed time does not cost an extra tick. Later
  // cases start on a clock that has already run, so delays must count from the time of scheduling.
  for (Case c : {Case{0, 1}, Case{0.2f, 12}, Case{0.21f, 13}, Case{1.5f, 90}}) {
    int runs = 0;
    tweens.DelayedCall(c.delay, [&] { runs++; });
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(TicksUntil([&] { return runs > 0; }), c.tick) << "delay " << c.delay;
    Tick(100);
    EXPECT_EQ(runs, 1);
  }
}

TEST_F(TweenTest, ScaledCallsFollowTheTimeScaleUnscaledOnesDoNot) {
  bool scaled = false, unscaled = false;
  tweens.DelayedCall(0.1f, [&] { scaled = true; });
  tweens.DelayedCall(
      0.1f, [&] { unscaled = true; }, {}, true);
  tweens.Tick(0, 0.2f);  // a paused game
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(unscaled);
  tweens.Tick(0.2f, 0.2f);
  EXPECT_TRUE(scaled);
}

TEST_F(TweenTest, SequenceRunsStepsInOrderThenItsCompletionEvenWithinOneLongTick) {
  Sequence s;
  s.AppendCallback([&] { log.push_back("a"); })
      .AppendInterval(0.5f)
      .AppendCallback([&] { log.push_back("b"); })
      .AppendInterval(0.5f)
      .AppendCallback([&] { log.push_back("c"); })
      .OnComplete([&] { log.push_back("done"); });
  const TweenHandle h = tweens.Play(std::move(s));
  tweens.Tick(0.4f, 0.4f);
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  // This one tick passes both remaining intervals, at 0.5 s and 1.0 s, so b, c and the completion
  // all have to run inside it, in that order.
  tweens.Tick(2, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "done"}));
  EXPECT_FALSE(tweens.IsActive(h));
}

TEST_F(TweenTest, EntriesAddedDuringATickWaitForTheNextTick) {
  int inner = 0;
  tweens.DelayedCall(0, [&] { tweens.DelayedCall(0, [&] { inner++; }); });
  Tick();
  // Even a zero delay may not run in the tick that scheduled it; otherwise a callback that keeps
  // rescheduling itself could hold a single tick forever.
  EXPECT_EQ(inner, 0);
  EXPECT_EQ(tweens.ActiveCount(), 1u);
  Tick();
  EXPECT_EQ(inner, 1);
}

TEST_F(TweenTest, KillWithOrWithoutCompletingAndHandlesStayInert) {
  for (bool complete : {false, true}) {
    log.clear();
    const TweenHandle h = tweens.DelayedCall(
        1, [&] { log.push_back("action"); }, [&] { log.push_back("complete"); });
    Tick();
    EXPECT_TRUE(tweens.Kill(h, complete));
    EXPECT_FALSE(tweens.IsActive(h));
    EXPECT_FALSE(tweens.Kill(h, true)) << "a killed handle is inert";
    // Two seconds go well past the one-second delay, so a killed call that was still scheduled, or
    // ran a second time, would show in the log.
    Tick(120);
    const std::vector<std::string> expected =
        complete ? std::vector<std::string>{"action", "complete"} : std::vector<std::string>{};
    EXPECT_EQ(log, expected);
  }
}

TEST_F(TweenTest, FinishedHandleNeverReachesALaterEntryInTheSameSlot) {
  const TweenHandle old = tweens.DelayedCall(0, [] {});
  Tick();  // runs, then compaction frees the slot
  bool ran = false;
  const TweenHandle fresh = tweens.DelayedCall(0.1f, [&] { ran = true; });
  // The slot is the same but the old handle must still be refused, so a handle has to identify
  // more than its slot.
  EXPECT_EQ(old.Slot(), fresh.Slot());
  EXPECT_FALSE(tweens.Kill(old));
  Tick(10);
  EXPECT_TRUE(ran);
}

TEST_F(TweenTest, KillingAnEntryFromItsOwnCallback) {
  TweenHandle h;
  Sequence s;
  // Captures h by reference, since the handle is only assigned when Play returns; the callback
  // reads it later, during the tick.
  s.AppendCallback([&] {
     log.push_back("first");
     tweens.Kill(h);
   }).AppendCallback([&] { log.push_back("second"); });
  h = tweens.Play(std::move(s));
  Tick(3);
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));

  log.clear();
  Sequence t;
  t.AppendCallback([&] {
     log.push_back("first");
     // Completing from inside the first step runs the remaining steps at once, skipping the 5 s
     // interval, and neither repeats the first step nor completes twice.
     tweens.Kill(h, true);
   })
      .AppendInterval(5)
      .AppendCallback([&] { log.push_back("second"); })
      .OnComplete([&] { log.push_back("done"); });
  h = tweens.Play(std::move(t));
  Tick(3);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "done"}));
}

TEST_F(TweenTest, KilledEntriesNoLongerCount) {
  std::vector<TweenHandle> hs;
  for (int i = 0; i < 5; ++i) hs.push_back(tweens.DelayedCall(1, [] {}));
  tweens.Kill(hs[1]);
  tweens.Kill(hs[3]);
  // Killed entries leave the count right away, before a tick has had a chance to remove them.
  EXPECT_EQ(tweens.ActiveCount(), 3u);
  Tick();
  EXPECT_EQ(tweens.ActiveCount(), 3u);
  Tick(60);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, MoveLinearIsHalfwayAtHalfTimeAndCompletesOnceOnArrival) {
  Transform* t = scene.CreateObject("coin")->transform();
  int completes = 0;
  tweens.Move(*t, {3, 0, 0}, 0.3f, Ease::Linear, 0, [&] { completes++; });
  // Nine ticks are 0.15 s, half of the 0.3 s duration, so a linear move from 0 to 3 stands at 1.5.
  Tick(9);
  EXPECT_NEAR(t->position().x, 1.5f, 1e-4f);
  EXPECT_EQ(completes, 0);
  Tick(9);
  EXPECT_EQ(t->position(), (Vec3{3, 0, 0}));
  EXPECT_EQ(completes, 1);
  Tick(30);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, MoveWithOutBackOvershootsByTheCurve) {
  Transform* t = scene.CreateObject("coin")->transform();
  tweens.Move(*t, {2, 4, 0}, 0.3f, Ease::OutBack);
  Tick(9);
  EXPECT_NEAR(t->position().x, 2 * 1.0876975f, 1e-4f);
  EXPECT_NEAR(t->position().y, 4 * 1.0876975f, 1e-4f);
}

TEST_F(TweenTest, MoveStartsFromWhereTheTransformIsWhenItsDelayEnds) {
  Transform* t = scene.CreateObject("coin")->transform();
  tweens.Move(*t, {10, 0, 0}, 0.5f, Ease::Linear, 0.5f);
  Tick(15);
  EXPECT_EQ(t->position(), (Vec3{0, 0, 0}));
  t->SetPosition({4, 0, 0});
  // The start is read when the delay ends, so half the move gives 4 + (10 - 4) / 2 = 7; a start
  // read at creation would give 5.
  Tick(15 + 15);  // the delay ends, then half the move
  EXPECT_NEAR(t->position().x, 7, 1e-3f);
}

TEST_F(TweenTest, KillTargetFindsMovesAndTargetedSequencesOnly) {
  Transform* a = scene.CreateObject("a")->transform();
  Transform* b = scene.CreateObject("b")->transform();
  bool aSeq = false, bSeq = false, plain = false;
  tweens.Move(*a, {1, 0, 0}, 1);
  tweens.Move(*b, {1, 0, 0}, 1);
  Sequence s;
  s.AppendInterval(1).AppendCallback([&] { aSeq = true; }).SetTarget(a->GetHandle());
  tweens.Play(std::move(s));
  Sequence u;
  u.AppendInterval(1).AppendCallback([&] { bSeq = true; }).SetTarget(b->GetHandle());
  tweens.Play(std::move(u));
  tweens.DelayedCall(1, [&] { plain = true; });

  // Each target owns one move and one sequence, hence 2; the plain call has no target and is left
  // alone. Killing with completion runs b's callback and puts b at its end position, though no
  // tick has passed.
  EXPECT_EQ(tweens.KillTarget(a->GetHandle(), false), 2);
  EXPECT_EQ(tweens.KillTarget(b->GetHandle(), true), 2);
  EXPECT_TRUE(bSeq);
  EXPECT_EQ(b->position(), (Vec3{1, 0, 0}));
  Tick(120);
  EXPECT_FALSE(aSeq);
  EXPECT_EQ(a->position(), (Vec3{0, 0, 0}));
  EXPECT_TRUE(plain);
}

class Owner : public Component {};

TEST_F(TweenTest, CallbackOfADestroyedOwnerIsSkippedOthersRun) {
  GameObject* go = scene.CreateObject("car");
  Owner* owner = go->AddComponent<Owner>();
  bool owned = false, unowned = false, ownedComplete = false;
  // Both callbacks are bound to the component, so its destruction silences the action and the
  // completion alike, while the unbound call still runs.
  tweens.DelayedCall(0.1f, {owner, [&] { owned = true; }}, {owner, [&] { ownedComplete = true; }});
  tweens.DelayedCall(0.1f, [&] { unowned = true; });
  scene.Destroy(go);
  // Destroy only marks the object here; the flush makes sure it is really gone before the calls
  // come due.
  scene.FlushDestroyed();
  Tick(10);
  EXPECT_FALSE(owned);
  EXPECT_FALSE(ownedComplete);
  EXPECT_TRUE(unowned);
}

TEST_F(TweenTest, MoveOfADestroyedTransformEndsSilently) {
  GameObject* go = scene.CreateObject("coin");
  bool completed = false;
  const TweenHandle h =
      tweens.Move(*go->transform(), {1, 0, 0}, 0.1f, Ease::Linear, 0, [&] { completed = true; });
  Tick();
  scene.DestroyImmediate(go);
  Tick(20);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(tweens.IsActive(h));
}

class Scheduler : public Component {
 public:
  TweenEngine* tweens = nullptr;
  std::vector<int64_t>* ranAt = nullptr;
  void Start() override {
    tweens->DelayedCall(0.05f, [this] { ranAt->push_back(gameObject()->scene() ? 1 : 0); });
  }
};

TEST_F(TweenTest, AttachedEngineTicksInTheFrameLoopAfterTheUpdateHooks) {
  tweens.AttachTo(engine);
  std::vector<int64_t> ranAt;
  auto* s = scene.CreateObject("s")->AddComponent<Scheduler>();
  // The pointers are set after the component is added, which works because Start waits for the
  // first frame.
  s->tweens = &tweens;
  s->ranAt = &ranAt;
  int frame = 0;
  while (ranAt.empty() && frame < 10) {
    engine.Frame(kFrame);
    frame++;
  }
  // The tick at the end of frame 1 already counts, so three ticks of 1/60 s make up 0.05 s.
  // Ticking before the hooks would give 4.
  EXPECT_EQ(frame, 3);  // scheduled in frame 1's start hook, due 0.05 s later
}

}  // namespace

namespace {

TEST_F(TweenTest, CallsDueInOneTickRunInDueOrderThenCreationOrder) {
  tweens.DelayedCall(0.3f, [&] { log.push_back("c"); });
  tweens.DelayedCall(0.1f, [&] { log.push_back("a"); });
  tweens.DelayedCall(0.1f, [&] { log.push_back("b"); });
  // One tick makes all three calls due, so the order must come from the due times, with creation
  // order settling the tie at 0.1 s.
  tweens.Tick(1, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(TweenTest, ManyKilledCallsLeaveTheSurvivorsOnTime) {
  std::vector<TweenHandle> doomed;
  int survivors = 0;
  for (int round = 0; round < 5; ++round) {
    // The doomed calls are due far beyond the test's run, and FAIL reports it should one run
    // despite being killed.
    for (int i = 0; i < 200; ++i) doomed.push_back(tweens.DelayedCall(100, [] { FAIL(); }));
    tweens.DelayedCall(0.5f, [&] { survivors++; });
    for (TweenHandle h : doomed) tweens.Kill(h);
    doomed.clear();
    Tick();
  }
  EXPECT_EQ(tweens.ActiveCount(), 5u);
  // The last survivor was scheduled just before the fifth tick, so it has 31 ticks by now, past
  // the 30 that 0.5 s needs.
  Tick(30);
  EXPECT_EQ(survivors, 5);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
