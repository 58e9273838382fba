/*
 * Runs AudioSource components inside an engine loop over a silent device. Engine frames call the
 * afterUpdate hook, which passes the unscaled frame time to the device and so moves the clips on.
 * No test hands the device to a source, which must find it by itself; the results are read from
 * the source and from the backend's records.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"

namespace inkway {
namespace {

std::shared_ptr<const AudioClip> Tone(const std::string& name, double seconds) {
  return AudioClip::FromPcm(
      name, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000), 50), 1000, 1);
}

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    engine.afterUpdate.push_back([this](float, float unscaled) { device.Update(unscaled); });
  }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine.Frame(1.0f / 60);
  }
  SilentAudioBackend& Silent() { return static_cast<SilentAudioBackend&>(device.Backend()); }

  // Declared before engine, so it is destroyed after the engine and the sources in its scene.
  AudioDevice device{AudioDeviceOptions{.silent = true}};
  Engine engine;
  Scene& scene = engine.scene();
};

TEST_F(AudioSourceTest, UsesTheCurrentDeviceAndLayersOneShotsToTheirEnd) {
  auto* source = scene.CreateObject("sfx")->AddComponent<AudioSource>();
  source->PlayOneShot(Tone("Nổ xe (1)", 0.5));
  Run(0.25);
  source->PlayOneShot(Tone("Tiếng chông rơi (1)", 0.5));
  Run(0.4);
  EXPECT_TRUE(source->isPlaying());  // the second is still going after the first ended
  Run(0.2);
  EXPECT_FALSE(source->isPlaying());
  ASSERT_EQ(Silent().Plays().size(), 2u);
  EXPECT_EQ(Silent().Plays()[1].clipName, "Tiếng chông rơi (1)");
}

TEST_F(AudioSourceTest, ThemeLoopsAndMutingKeepsItsPlace) {
  auto* music = scene.CreateObject("music")->AddComponent<AudioSource>();
  music->SetClip(Tone("m_splash", 2.0));
  music->SetLoop(true);
  music->SetVolume(0.7f);
  music->Play();
  Run(1.0);
  music->SetMute(true);
  Run(1.5);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_NEAR(music->time(), 0.5, 0.05);  // 2.5 s into a 2 s loop
  music->SetMute(false);
  // No frame has run since the last check, so unmuting alone must not move the position.
  EXPECT_NEAR(music->time(), 0.5, 0.05);
  EXPECT_FLOAT_EQ(music->volume(), 0.7f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWithTheObjectAndDeactivationStops) {
  GameObject* go = scene.CreateObject("jingle");
  // Inactive before the component is added, so that the clip and playOnAwake are set before
  // activation acts on them.
  go->SetActive(false);
  auto* source = go->AddComponent<AudioSource>();
  source->SetClip(Tone("khi thắng màn", 3.0));
  source->playOnAwake = true;
  source->Play();  // inactive: nothing starts
  EXPECT_FALSE(source->isPlaying());
  go->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  go->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  // One play: the call made while inactive was dropped, neither recorded nor kept for later.
  EXPECT_EQ(Silent().Plays().size(), 1u);
}

TEST_F(AudioSourceTest, DestroyingTheObjectSilencesItsSource) {
  GameObject* go = scene.CreateObject("car");
  auto* source = go->AddComponent<AudioSource>();
  source->SetClip(Tone("âm-thanh-khi-xe-bắt-đầu-chạy", 5.0));
  source->SetLoop(true);
  source->Play();
  EXPECT_EQ(Silent().PlayingVoices(), 1);
  scene.Destroy(go);
  // Gives the engine six frames to carry out the removal. source may dangle after this, so the
  // checks go through the scene and the backend.
  Run(0.1);
  EXPECT_EQ(scene.Find("car"), nullptr);
  EXPECT_EQ(Silent().PlayingVoices(), 0);
}

}  // namespace
}  // namespace inkway
