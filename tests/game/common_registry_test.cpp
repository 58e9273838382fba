/*
 * Checks that manager instances and services live in a Registry which a Scope makes current for
 * its thread, so that sessions do not share slots. The tests open a scope, fill slots by reading
 * an instance, by adding a component or directly, and then count them with FilledSlots. Clearing a
 * registry empties its slots but leaves the components in the scene, which is why a later read may
 * find an existing component or make another.
 */
#include <gtest/gtest.h>

#include <thread>

#include "game/common/Registry.h"
#include "game/common/Singleton.h"
#include "game/common/TweenControl.h"
#include "game/common_world.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsController.h"

using namespace inkway;
using namespace inkway::game;

namespace {

class Manager : public Singleton<Manager> {
 public:
  const char* TypeName() const override { return "Manager"; }
};

TEST(Registry, EachSessionSeesOnlyItsOwnManagers) {
  test::CommonWorld world;
  Registry a, b;
  Manager* inA;
  {
    Registry::Scope scope(a);
    inA = Manager::Instance();
    EXPECT_EQ(a.FilledSlots(), 1u);
  }
  {
    Registry::Scope scope(b);
    EXPECT_EQ(b.FilledSlots(), 0u);
    // The scene still holds A's manager, so B's first read finds that one;
    // B's slot is its own all the same.
    EXPECT_EQ(Manager::Instance(), inA);
    b.Clear();
    EXPECT_EQ(b.FilledSlots(), 0u);
  }
  Registry::Scope scope(a);
  EXPECT_EQ(a.FilledSlots(), 1u) << "clearing one registry leaves the other alone";
}

TEST(Registry, ClearingEmptiesEverySlotAndService) {
  test::CommonWorld world;
  Registry r;
  Registry::Scope scope(r);
  TweenControl* tween = TweenControl::GetInstance();
  // The address only has to be non-null: it is compared after Clear and never followed.
  r.services.gameFlow = reinterpret_cast<IGameFlow*>(&r);
  // The one slot is the tween control's; the service pointer is not counted.
  EXPECT_EQ(r.FilledSlots(), 1u);
  r.Clear();
  EXPECT_EQ(r.FilledSlots(), 0u);
  EXPECT_EQ(r.services.gameFlow, nullptr);
  // The component is still in the scene; the next read makes another.
  EXPECT_NE(TweenControl::GetInstance(), tween);
}

TEST(Registry, TheAnalyticsInstanceAndItsSingleInstanceSlotAreOne) {
  test::CommonWorld world;
  Registry r;
  Registry::Scope scope(r);
  auto* analytics = world.scene.CreateObject("analytics")->AddComponent<AnalyticsController>();
  EXPECT_EQ(AnalyticsController::instance.Get(), analytics);
  EXPECT_EQ(AnalyticsController::Instance(), analytics);
  // Adding the component filled the slot before either read, and both ways of reading share it, so
  // the count is 1 and not 2.
  EXPECT_EQ(r.FilledSlots(), 1u);
  auto* ads = world.scene.CreateObject("ads")->AddComponent<AdManager>();
  EXPECT_EQ(AdManager::instance.Get(), ads);
  EXPECT_EQ(r.FilledSlots(), 2u);
}

TEST(Registry, ScopesNestAndPutBackTheRegistryBefore) {
  Registry outer, inner;
  Registry::Scope o(outer);
  {
    Registry::Scope i(inner);
    EXPECT_EQ(&Registry::Current(), &inner);
  }
  EXPECT_EQ(&Registry::Current(), &outer);
}

// The slots are per thread: a session run on another thread writes its own
// registry and never the caller's.
TEST(Registry, ThreadsReachTheirOwnCurrentRegistry) {
  Registry mine;
  Registry::Scope scope(mine);
  mine.Slot(typeid(Manager)) = Handle{7};
  Handle seenThere{1};
  // Used for comparison only: the registry it points to is a local of the thread and is gone once
  // the thread ends.
  Registry* currentThere = nullptr;
  std::thread other([&] {
    Registry theirs;
    Registry::Scope s(theirs);
    theirs.Slot(typeid(Manager)) = Handle{9};
    seenThere = Registry::Current().Slot(typeid(Manager));
    currentThere = &Registry::Current();
  });
  // The join must come before the checks, because the thread writes seenThere and currentThere
  // without a lock.
  other.join();
  EXPECT_EQ(seenThere, Handle{9});
  EXPECT_NE(currentThere, &mine);
  EXPECT_EQ(Registry::Current().Slot(typeid(Manager)), Handle{7});
}

}  // namespace
