/*
 * Plays clips on a two-object tree through an animator and checks the current state, the triggers
 * and the resulting pose. The controller is built from JSON, attached to the root, and advanced by
 * running engine frames of a sixtieth of a second. Triggers are set between frames and take effect
 * when the next frame runs. A final test feeds the loader faulty data and expects it to throw and
 * keep no clip.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace inkway {
namespace {

// The library is destroyed on return, so the returned pointer must keep the controller alive by
// itself.
AnimatorControllerPtr Pedestrian() {
  SpriteLibrary lib;
  lib.LoadJson(nlohmann::json::parse(R"({
    "clips": [
      { "name": "walk", "length": 1, "loop": true,
        "tracks": [ { "path": "leg", "property": "rotation", "keys": [[0, 0], [0.5, 30], [1, 0]] } ] },
      { "name": "hit", "length": 0.5,
        "tracks": [ { "path": "", "property": "scaleY", "keys": [[0, 1], [0.5, 0.5]] },
                    { "path": "leg", "property": "active", "keys": [[0, 1], [0.25, 0]] } ] } ],
    "animators": [ { "name": "ped", "default": "walk",
      "states": [ { "name": "walk", "clip": "walk" }, { "name": "hit", "clip": "hit" } ],
      "transitions": [ { "from": "walk", "trigger": "animation_2", "to": "hit" } ] } ]
  })"),
               "ped.json");
  return lib.GetAnimator("ped");
}

class AnimatorTest : public ::testing::Test {
 protected:
  // The clock is static and is reset so that no time carries over from an earlier test. The child
  // is named "leg" because the tracks find it by that path.
  AnimatorTest() {
    Time::Reset();
    root = engine.scene().CreateObject("ped");
    leg = engine.scene().CreateObject("leg", root->transform());
    anim = root->AddComponent<Animator>();
    anim->controller = Pedestrian();
    anim->Advance(0);  // a controller set after activation starts on the next advance
  }
  void Run(float seconds) {
    // Adding 0.5 rounds to whole frames: 0.2 s gives 12 and 1/60 s gives 1, even if the product
    // falls slightly short.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) engine.Frame(1.0f / 60);
  }
  float LegAngle() { return leg->transform()->localRotation().AngleZDeg(); }
  Engine engine;
  GameObject* root;
  GameObject* leg;
  Animator* anim;
};

TEST_F(AnimatorTest, WalksInALoopUntilTheTriggerPlaysTheHit) {
  ASSERT_TRUE(anim->controller);
  EXPECT_EQ(anim->currentState(), "walk");
  // A quarter second is halfway between the keys (0 s, 0 degrees) and (0.5 s, 30 degrees), hence
  // 15.
  Run(0.25f);
  EXPECT_NEAR(LegAngle(), 15, 1);
  Run(1.0f);
  EXPECT_NEAR(LegAngle(), 15, 1);  // a full loop later, the same pose
  anim->SetTrigger("animation_2");
  Run(1.0f / 60);
  EXPECT_EQ(anim->currentState(), "hit");
  EXPECT_FALSE(anim->IsTriggerSet("animation_2"));
  // The "hit" clip lasts 0.5 s without looping, so its last scale stays, and its key at 0.25 s has
  // switched the leg off.
  Run(1.0f);
  EXPECT_NEAR(root->transform()->localScale().y, 0.5f, 1e-4f);  // held at the end
  EXPECT_FALSE(leg->activeSelf());
}

TEST_F(AnimatorTest, HidingAndShowingRestartsTheWalk) {
  anim->SetTrigger("animation_2");
  Run(0.5f);
  EXPECT_EQ(anim->currentState(), "hit");
  root->SetActive(false);
  root->SetActive(true);
  EXPECT_EQ(anim->currentState(), "walk");
  EXPECT_FLOAT_EQ(anim->stateTime(), 0);
}

TEST_F(AnimatorTest, ATriggerWithoutATransitionWaitsUntilOneUsesIt) {
  // "hit" has no outgoing transition, so the trigger stays set for 12 frames. Back in "walk", one
  // frame is enough to use it.
  anim->Play("hit");
  anim->SetTrigger("animation_2");
  Run(0.2f);
  EXPECT_EQ(anim->currentState(), "hit");
  EXPECT_TRUE(anim->IsTriggerSet("animation_2"));
  anim->Play("walk");
  Run(1.0f / 60);
  EXPECT_EQ(anim->currentState(), "hit");
  EXPECT_FALSE(anim->Play("fly"));
}

TEST(AnimatorData, UnknownStatesAndClipsAreFaultsOfTheFile) {
  // One fault each: a missing clip, a transition to a missing state, an unknown property, and keys
  // whose times run backwards. In the second, clip "c" itself is valid, yet the failed load must
  // not leave it behind.
  const char* docs[] = {
      R"({"animators": [{"name": "a", "states": [{"name": "s", "clip": "none"}]}]})",
      R"({"clips": [{"name": "c", "length": 1, "tracks": []}],
          "animators": [{"name": "a", "states": [{"name": "s", "clip": "c"}],
                         "transitions": [{"trigger": "t", "to": "gone"}]}]})",
      R"({"clips": [{"name": "c", "length": 1, "tracks": [{"property": "spin", "keys": [[0, 1]]}]}]})",
      R"({"clips": [{"name": "c", "length": 1, "tracks": [{"property": "x", "keys": [[1, 1], [0, 2]]}]}]})",
  };
  for (const char* d : docs) {
    SpriteLibrary lib;
    EXPECT_THROW(lib.LoadJson(nlohmann::json::parse(d), "a.json"), AssetError) << d;
    EXPECT_EQ(lib.GetClip("c"), nullptr);
  }
}

}  // namespace
}  // namespace inkway
