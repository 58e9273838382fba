/*
 * Posted callbacks wait in a queue until Drain runs them in posting order on the calling thread,
 * and Drain returns how many it ran. The first test follows that queue on one thread, including a
 * callback that throws and one that posts again. The second has four threads posting while the
 * test thread drains.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/dispatch/MainThreadDispatcher.h"

namespace inkway {
namespace {

TEST(DispatcherTest, RunsInPostingOrderAndDefersWorkPostedDuringADrain) {
  MainThreadDispatcher dispatcher;
  std::vector<int> ran;
  dispatcher.Post([&] { ran.push_back(1); });
  dispatcher.Post([&] {
    ran.push_back(2);
    dispatcher.Post([&] { ran.push_back(4); });
  });
  dispatcher.Post([&] { throw std::runtime_error("advert callback failed"); });
  dispatcher.Post([&] { ran.push_back(3); });

  // The throwing callback counts towards the four and does not stop the one behind it. The
  // callback that pushes 4 joined the queue during this drain, so it waits for the next.
  EXPECT_EQ(dispatcher.Drain(), 4u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(dispatcher.Pending(), 1u);
  EXPECT_EQ(dispatcher.Drain(), 1u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(dispatcher.Drain(), 0u);
}

TEST(DispatcherTest, WorkPostedFromManyThreadsRunsOnTheDrainingThread) {
  MainThreadDispatcher dispatcher;
  constexpr int kThreads = 4;
  constexpr int kPosts = 500;
  const auto mainThread = std::this_thread::get_id();
  std::atomic<bool> done{false};
  // These plain variables are written without a lock, which is sound only while the callbacks run
  // on the draining thread.
  int ran = 0;
  bool allOnMain = true;
  std::vector<int> lastSeen(kThreads, -1);
  bool inOrder = true;

  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([&, t] {
      for (int i = 0; i < kPosts; ++i) {
        dispatcher.Post([&, t, i] {
          ++ran;
          allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
          // Order is checked per poster, since posts from different threads may interleave freely.
          // Starting at -1 makes i = 0 the first value accepted.
          inOrder = inOrder && lastSeen[t] == i - 1;
          lastSeen[t] = i;
        });
      }
    });
  }
  // Joining on another thread leaves the test thread free to keep draining.
  std::thread joiner([&] {
    for (auto& poster : posters) poster.join();
    done = true;
  });
  while (!done) dispatcher.Drain();
  joiner.join();
  // Picks up callbacks posted after the loop's last Drain but before it saw done.
  dispatcher.Drain();

  EXPECT_EQ(ran, kThreads * kPosts);
  EXPECT_TRUE(allOnMain);
  EXPECT_TRUE(inOrder);
}

}  // namespace
}  // namespace inkway
