#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"
#include "engine/ui_fixture.h"

using namespace inkway;
using inkway::testing::UiFixture;

namespace {

// Records every pointer event it gets as "<name>.<event>".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerClickHandler {
 public:
  Recorder(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
  void OnPointerDown(const PointerEventData&) override { log->push_back(name + ".down"); }
  void OnPointerUp(const PointerEventData&) override { log->push_back(name + ".up"); }
  void OnPointerEnter(const PointerEventData&) override { log->push_back(name + ".enter"); }
  void OnPointerExit(const PointerEventData&) override { log->push_back(name + ".exit"); }
  void OnPointerClick(const PointerEventData&) override { log->push_back(name + ".click"); }
  std::string name;
  std::vector<std::string>* log;
};

using Log = std::vector<std::string>;

class EventSystemTest : public UiFixture {
 protected:
  // A button of 200 x 100 canvas units centred at `at`, with a recorder
  // and a click counter.
  Button* MakeButton(const std::string& name, Vec2 at) {
    Button* b = UIFactory::CreateButton(canvas->transform(), name, at - Vec2{540, 960}, {200, 100});
    b->gameObject()->AddComponent<Recorder>(name, &log);
    b->onClick.AddPersistentListener([this, name] { log.push_back(name + ".onClick"); });
    return b;
  }
  Log Take() { return std::exchange(log, {}); }
  Log log;
};

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameButton) {
  MakeButton("a", {300, 500});
  MakeButton("b", {700, 500});
  Move({300, 500});
  EXPECT_EQ(Take(), (Log{"a.enter"}));
  Tap({300, 500});
  EXPECT_EQ(Take(), (Log{"a.down", "a.up", "a.onClick", "a.click"}));

  // Pressed on a, released on b: a hears the release, nobody clicks.
  Down({300, 500});
  Up({700, 500});
  EXPECT_EQ(Take(), (Log{"a.down", "a.exit", "b.enter", "a.up"}));

  // Pressed on empty canvas, released on b: no click either.
  Down({540, 1500});
  Up({700, 500});
  EXPECT_EQ(Take(), (Log{"b.exit", "b.enter"}));

  // Press and release inside one frame still clicks.
  Input::PointerDown(Px({700, 500}));
  Input::PointerUp(Px({700, 500}));
  Frame();
  EXPECT_EQ(Take(), (Log{"b.down", "b.up", "b.onClick", "b.click"}));
}

TEST_F(EventSystemTest, DisabledButtonGetsNothingButStillBlocks) {
  Button* a = MakeButton("a", {300, 500});
  a->SetInteractable(false);
  Move({300, 500});
  Tap({300, 500});
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(events->hoveredObject(), a->gameObject());

  // Made interactable again while hovered: enter arrives, then clicks work.
  a->SetInteractable(true);
  Frame();
  Tap({300, 500});
  EXPECT_EQ(Take(), (Log{"a.enter", "a.down", "a.up", "a.onClick", "a.click"}));

  // Disabled between press and release: no release, no click.
  Down({300, 500});
  a->SetInteractable(false);
  Up({300, 500});
  EXPECT_EQ(Take(), (Log{"a.down"}));
  EXPECT_FALSE(a->isPressed());
}

TEST_F(EventSystemTest, EnterAndExitArriveWhilePressed) {
  MakeButton("a", {300, 500});
  Down({300, 500});
  Move({300, 900});
  Move({320, 510});
  Up({320, 510});
  EXPECT_EQ(Take(),
            (Log{"a.enter", "a.down", "a.exit", "a.enter", "a.up", "a.onClick", "a.click"}));
}

TEST_F(EventSystemTest, TopmostElementWinsAndLabelsPassPressesToTheirButton) {
  Button* under = MakeButton("under", {540, 960});
  Button* over = MakeButton("over", {560, 960});
  // A label on the upper button: not a target, the press reaches the button.
  UIFactory::CreateText(over->transform(), "label", "OK", 40);
  Tap({600, 960});
  EXPECT_EQ(Take(), (Log{"over.enter", "over.down", "over.up", "over.onClick", "over.click"}));
  // Left of the upper button only the lower one is there.
  Tap({450, 960});
  EXPECT_EQ(Take(), (Log{"over.exit", "under.enter", "under.down", "under.up", "under.onClick",
                         "under.click"}));

  // Hiding the upper one uncovers the lower one; a later sibling covers it again.
  over->gameObject()->SetActive(false);
  Tap({600, 960});
  EXPECT_EQ(Take(), (Log{"under.down", "under.up", "under.onClick", "under.click"}));
  under->transform()->SetAsLastSibling();
  over->gameObject()->SetActive(true);
  Tap({600, 960});
  EXPECT_EQ(Take(), (Log{"under.down", "under.up", "under.onClick", "under.click"}));

  // A full-screen raycast target, even invisible, blocks everything below.
  Image* blocker =
      UIFactory::CreateFullScreen(canvas->transform(), "blockInput")->AddComponent<Image>();
  blocker->color = {0, 0, 0, 0};
  Tap({600, 960});
  EXPECT_EQ(Take(), (Log{"under.exit"}));
  blocker->raycastTarget = false;
  Tap({600, 960});
  EXPECT_EQ(Take(), (Log{"under.enter", "under.down", "under.up", "under.onClick", "under.click"}));
}

TEST_F(EventSystemTest, ScriptedListenersGoButSceneBindingsStay) {
  Button* a = MakeButton("a", {300, 500});
  int runtime = 0;
  a->onClick.AddListener([&] { ++runtime; });
  Tap({300, 500});
  EXPECT_EQ(runtime, 1);
  a->onClick.RemoveAllListeners();
  Take();
  Tap({300, 500});
  EXPECT_EQ(runtime, 1);
  EXPECT_EQ(Take(), (Log{"a.down", "a.up", "a.onClick", "a.click"}));
  EXPECT_EQ(a->onClick.GetPersistentEventCount(), 1);

  // A binding tied to a destroyed component is skipped.
  auto* holder = scene.CreateObject("holder")->AddComponent<Recorder>("h", &log);
  a->onClick.AddPersistentListener([&] { log.push_back("bound"); }, holder->GetHandle());
  scene.Destroy(holder->gameObject());
  Tap({300, 500});
  EXPECT_EQ(Take(), (Log{"a.down", "a.up", "a.onClick", "a.click"}));
}

TEST_F(EventSystemTest, PointerReadersStillSeePressesOnButtons) {
  MakeButton("a", {300, 500});
  bool sawPress = false;
  struct Reader : Component {
    bool* saw;
    explicit Reader(bool* s) : saw(s) {}
    void Update() override { *saw |= Input::GetMouseButtonDown(0); }
  };
  scene.CreateObject("draw")->AddComponent<Reader>(&sawPress);
  Down({300, 500});
  EXPECT_TRUE(sawPress);
  EXPECT_EQ(Take(), (Log{"a.enter", "a.down"}));
}

TEST_F(EventSystemTest, HandlersThatDestroyTheirObjectAreSafe) {
  Button* a = MakeButton("a", {300, 500});
  a->onClick.AddListener([this, a] { scene.Destroy(a->gameObject()); });
  Tap({300, 500});
  Move({310, 500});
  // The button's own listener ran first; the doomed object's later
  // components are not called any more.
  EXPECT_EQ(Take(), (Log{"a.enter", "a.down", "a.up", "a.onClick"}));
  EXPECT_EQ(events->hoveredObject(), nullptr);
}

}  // namespace
