/*
 * Tests the components that play skeletons in a scene: timing, start-up, drawing in the world and
 * on a canvas, and state changes driven by an Animator. The base fixture attaches the shared
 * animation system to its own engine, and Frames advances that engine in steps of 1/60 s. The
 * drawing tests render offscreen and compare single pixels with expected colours. The animator
 * tests put a skeleton and an Animator on one object, set triggers and then run frames, since a
 * trigger is acted on during a frame and not when it is set.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui_fixture.h"
#include "render_test_util.h"

using namespace inkway;

namespace {

const std::filesystem::path kAnim = std::filesystem::path(INKWAY_SOURCE_DIR) / "assets/anim";

// Each file is parsed once per process and then shared as const data. If reading throws, the slot
// stays null and the next call tries again.
std::shared_ptr<const SkeletonData> Load(const char* file) {
  static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
  auto& slot = cache[file];
  if (!slot) {
    // The spring and the coin are test skeletons; the rest are the game's own.
    const bool fixture = std::string(file) == "spring.json" || std::string(file) == "coin.json";
    slot = SkeletonJson::ReadFile(
        (fixture ? std::filesystem::path(INKWAY_SOURCE_DIR) / "tests/engine/anim_data" : kAnim) /
        file);
  }
  return slot;
}

class AnimComponentTest : public ::testing::Test {
 protected:
  AnimComponentTest() {
    Time::Reset();
    AnimationSystem::Main().Clear();
    AnimationSystem::Main().AttachTo(engine);
  }
  ~AnimComponentTest() override {
    Time::Reset();
    AnimationSystem::Main().Clear();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
  }
  // Without an object it creates one named after the file; passing one lets the skeleton share it
  // with other components, as the animator tests need.
  SkeletonAnimation* MakeSkeleton(const char* file, GameObject* go = nullptr) {
    if (!go) go = scene.CreateObject(file);
    auto* s = go->AddComponent<SkeletonAnimation>();
    s->SetSkeletonData(Load(file));
    return s;
  }
  Engine engine;
  Scene& scene = engine.scene();
};

TEST_F(AnimComponentTest, SkeletonsAdvanceOnceAFrameOnScaledOrUnscaledTime) {
  SkeletonAnimation* scaled = MakeSkeleton("pedestrian.json");
  SkeletonAnimation* unscaled = MakeSkeleton("pedestrian.json");
  unscaled->unscaledTime = true;
  scaled->animationState()->SetAnimation(0, "walk", true);
  unscaled->animationState()->SetAnimation(0, "walk", true);
  Frames(30);
  EXPECT_NEAR(scaled->animationState()->GetCurrent(0)->trackTime(), 0.5f, 1e-4f);
  // With the scale at zero the next 30 frames add 0.5 s to the unscaled track only, taking it to
  // 1.0 while the other stays at 0.5.
  Time::SetTimeScale(0);
  Frames(30);
  EXPECT_NEAR(scaled->animationState()->GetCurrent(0)->trackTime(), 0.5f, 1e-4f);
  EXPECT_NEAR(unscaled->animationState()->GetCurrent(0)->trackTime(), 1.0f, 1e-4f);
}

TEST_F(AnimComponentTest, ComponentInitialisesWhenCreatedAndPlaysItsStartingAnimation) {
  GameObject* go = scene.CreateObject("coin");
  SkeletonAnimation* s;
  {
    // Initialisation waits for the end of this scope, so the asset and starting animation set
    // inside it are already in place by then. That is why valid() is false within the block and
    // true after it.
    Scene::BatchScope batch(scene);
    s = go->AddComponent<SkeletonAnimation>();
    s->skeletonDataAsset = Load("coin.json");
    s->startingAnimation = "animation";
    EXPECT_FALSE(s->valid());
  }
  ASSERT_TRUE(s->valid());
  EXPECT_EQ(s->animationState()->GetCurrent(0)->animationName(), "animation");
  // Sixty frames make one second, so the coin's animation must last no longer than that.
  Frames(60);
  EXPECT_TRUE(s->animationState()->GetCurrent(0)->IsComplete());
}

TEST_F(AnimComponentTest, WorldSkeletonDrawsWhereItsBonesAre) {
  BackendOptions o;
  o.width = 270;
  o.height = 480;
  OffscreenBackend gfx(o);
  RenderSystem renderer(engine, gfx);
  GameObject* camGo = scene.CreateObject("Main Camera");
  camGo->SetTag("MainCamera");
  camGo->transform()->SetPosition({0, 0, -10});
  auto* cam = camGo->AddComponent<Camera>();
  cam->fieldOfView = 60;
  cam->backgroundColor = {0.6f, 0.8f, 1.0f};
  SkeletonAnimation* spring = MakeSkeleton("spring.json");
  // Projects a world point to a pixel of the last rendered frame, so a frame must run after each
  // change before this is called.
  auto at = [&](Vec3 w) {
    const Vec3 p = cam->WorldToScreenPoint(w);
    return gfx.ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  const Color plate = Color::Hex(0xf28c28), sky{0.6f, 0.8f, 1.0f};

  Frames(1);
  EXPECT_TRUE(inkway::testing::ColorNear(at({0.5f, 0.35f, 0}), plate));
  EXPECT_TRUE(inkway::testing::ColorNear(at({0.5f, 1.35f, 0}), sky));
  spring->animationState()->SetAnimation(0, "Up", false);
  // Half a second is enough for "Up" to bring the plate from 0.35 to 1.35, so the two sample
  // points swap colours.
  Frames(30);
  EXPECT_TRUE(inkway::testing::ColorNear(at({0.5f, 1.35f, 0}), plate));
  EXPECT_TRUE(inkway::testing::ColorNear(at({0.5f, 0.35f, 0}), sky));
  // A mirrored parent draws the skeleton mirrored where it stands.
  spring->transform()->SetPosition({-2, 0, 0});
  // The spring now stands at x = -2, so the plate point 0.5 to the right of its centre is at -1.5.
  // The raised pose is kept, and this frame redraws it there.
  Frames(1);
  EXPECT_TRUE(inkway::testing::ColorNear(at({-1.5f, 1.35f, 0}), plate));
}

class AnimUiTest : public inkway::testing::UiFixture {};

TEST_F(AnimUiTest, UiSkeletonDrawsAmongTheElementsAtItsCanvasPlace) {
  BackendOptions o;
  o.width = 540;
  o.height = 960;
  auto backend = CreateRenderBackend(BackendKind::Offscreen, o);
  ASSERT_TRUE(backend);
  GameObject* go = scene.CreateObject("coinFly", canvas->transform());
  go->transform()->SetLocalPosition({-100, 50, 0});
  auto* coin = go->AddComponent<SkeletonGraphic>();
  coin->SetSkeletonData(Load("coin.json"));
  backend->BeginFrame({1, 1, 1, 1});
  // Draws the canvas straight to the backend, with no camera, RenderSystem or engine frame
  // involved.
  CanvasRenderer::Draw(scene, *backend);
  backend->EndFrame();
  const Vec2 centre = canvas->CanvasToScreen(go->transform()->position().xy());
  auto px = [&](Vec2 offsetCanvas) {
    // Offsets are given in canvas units and scaled to pixels, so the samples below do not depend
    // on the screen size.
    const Vec2 p = centre + offsetCanvas * canvas->scaleFactor();
    return backend->ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  // The samples move outwards from the centre: the face colour, the rim colour at 35 units, and
  // the white background at 60, which is past the edge.
  EXPECT_TRUE(inkway::testing::ColorNear(px({0, 0}), Color::Hex(0xffd23f)));
  EXPECT_TRUE(inkway::testing::ColorNear(px({35, 0}), Color::Hex(0xc98a12)));
  EXPECT_TRUE(inkway::testing::ColorNear(px({60, 0}), {1, 1, 1}));
  EXPECT_FALSE(coin->raycastTarget);
}

class SkeletonAnimatorTest : public AnimComponentTest {
 protected:
  Animator* MakePedestrian() {
    GameObject* go = scene.CreateObject("people");
    skeleton = MakeSkeleton("pedestrian.json", go);
    auto* a = go->AddComponent<Animator>();
    a->controller = AnimatorController::ReadFile(kAnim / "pedestrian.animator.json");
    // The controller is assigned only after the Animator was added, so the default state is
    // started by hand here.
    a->Play(a->controller->defaultState);
    return a;
  }
  // Reads track 0 of the skeleton, so a test must set that member and have an animation playing
  // before calling this.
  std::string Playing() const { return skeleton->animationState()->GetCurrent(0)->animationName(); }
  SkeletonAnimation* skeleton = nullptr;
};

TEST_F(SkeletonAnimatorTest, PedestrianWalksIsHitThenLiesAndRestartsWhenShownAgain) {
  Animator* a = MakePedestrian();
  Frames(1);
  EXPECT_EQ(a->currentState(), "walk");
  EXPECT_EQ(Playing(), "walk");
  a->SetTrigger("animation_2");
  EXPECT_TRUE(a->IsTriggerSet("animation_2"));
  // The trigger is still set right after SetTrigger; it takes a frame for the transition to use it
  // up.
  Frames(1);
  EXPECT_EQ(Playing(), "hit");
  EXPECT_FALSE(a->IsTriggerSet("animation_2")) << "taken by the transition";
  // Forty frames, about 0.67 s, outlast the hit animation, and the move to "lie" then needs no
  // trigger.
  Frames(40);
  EXPECT_EQ(a->currentState(), "lie") << "the one-shot hit moves on by itself";
  a->SetTrigger("animation_2");
  Frames(1);
  EXPECT_EQ(a->currentState(), "lie");
  EXPECT_TRUE(a->IsTriggerSet("animation_2")) << "no transition from here: it stays set";

  // Hiding and showing the object returns the Animator to its default state and drops the trigger
  // left over from "lie".
  a->gameObject()->SetActive(false);
  a->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_EQ(a->currentState(), "walk");
  EXPECT_EQ(Playing(), "walk");
  EXPECT_FALSE(a->IsTriggerSet("animation_2"));
  // A name the controller does not declare is ignored: it neither throws nor is remembered.
  a->SetTrigger("no such trigger");
  EXPECT_FALSE(a->IsTriggerSet("no such trigger"));
}

TEST_F(SkeletonAnimatorTest, OnAndOffTriggersFromAnyState) {
  GameObject* go = scene.CreateObject("button");
  skeleton = MakeSkeleton("button.json", go);
  auto* a = go->AddComponent<Animator>();
  // The "*" source lets both triggers fire from whichever state is current, so neither transition
  // has to name the other state.
  a->controller = AnimatorController::Read(nlohmann::json::parse(R"({
    "defaultState": "Off",
    "states": [{"name": "Off", "animation": "Off", "loop": false},
               {"name": "On", "animation": "On", "loop": false}],
    "transitions": [{"from": "*", "trigger": "On", "to": "On"},
                    {"from": "*", "trigger": "Off", "to": "Off"}]})"),
                                           "button.animator.json");
  // Here the off and on switch starts the default state, in place of the Play call that
  // MakePedestrian makes.
  go->SetActive(false);
  go->SetActive(true);
  Frames(1);
  EXPECT_EQ(Playing(), "Off");
  a->SetTrigger("On");
  Frames(12);
  EXPECT_EQ(Playing(), "On");
  // The cap rests at 0.18 and "On" presses it down by 0.1 to 0.08. Twelve frames, 0.2 s, are
  // enough to finish, and being unlooped the animation holds that pose.
  EXPECT_NEAR(skeleton->skeleton()->FindBone("cap")->y, 0.18f - 0.1f, 1e-4f);
  a->SetTrigger("Off");
  Frames(12);
  EXPECT_EQ(Playing(), "Off");
  EXPECT_NEAR(skeleton->skeleton()->FindBone("cap")->y, 0.18f, 1e-4f);
}

}  // namespace
