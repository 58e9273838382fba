/*
 * Checks that an animated bone can carry a physics body and that this body lifts what stands on
 * it. The fixture stacks a crate on a plate that follows a bone of the spring skeleton, and Frames
 * steps animation and physics together through the engine. Time, the physics settings, the
 * animation system and the current world are shared by the whole process, so the fixture resets
 * them on the way in or out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/BoneBody.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"

using namespace inkway;

namespace {

// An animated spring whose plate bone drives a kinematic body, with a
// dynamic crate resting on the plate.
class BoneBodyTest : public ::testing::Test {
 protected:
  BoneBodyTest() {
    Time::Reset();
    Physics2D::LoadSettings(std::string(INKWAY_SOURCE_DIR) + "/assets/config/physics.json");
    AnimationSystem::Main().Clear();
    AnimationSystem::Main().AttachTo(engine);
    world.Attach(engine);

    GameObject* springGo = scene.CreateObject("spring");
    spring = springGo->AddComponent<SkeletonAnimation>();
    spring->SetSkeletonData(SkeletonJson::ReadFile(std::filesystem::path(INKWAY_SOURCE_DIR) /
                                                   "tests/engine/anim_data/spring.json"));

    GameObject* plateGo = scene.CreateObject("plate", springGo->transform());
    plateGo->transform()->SetLocalPosition({0, 0.35f, 0});
    plate = plateGo->AddComponent<Rigidbody2D>();
    plate->SetBodyType(RigidbodyType2D::Kinematic);
    plateGo->AddComponent<BoxCollider2D>()->SetSize({1.4f, 0.12f});
    auto* driver = plateGo->AddComponent<BoneBody>();
    driver->skeleton = spring;
    driver->boneName = "plate";

    GameObject* crateGo = scene.CreateObject("crate");
    // The plate's top is at 0.35 + 0.12 / 2 = 0.41 and the crate's half height is 0.25, so at 0.66
    // the crate starts just touching it.
    crateGo->transform()->SetPosition({0, 0.66f, 0});
    crate = crateGo->AddComponent<Rigidbody2D>();
    crateGo->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
  }
  ~BoneBodyTest() override {
    // Members are destroyed after this body runs, so the globals let go of the engine and world
    // while both still exist.
    AnimationSystem::Main().Clear();
    PhysicsWorld::SetCurrent(nullptr);
    Physics2D::ResetSettings();
    Time::Reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine.Frame(1.0f / 60);
      // Sampled after each frame, because the crate may rise and drop back before the last one.
      highestCrate = std::max(highestCrate, crate->position().y);
    }
  }
  Engine engine;
  Scene& scene = engine.scene();
  PhysicsWorld world;
  SkeletonAnimation* spring = nullptr;
  Rigidbody2D* plate = nullptr;
  Rigidbody2D* crate = nullptr;
  float highestCrate = -1e9f;
};

TEST_F(BoneBodyTest, AnimatedBoneMovesItsKinematicBodyAndThatPushesWhatRestsOnIt) {
  Frames(30);
  const float restingCrate = crate->position().y;
  EXPECT_NEAR(plate->position().y, 0.35f, 0.02f);
  EXPECT_NEAR(restingCrate, 0.66f, 0.05f) << "the plate holds the crate up";

  spring->animationState()->SetAnimation(0, "Up", false);
  Frames(60);
  const Bone* bone = spring->skeleton()->FindBone("plate");
  EXPECT_NEAR(plate->position().y, spring->BoneWorldPosition(*bone).y, 0.02f);
  // "Up" raises the plate one unit, from 0.35 to 1.35; the crate check below allows 0.1 less than
  // that.
  EXPECT_NEAR(plate->position().y, 1.35f, 0.02f);
  EXPECT_GT(highestCrate, restingCrate + 0.9f) << "the crate was pushed up by the plate";
  EXPECT_EQ(plate->bodyType(), RigidbodyType2D::Kinematic);
}

}  // namespace
