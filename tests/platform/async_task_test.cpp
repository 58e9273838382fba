/*
 * Tests Task and TaskCompletionSource. A source finishes its task once, with a value, an error or
 * a cancel, and ContinueWith adds work that yields a task of its own. Continuations run on pool
 * workers, so the tests call Wait, WaitFor or Result before they read what a continuation has
 * written.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"

namespace inkway {
namespace {

using namespace std::chrono_literals;

TEST(TaskTest, ContinuationsChainValuesOnAWorkerThread) {
  auto pool = std::make_shared<WorkerPool>(2);
  TaskCompletionSource<int> source(pool);
  std::atomic<bool> onWorker{false};
  const auto mainId = std::this_thread::get_id();

  auto chained = source.GetTask()
                     .ContinueWith([&](const Task<int>& t) {
                       // Stored before the continuation returns its value, so it can be read once
                       // chained.Result() has come back.
                       onWorker =
                           std::this_thread::get_id() != mainId && t.Pool()->IsWorkerThread();
                       return t.Result() * 2;
                     })
                     .ContinueWith([](const Task<int>& t) { return std::to_string(t.Result()); });

  EXPECT_FALSE(chained.IsDone());
  source.TrySetResult(21);
  // Result waits for both continuations: 21 is doubled to 42 and then turned into text.
  EXPECT_EQ(chained.Result(), "42");
  EXPECT_TRUE(chained.IsCompleted());
  EXPECT_TRUE(onWorker);
}

TEST(TaskTest, ContinuationAddedAfterCompletionStillRuns) {
  auto done = TaskCompletionSource<int>::FromResult(5);
  auto next = done.ContinueWith([](const Task<int>& t) { return t.Result() + 1; });
  EXPECT_EQ(next.Result(), 6);
}

TEST(TaskTest, FaultCarriesMessageAndFlowsToTheContinuation) {
  TaskCompletionSource<void> source;
  std::string seen;
  auto next = source.GetTask().ContinueWith([&](const Task<void>& t) {
    EXPECT_TRUE(t.IsFaulted());
    // IsCompleted stands for success, not merely for being finished, so it stays false on a
    // faulted task.
    EXPECT_FALSE(t.IsCompleted());
    seen = t.ErrorMessage();
  });
  EXPECT_TRUE(source.TrySetError("network down"));
  EXPECT_FALSE(source.TrySetResult()) << "a finished task never changes";
  next.Wait();
  // The continuation itself did not throw, so its own task succeeds although the one before it
  // failed.
  EXPECT_TRUE(next.IsCompleted());
  EXPECT_EQ(seen, "network down");
  EXPECT_THROW(source.GetTask().Result(), TaskError);
}

TEST(TaskTest, ThrowingContinuationFaultsItsTaskAndCancelPropagatesAsCancel) {
  auto base = TaskCompletionSource<int>::FromResult(1);
  // The return type is written out because a lambda that only throws would be deduced as returning
  // void.
  auto faulted =
      base.ContinueWith([](const Task<int>&) -> int { throw std::runtime_error("boom"); });
  faulted.Wait();
  EXPECT_TRUE(faulted.IsFaulted());
  EXPECT_EQ(faulted.ErrorMessage(), "boom");

  TaskCompletionSource<int> source;
  // Result throws on a cancelled task; when that exception leaves the continuation, it is recorded
  // as a cancel and not as a fault.
  auto rethrown = source.GetTask().ContinueWith([](const Task<int>& t) { return t.Result(); });
  source.TrySetCancelled();
  rethrown.Wait();
  EXPECT_TRUE(source.GetTask().IsCancelled());
  EXPECT_TRUE(rethrown.IsCancelled()) << "reading a cancelled result cancels the continuation";
}

TEST(TaskTest, AbandonedSourceCancelsItsTask) {
  Task<int> task;
  {
    TaskCompletionSource<int> source;
    // This is the only source, so leaving the block without a result cancels the task, and a
    // waiter is not left hanging.
    task = source.GetTask();
  }
  ASSERT_TRUE(task.WaitFor(1s));
  EXPECT_TRUE(task.IsCancelled());
  EXPECT_THROW(task.Result(), TaskCancelledError);
}

TEST(TaskTest, ManyProducersAndContinuationsAreRaceFree) {
  auto pool = std::make_shared<WorkerPool>(3);
  std::atomic<int> sum{0};
  std::vector<Task<void>> tails;
  std::vector<std::thread> producers;
  for (int i = 0; i < 16; ++i) {
    TaskCompletionSource<int> source(pool);
    tails.push_back(source.GetTask().ContinueWith([&](const Task<int>& t) { sum += t.Result(); }));
    // Captured by copy: the loop's own source is destroyed at the end of each pass, and a task
    // whose last source is gone gets cancelled.
    producers.emplace_back([source, i]() mutable { source.TrySetResult(i); });
  }
  for (auto& p : producers) p.join();
  // Joining the producers shows only that the results were set; the additions run on the pool and
  // need their own wait. The sum 0 + 1 + ... + 15 is 120.
  for (auto& t : tails) t.Wait();
  EXPECT_EQ(sum, 120);
}

}  // namespace
}  // namespace inkway
