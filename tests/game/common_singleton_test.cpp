/*
 * Covers how a Singleton finds, creates, reports and replaces its instance. Three small component
 * types differ in which lifecycle hooks they override, and that decides whether a component enters
 * its slot when created or on the first read, and whether the slot is emptied on destruction. Each
 * test builds components in the fixture's scene, runs a frame where a destruction has to take
 * effect, and then reads Instance() to see which component answers.
 */
#include <gtest/gtest.h>

#include "common/common_log_capture.h"
#include "game/common/Singleton.h"
#include "game/common_world.h"

using namespace inkway;
using namespace inkway::game;

namespace {

// Compared as a whole string, so even the double space before the dash has to match the logged
// line.
const char* kDuplicateLine =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
    "Reopenning the scene might fix it.";

// Registers when created (the registry's own hooks).
class Registered : public Singleton<Registered> {
 public:
  const char* TypeName() const override { return "Registered"; }
};
// Own creation hook that does not call the registry's: enters the slot only on a read.
class Unregistered : public Singleton<Unregistered> {
 public:
  int created = 0;
  void OnCreated() override { created++; }
};
// Own destruction hook that replaces the registry's: the slot keeps a dead reference.
class OwnDestroy : public Singleton<OwnDestroy> {
 public:
  void OnDestroyed() override {}
};

class SingletonTest : public ::testing::Test {
 protected:
  test::CommonWorld world;
  Scene& scene = world.scene;
  test::LogCapture logs;
};

TEST_F(SingletonTest, DuplicatesAtLoadReportOnceKeepTheFirstAndDestroyTheSecond) {
  Registered* first;
  Registered* second;
  {
    // Both components are added in one batch and the errors are read after it closes: the pair
    // gives one line, not one for each component.
    Scene::BatchScope load(scene);
    first = scene.CreateObject("a")->AddComponent<Registered>();
    second = scene.CreateObject("b")->AddComponent<Registered>();
  }
  EXPECT_EQ(logs.Errors(), std::vector<std::string>{kDuplicateLine});
  // A Ref turns false once its object is destroyed, whereas the raw pointer would dangle after the
  // frame below.
  const Ref<Registered> secondRef = second;
  world.Frames(1);
  EXPECT_FALSE(secondRef) << "the duplicate's object is destroyed";
  EXPECT_EQ(Registered::Instance(), first);
  EXPECT_EQ(Registered::Instance(), first);
  EXPECT_EQ(logs.Errors().size(), 1u) << "the count is taken only while the slot is empty";
}

TEST_F(SingletonTest, ReadWithNoComponentCreatesOneOnANamedKeptObject) {
  Registered* made = Registered::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject()->name(), "(singleton) Registered");
  EXPECT_TRUE(made->gameObject()->keepAcrossLoads());
  EXPECT_EQ(Registered::Instance(), made);
  EXPECT_EQ(scene.CountObjectsOfType<Registered>(), 1u);
  EXPECT_TRUE(made->gameObject()->activeInHierarchy());
  EXPECT_TRUE(logs.Errors().empty());
  // A type without its own name still gets its class name.
  EXPECT_EQ(OwnDestroy::Instance()->gameObject()->name(), "(singleton) OwnDestroy");
}

TEST_F(SingletonTest, AfterTheRegisteredOneIsDestroyedTheNextReadResolvesAgain) {
  Registered* a = scene.CreateObject("a")->AddComponent<Registered>();
  EXPECT_EQ(Registered::Instance(), a);
  scene.Destroy(a->gameObject());
  world.Frames(1);
  Registered* replacement = Registered::Instance();
  ASSERT_NE(replacement, nullptr);
  // The new component is known by the name of its object. Comparing it with a would prove little,
  // since the freed memory may be used again.
  EXPECT_EQ(replacement->gameObject()->name(), "(singleton) Registered");
}

TEST_F(SingletonTest, ComponentThatSkipsTheRegistryEntersOnFirstReadAndKeepsDuplicates) {
  Unregistered* a = scene.CreateObject("a")->AddComponent<Unregistered>();
  Unregistered* b = scene.CreateObject("b")->AddComponent<Unregistered>();
  world.Frames(1);
  EXPECT_EQ(a->created, 1);
  // The type's own creation hook left the slot empty, so this read searches the scene, finds two
  // components and keeps the first one created.
  EXPECT_EQ(Unregistered::Instance(), a);
  EXPECT_EQ(Unregistered::Instance(), a);
  EXPECT_EQ(logs.Errors().size(), 1u) << "two of them: reported on the read that fills the slot";
  // The read reports the duplicate but destroys neither component, unlike the creation hook of
  // Registered.
  EXPECT_EQ(scene.CountObjectsOfType<Unregistered>(), 2u);
  EXPECT_NE(b, nullptr);
}

TEST_F(SingletonTest, ReplacedDestructionHookLeavesADeadSlotThatReadsAsEmpty) {
  OwnDestroy* a = scene.CreateObject("a")->AddComponent<OwnDestroy>();
  OwnDestroy* b = nullptr;
  EXPECT_EQ(OwnDestroy::Instance(), a);
  scene.Destroy(a->gameObject());
  world.Frames(1);
  b = scene.CreateObject("b")->AddComponent<OwnDestroy>();
  // The slot still holds a reference to the destroyed a. It has to count as empty, so that the
  // read searches again and finds b.
  EXPECT_EQ(OwnDestroy::Instance(), b);
}

TEST_F(SingletonTest, ReadWithNoSceneIsAUsageError) {
  Scene* current = Scene::Current();
  Scene::SetCurrent(nullptr);
  // EXPECT_THROW lets the test go on after a failure, so the current scene is put back either way.
  EXPECT_THROW(Registered::Instance(), UsageError);
  Scene::SetCurrent(current);
}

}  // namespace
