/*
 * Steps a particle system through engine frames and checks when it plays, emits and dies out. The
 * fixture builds the object switched off and applies a preset before any activation, so switching
 * the object on is what sets the effect going. The tests then advance time with Run and read the
 * play state and particle count.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace inkway {
namespace {

class ParticlesTest : public ::testing::Test {
 protected:
  ParticlesTest() {
    Time::Reset();
    go = engine.scene().CreateObject("fx");
    go->SetActive(false);
    fx = go->AddComponent<ParticleSystem>();
    fx->ApplyPreset("explosion");
  }
  // Rounds to the nearest whole number of 1/60 s frames: 0.1 s gives 6.5, cut to 6.
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) engine.Frame(1.0f / 60);
  }
  Engine engine;
  GameObject* go;
  ParticleSystem* fx;
};

TEST_F(ParticlesTest, ActivationPlaysTheBurstAndItEndsAfterItsDurationAndLifetimes) {
  EXPECT_FALSE(fx->isPlaying());
  go->SetActive(true);
  EXPECT_TRUE(fx->isPlaying());
  Run(0.1f);
  EXPECT_GT(fx->particleCount(), 30);
  Run(fx->main.duration);
  EXPECT_FALSE(fx->isEmitting());
  // Waits for the longest life randomness allows, so the last particle emitted has died too.
  Run(fx->main.startLifetime * (1 + fx->main.randomness) + 0.1f);
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_EQ(fx->particleCount(), 0);
}

TEST_F(ParticlesTest, EveryActivationRestartsFromTheBeginningTheSameWay) {
  go->SetActive(true);
  Run(0.2f);
  const int first = fx->particleCount();
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(fx->particleCount(), 0);
  EXPECT_FLOAT_EQ(fx->time(), 0);
  Run(0.2f);
  EXPECT_EQ(fx->particleCount(), first);
}

TEST_F(ParticlesTest, LoopingSmokeKeepsEmittingUntilStopped) {
  fx->ApplyPreset("smoke");
  go->SetActive(true);
  Run(3);
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_GT(fx->particleCount(), 0);
  fx->Stop();
  EXPECT_FALSE(fx->isEmitting());
  Run(2);
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_FALSE(fx->ApplyPreset("no such look"));
}

}  // namespace
}  // namespace inkway
