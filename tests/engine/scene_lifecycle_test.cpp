/*
 * Checks the order in which scene objects receive their lifecycle hooks, and that lookups, handles
 * and frame loops stay right while objects come and go. Probe components write each hook to a
 * shared log, which the fixture provides. A test acts on the scene, steps a frame if needed, then
 * takes the log and compares it with the exact expected order. Other tests cover transforms, JSON
 * templates, fixed time steps and pointer input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"

using namespace inkway;

namespace {

// Points at the running test's log, or is null outside a SceneTest. The fixture clears it in
// TearDown, before the engine member is destroyed, so hooks that run during that destruction
// record nothing.
std::vector<std::string>* gLog = nullptr;

// Records every hook it receives as "<name>.<hook>".
class Probe : public Component {
 public:
  explicit Probe(std::string n) : name(std::move(n)) {}
  std::string name;
  // Runs after "update" has been recorded, so anything it causes appears in the log behind that
  // entry.
  std::function<void(Probe&)> onUpdate;
  void Rec(const char* hook) {
    if (gLog) gLog->push_back(name + "." + hook);
  }
  void OnCreated() override { Rec("created"); }
  void OnActivated() override { Rec("activated"); }
  void Start() override { Rec("start"); }
  void Update() override {
    Rec("update");
    if (onUpdate) onUpdate(*this);
  }
  void OnDeactivated() override { Rec("deactivated"); }
  void OnDestroyed() override { Rec("destroyed"); }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { gLog = &log; }
  void TearDown() override { gLog = nullptr; }
  void Frame() { engine.Frame(1.0f / 60); }
  // Hands over the log and leaves it empty, so each comparison covers only what happened since the
  // last call.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
  std::vector<std::string> log;
  Engine engine;
  Scene& scene = engine.scene();
};

// Outside a frame, created and activated run inside AddComponent itself. Start waits for the next
// frame, comes before the first update there and is not repeated.
TEST_F(SceneTest, ActiveAtLoadRunsCreatedActivatedThenStartBeforeFirstUpdate) {
  GameObject* go = scene.CreateObject("a");
  go->AddComponent<Probe>("a");
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.created", "a.activated"}));
  Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.start", "a.update"}));
  Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.update"}));
}

// An inactive parent holds back its child's hooks, even created. Switching the parent off and on
// again repeats deactivated and activated but not created, and Start still runs just once, in the
// first frame after.
TEST_F(SceneTest, InactiveAtLoadIsCreatedOnlyWhenFirstActivated) {
  GameObject* parent = scene.CreateObject("p");
  parent->SetActive(false);
  GameObject* child = scene.CreateObject("c", parent->transform());
  child->AddComponent<Probe>("c");
  Frame();
  Frame();
  EXPECT_TRUE(Take().empty());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.created", "c.activated"}));
  parent->SetActive(false);
  parent->SetActive(true);
  Frame();
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"c.deactivated", "c.activated", "c.start", "c.update"}));
}

// While the batch scope lives, no hook runs. Both hooks run when it closes, and they log the name
// set after AddComponent, which shows that fields filled in meanwhile are visible to them.
TEST_F(SceneTest, BatchDelaysCreationUntilFieldsAreWired) {
  Probe* p = nullptr;
  {
    Scene::BatchScope batch(scene);
    p = scene.CreateObject("b")->AddComponent<Probe>("b");
    EXPECT_TRUE(Take().empty());
    p->name = "wired";
  }
  EXPECT_EQ(Take(), (std::vector<std::string>{"wired.created", "wired.activated"}));
}

// The new object wakes at once, inside the hook that made it, but waits a frame for its start. In
// that next frame n.start comes before s.update, because starts run ahead of the updates, even for
// an object created later.
TEST_F(SceneTest, ObjectMadeDuringAFrameStartsInTheNextOne) {
  auto* spawner = scene.CreateObject("s")->AddComponent<Probe>("s");
  bool spawned = false;
  spawner->onUpdate = [&](Probe& self) {
    if (spawned) return;
    spawned = true;
    self.scene()->CreateObject("n")->AddComponent<Probe>("n");
  };
  Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"s.created", "s.activated", "s.start", "s.update",
                                              "n.created", "n.activated"}));
  Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"n.start", "s.update", "n.update"}));
}

TEST_F(SceneTest, DestroyDuringFrameIsDeferredAndChildrenGoFirst) {
  GameObject* parent = scene.CreateObject("p");
  auto* pp = parent->AddComponent<Probe>("p");
  GameObject* child = scene.CreateObject("c", parent->transform());
  child->AddComponent<Probe>("c");
  Frame();
  Take();
  const Ref<Probe> ref(pp);
  pp->onUpdate = [&](Probe& self) {
    self.scene()->Destroy(self.gameObject());
    self.scene()->Destroy(self.gameObject());  // harmless twice
    EXPECT_TRUE(ref);                          // still there until the flush
  };
  // Destroying the parent marks the child as well, so the child's own update is missing from this
  // frame. At the flush the child is deactivated and destroyed before its parent hears anything.
  Frame();
  // Marked objects get no more per-frame hooks, even later in the same frame.
  EXPECT_EQ(Take(), (std::vector<std::string>{"p.update", "c.deactivated", "c.destroyed",
                                              "p.deactivated", "p.destroyed"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

// A handle carries a serial besides its slot, so a new object in the same slot does not match an
// old handle. Both the weak Ref and a direct lookup must report the old object as gone.
TEST_F(SceneTest, HandlesToDestroyedObjectsStayDeadWhenTheSlotIsReused) {
  GameObject* a = scene.CreateObject("a");
  const Ref<GameObject> ra(a);
  const Handle ha = a->GetHandle();
  scene.DestroyImmediate(a);
  EXPECT_FALSE(ra);
  GameObject* b = scene.CreateObject("b");
  // Same slot may be reused; the serial keeps the old handle dead.
  EXPECT_NE(b->GetHandle(), ha);
  EXPECT_EQ(ObjectRegistry::Resolve(ha), nullptr);
  EXPECT_FALSE(ra);
  EXPECT_EQ(Ref<GameObject>(b).Get(), b);
}

// Switching off the parent hides the child from lookups too, although the child's own flag is
// untouched. Lookups skip inactive objects unless true is passed.
TEST_F(SceneTest, FindsComponentsInCreationOrderAndRespectsActivity) {
  GameObject* a = scene.CreateObject("a");
  auto* pa = a->AddComponent<Probe>("a");
  GameObject* b = scene.CreateObject("b", a->transform());
  auto* pb = b->AddComponent<Probe>("b");
  EXPECT_EQ(scene.FindObjectOfType<Probe>(), pa);
  EXPECT_EQ(scene.CountObjectsOfType<Probe>(), 2u);
  a->SetActive(false);
  EXPECT_EQ(scene.FindObjectOfType<Probe>(), nullptr);
  EXPECT_EQ(scene.FindObjectsOfType<Probe>(true), (std::vector<Probe*>{pa, pb}));
  EXPECT_EQ(a->GetComponentInChildren<Probe>(), nullptr);
  // The search begins at the object itself, so it returns the child's own probe and not the
  // parent's.
  EXPECT_EQ(b->GetComponentInParent<Probe>(true), pb);
  EXPECT_EQ(a->GetComponentsInChildren<Probe>(true).size(), 2u);
  EXPECT_EQ(a->transform()->Find("b"), b->transform());
}

TEST_F(SceneTest, TransformKeepsWorldPoseWhenReparentedAndMirrors) {
  GameObject* parent = scene.CreateObject("p");
  parent->transform()->SetPosition({2, 1, 0});
  parent->transform()->SetLocalScale({-1, 1, 1});
  GameObject* child = scene.CreateObject("c");
  child->transform()->SetPosition({3, 1, 0});
  // With true the world position is kept: the parent sits at x = 2 and is mirrored, so world 3
  // becomes local (3 - 2) / -1 = -1. The later call with false keeps the local values instead, and
  // world x becomes -1.
  child->transform()->SetParent(parent->transform(), true);
  EXPECT_NEAR(child->transform()->position().x, 3, 1e-5);
  EXPECT_NEAR(child->transform()->localPosition().x, -1, 1e-5);  // mirrored parent
  child->transform()->SetParent(nullptr, false);
  EXPECT_NEAR(child->transform()->position().x, -1, 1e-5);
  GameObject* rot = scene.CreateObject("r");
  rot->transform()->SetRotation(Quat::AngleZ(90));
  // A quarter turn counter-clockwise takes up from (0, 1) to (-1, 0).
  EXPECT_NEAR(rot->transform()->up().x, -1, 1e-5);
  EXPECT_NEAR(rot->transform()->eulerAngles().z, 90, 1e-3);
  rot->transform()->SetRotation(Quat::AngleZ(-30));
  EXPECT_NEAR(rot->transform()->rotation().AngleZDeg(), -30, 1e-3);
}

TEST_F(SceneTest, JsonTemplateWakesActiveObjectsDuringInstantiation) {
  // The label falls back to the object's name, so the root logs as "root" while the child "kid"
  // logs as "k".
  ComponentFactory::Register("Probe", [](GameObject& go, const nlohmann::json& j) {
    go.AddComponent<Probe>(j.value("label", go.name()));
  });
  auto tpl = ObjectTemplate::FromJson(nlohmann::json::parse(R"({
    "name": "root", "position": [1, 2], "components": [{"type": "Probe"}],
    "children": [{"name": "off", "active": false, "components": [{"type": "Probe"}]},
                 {"name": "kid", "components": [{"type": "Probe", "label": "k"}]}]})"));
  GameObject* root = tpl.Instantiate(scene, nullptr);
  // The root wakes before its child, and the object marked inactive logs nothing. A position of
  // two numbers leaves z at 0.
  EXPECT_EQ(Take(), (std::vector<std::string>{"root.created", "root.activated", "k.created",
                                              "k.activated"}));
  EXPECT_EQ(root->transform()->position(), Vec3(1, 2, 0));
  auto bad = ObjectTemplate::FromJson(nlohmann::json::parse(
      R"({"name": "x", "children": [{"name": "y", "components": [{"type": "Nope"}]}]})"));
  try {
    bad.Instantiate(scene, nullptr);
    FAIL();
  } catch (const TemplateError& e) {
    // The error gives the path to the unknown type inside the template. The half-built tree must
    // not stay in the scene, so its root cannot be found afterwards.
    EXPECT_EQ(e.where, "/children/0/components/0/type");
  }
  EXPECT_EQ(scene.FindRoot("x"), nullptr);
}

// The rule that matters most while hooks run: a per-frame hook that
// destroys, creates or switches off objects changes what the rest of the same
// loop reaches, and never crashes it.
TEST_F(SceneTest, AHookThatDestroysOrCreatesObjectsDuringTheLoop) {
  GameObject* a = scene.CreateObject("a");
  auto* pa = a->AddComponent<Probe>("a");
  GameObject* b = scene.CreateObject("b");
  b->AddComponent<Probe>("b");
  GameObject* c = scene.CreateObject("c");
  c->AddComponent<Probe>("c");
  GameObject* d = scene.CreateObject("d");
  d->AddComponent<Probe>("d");
  Frame();
  Take();
  // Taken before the frame, because the plain pointers b and c dangle once their objects are
  // destroyed and must not be used to ask whether they still exist.
  const Ref<GameObject> rb(b), rc(c);
  Probe* made = nullptr;
  pa->onUpdate = [&](Probe& self) {
    // Makes the hook act once; without it the next frame would use the pointers to destroyed
    // objects again.
    if (made) return;
    self.scene()->Destroy(b);
    self.scene()->DestroyImmediate(c);
    d->SetActive(false);
    made = self.scene()->CreateObject("n")->AddComponent<Probe>("n");
  };
  Frame();
  // b is marked and skipped, then flushed at the end of the frame; c went at
  // once; d heard it was switched off; the newcomer woke inside the hook but
  // is not reached by the loop that made it.
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"a.update", "c.deactivated", "c.destroyed", "d.deactivated",
                                      "n.created", "n.activated", "b.deactivated", "b.destroyed"}));
  EXPECT_FALSE(rb);
  EXPECT_FALSE(rc);
  ASSERT_NE(made, nullptr);
  Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"n.start", "a.update", "n.update"}));
}

// Uses a scene of its own, so the test can destroy it midway and read the log. Both components are
// deactivated before either is destroyed, and the object made by the last hook still gets its full
// set of hooks, ending in destroyed.
TEST_F(SceneTest, ADestructionHookThatCreatesAnObjectDuringTeardownLosesItToo) {
  auto scratch = std::make_unique<Scene>();
  GameObject* a = scratch->CreateObject("a");
  auto* pa = a->AddComponent<Probe>("a");
  // Resetting the unique_ptr clears it before the scene is deleted, so the hook needs this plain
  // pointer to reach the scene while it is being torn down.
  Scene* s = scratch.get();
  Ref<Probe> late;
  struct Maker : Probe {
    using Probe::Probe;
    Scene* where = nullptr;
    Ref<Probe>* out = nullptr;
    void OnDestroyed() override {
      Probe::OnDestroyed();
      *out = where->CreateObject("late")->AddComponent<Probe>("late");
    }
  };
  auto* maker = a->AddComponent<Maker>("m");
  maker->where = s;
  maker->out = &late;
  (void)pa;
  Take();
  scratch.reset();
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.deactivated", "m.deactivated", "a.destroyed",
                                              "m.destroyed", "late.created", "late.activated",
                                              "late.deactivated", "late.destroyed"}));
  EXPECT_FALSE(late);
}

// A component without frame hooks (a collider) between two with them: the
// frame's loops pass it by, keep the others' creation order, and forget
// destroyed ones of either kind.
class Quiet : public Component {
 public:
  // Opts out of the per-frame loop but not of Start. Update is still overridden so that a wrong
  // call would show up in the log.
  Quiet() { NoFrameHooks(); }
  void Start() override {
    if (gLog) gLog->push_back("quiet.start");
  }
  void Update() override {
    if (gLog) gLog->push_back("quiet.update");
  }
};

TEST_F(SceneTest, ComponentsWithoutFrameHooksAreLeftOutOfTheFrameLoops) {
  GameObject* go = scene.CreateObject("a");
  go->AddComponent<Probe>("first");
  std::vector<Quiet*> quiet;
  for (int i = 0; i < 100; ++i) quiet.push_back(go->AddComponent<Quiet>());
  Probe* second = go->AddComponent<Probe>("second");
  Take();
  Frame();
  std::vector<std::string> want{"first.start"};
  for (int i = 0; i < 100; ++i) want.push_back("quiet.start");
  want.insert(want.end(), {"second.start", "first.update", "second.update"});
  EXPECT_EQ(Take(), want) << "started like any other, then never updated";
  // Removes everything but the first probe, so the one added next must line up behind it, with no
  // leftover entry of either kind.
  for (Quiet* q : quiet) scene.Destroy(q);
  scene.Destroy(second);
  Frame();
  Take();
  go->AddComponent<Probe>("third");
  Take();
  Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"third.start", "first.update", "third.update"}));
}

// Destroyed newest first, oldest first or every other one, with the scene's
// lists compacted on the way and a component made after: the rest keep their
// creation order on the object, in the scene's finds and in the frame loop,
// and each destroyed one hears of it once.
TEST_F(SceneTest, ManyComponentsDestroyedInAnyOrderLeaveTheRestInOrder) {
  struct Case {
    const char* name;
    std::function<bool(int)> goes;
    bool newestFirst;
  };
  // Out of 150 pairs the first two cases destroy 100 and keep 50, at opposite ends of the list.
  // The third destroys the 75 with odd numbers.
  const Case cases[] = {{"newest first", [](int i) { return i >= 50; }, true},
                        {"oldest first", [](int i) { return i < 100; }, false},
                        {"every other", [](int i) { return i % 2 == 1; }, false}};
  constexpr int kEach = 150;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = scene.CreateObject(c.name);
    std::vector<Probe*> probes;
    std::vector<Quiet*> quiet;
    for (int i = 0; i < kEach; ++i) {
      // Probes and quiet components alternate, so the destroyed ones leave holes among components
      // both with and without frame hooks.
      probes.push_back(go->AddComponent<Probe>("p" + std::to_string(i)));
      quiet.push_back(go->AddComponent<Quiet>());
    }
    Frame();
    Take();
    std::vector<int> doomed, kept;
    for (int i = 0; i < kEach; ++i) (c.goes(i) ? doomed : kept).push_back(i);
    if (c.newestFirst) std::reverse(doomed.begin(), doomed.end());
    for (int i : doomed) {
      scene.Destroy(probes[i]);
      scene.Destroy(quiet[i]);
    }
    Frame();
    const std::vector<std::string> heard = Take();
    // Quiet components do not log their destruction, so the count is one per doomed probe, not
    // two. The log also holds the updates of the kept ones, which the filter passes over.
    EXPECT_EQ(std::count_if(heard.begin(), heard.end(),
                            [](const std::string& h) { return h.ends_with(".destroyed"); }),
              static_cast<long>(doomed.size()));
    go->AddComponent<Probe>("late");
    Take();
    Frame();
    // The late probe's start leads the list because starts run before the updates, while its
    // update comes last, in creation order.
    std::vector<std::string> names, updates{"late.start"};
    for (int i : kept) {
      names.push_back("p" + std::to_string(i));
      updates.push_back(names.back() + ".update");
    }
    names.push_back("late");
    updates.push_back("late.update");
    EXPECT_EQ(Take(), updates);
    auto nameOf = [](const std::vector<Probe*>& ps) {
      std::vector<std::string> out;
      for (Probe* p : ps) out.push_back(p->name);
      return out;
    };
    EXPECT_EQ(nameOf(go->GetComponents<Probe>()), names);
    EXPECT_EQ(nameOf(scene.FindObjectsOfType<Probe>()), names);
    EXPECT_EQ(go->GetComponents<Quiet>().size(), kept.size());
    // The next case searches the whole scene for probes, so this one's must be gone by then.
    scene.Destroy(go);
    Frame();
    Take();
  }
}

// Sixty frames of 1/60 s make one second, or 50 steps of 0.02 s. A single frame of a whole second
// would owe about 50 steps as well, but is held to the cap. Time is shared between tests, hence
// the reset at both ends.
TEST(TimeTest, FixedStepsFollowTheAccumulatorCappedAtEight) {
  Time::Reset();
  int total = 0;
  for (int i = 0; i < 60; ++i) total += Time::BeginFrame(1.0f / 60);
  EXPECT_EQ(total, 50);  // one second of 0.02 s steps
  EXPECT_EQ(Time::BeginFrame(1.0f), Time::kMaxStepsPerFrame);
  Time::Reset();
}

// Pointer events take effect at the next BeginFrame. The down state lasts for that one frame,
// while the held state stays true until a release is taken in. Button 1 is never pressed and must
// read as up.
TEST(InputTest, PressAndReleaseInOneFrameAreBothSeen) {
  Input::Reset();
  Input::PointerDown({10, 20});
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  Input::PointerUp({10, 20});
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButton(1));
  Input::Reset();
}

}  // namespace
