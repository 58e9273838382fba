/*
 * Tests ServiceScheduler on the game-time and the real-time clock. Under GameTime, work runs only
 * inside Advance and has finished when it returns, which lets a scripted run give the same frame
 * numbers each time. Under RealTime, due work starts by itself on a worker. The last test covers
 * what becomes of waiting work when the scheduler goes away.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/async/ServiceScheduler.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/async_recording_poster.h"

namespace inkway {
namespace {

using namespace std::chrono_literals;

// A small service-like chain: a delayed load that schedules a follow-up and completes a task
// whose continuation posts too. Returns "frame:event" in the order the main thread saw them.
std::vector<std::string> RunScriptedFrames() {
  ServiceScheduler scheduler(SchedulerClock::GameTime);
  test::RecordingPoster poster;
  std::vector<std::string> seen;
  int frame = 0;
  auto post = [&](std::string name) {
    // frame is captured by reference and read when Drain runs the post, so the number is the frame
    // in which the main thread saw the event.
    poster.Post([&seen, &frame, name] { seen.push_back(std::to_string(frame) + ":" + name); });
  };

  TaskCompletionSource<int> fetch(scheduler.Pool());
  fetch.GetTask().ContinueWith(
      [post](const Task<int>& t) { post("fetched" + std::to_string(t.Result())); });
  scheduler.Schedule(0.05, [&, post] {
    post("loaded");
    scheduler.Schedule(0.0, [post] { post("sameFrameFollowUp"); });
    scheduler.Schedule(0.1, [post] { post("laterFollowUp"); });
  });
  scheduler.Schedule(0.05, [post] { post("secondAtSameTime"); });
  // The copy shares its state with fetch, so this completes the task whose continuation was added
  // above.
  scheduler.Schedule(0.2, [fetch]() mutable { fetch.TrySetResult(7); });

  for (frame = 1; frame <= 20; ++frame) {
    scheduler.Advance(1.0 / 60.0);
    poster.Drain();
  }
  return seen;
}

TEST(TaskSchedulerTest, GameTimeEventsLandOnTheSameFrameInEveryRun) {
  const auto first = RunScriptedFrames();
  // At 60 frames a second, 0.05 s is frame 3, 0.05 + 0.1 is frame 9 and 0.2 is frame 12. The
  // zero-delay follow-up still runs in frame 3, but behind the work already due then.
  const std::vector<std::string> expected = {
      "3:loaded", "3:secondAtSameTime", "3:sameFrameFollowUp", "9:laterFollowUp", "12:fetched7"};
  EXPECT_EQ(first, expected);
  for (int run = 0; run < 5; ++run) EXPECT_EQ(RunScriptedFrames(), first);
}

TEST(TaskSchedulerTest, GameTimeRunsNothingOutsideAdvanceAndCancelWorks) {
  ServiceScheduler scheduler(SchedulerClock::GameTime);
  std::atomic<int> ran{0};
  scheduler.Schedule(0.0, [&] { ++ran; });
  // Adding 100 makes a failed cancel visible: ran would end at 101 and not at 1.
  const auto cancelled = scheduler.Schedule(0.0, [&] { ran += 100; });
  EXPECT_TRUE(scheduler.Cancel(cancelled));
  EXPECT_FALSE(scheduler.Cancel(cancelled));
  // Passing real time must not start game-time work, even work with no delay.
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(ran, 0);
  scheduler.Advance(0.0);
  EXPECT_EQ(ran, 1);
}

TEST(TaskSchedulerTest, RealTimeRunsDueWorkOnAWorker) {
  ServiceScheduler scheduler(SchedulerClock::RealTime);
  TaskCompletionSource<bool> done(scheduler.Pool());
  scheduler.Schedule(0.01, [done, pool = scheduler.Pool()]() mutable {
    done.TrySetResult(pool->IsWorkerThread());
  });
  auto task = done.GetTask();
  // The work is due after 10 ms; 5 s is only an upper bound for a slow machine.
  ASSERT_TRUE(task.WaitFor(5s));
  EXPECT_TRUE(task.Result());
}

TEST(TaskSchedulerTest, DestroyingTheSchedulerCancelsPendingWork) {
  Task<int> pending;
  {
    ServiceScheduler scheduler(SchedulerClock::RealTime);
    TaskCompletionSource<int> source(scheduler.Pool());
    pending = source.GetTask();
    // An hour away, so it does not come due during the test. The closure holds a copy of source;
    // when the block ends, both copies are gone and the task is cancelled.
    scheduler.Schedule(3600.0, [source]() mutable { source.TrySetResult(1); });
  }
  ASSERT_TRUE(pending.WaitFor(1s));
  EXPECT_TRUE(pending.IsCancelled());
}

}  // namespace
}  // namespace inkway
