/*
 * Drives the silent backend on a simulated clock, with no sleeping and no sound hardware. Advance
 * feeds fixed steps to Update, and the voice's position, playing state and one-shot count are then
 * checked against hand-computed times. The backend also records plays, both in Plays() and through
 * an observer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/SilentAudioBackend.h"

namespace inkway {
namespace {

std::shared_ptr<const AudioClip> Tone(const std::string& name, double seconds, int rate = 1000) {
  return AudioClip::FromPcm(
      name, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * rate), 100), rate, 1);
}

class SilentBackendTest : public ::testing::Test {
 protected:
  void Advance(double seconds, double step = 1.0 / 60.0) {
    // The small slack absorbs rounding in the summed steps, so 0.2 s takes 12 steps and not 13. A
    // span that is no multiple of the step overshoots by less than one step.
    for (double t = 0; t < seconds - 1e-9; t += step) backend->Update(step);
  }
  std::shared_ptr<SilentAudioBackend> backend = SilentAudioBackend::Create();
  std::unique_ptr<AudioVoice> voice = backend->CreateVoice();
};

TEST_F(SilentBackendTest, OverlappingOneShotsEachPlayToTheirOwnEnd) {
  voice->PlayOneShot(Tone("a", 0.5));
  Advance(0.2);
  voice->PlayOneShot(Tone("b", 0.5));
  EXPECT_EQ(voice->OneShotsPlaying(), 2);
  Advance(0.4);  // a is over at 0.5 s, b runs until 0.7 s
  EXPECT_EQ(voice->OneShotsPlaying(), 1);
  EXPECT_TRUE(voice->IsPlaying());
  Advance(0.15);
  EXPECT_FALSE(voice->IsPlaying());
}

TEST_F(SilentBackendTest, MutedVoiceKeepsItsPositionAndUnmutesWhereItGotTo) {
  voice->SetClip(Tone("theme", 10.0));
  voice->SetLoop(true);
  voice->Play();
  Advance(1.0);
  voice->SetMute(true);
  Advance(2.0);
  EXPECT_TRUE(voice->IsPlaying());
  EXPECT_NEAR(voice->Time(), 3.0, 0.02);
  voice->SetMute(false);
  Advance(0.5);
  EXPECT_NEAR(voice->Time(), 3.5, 0.02);
}

TEST_F(SilentBackendTest, LoopWrapsAndAPlainClipStopsAtItsEnd) {
  voice->SetClip(Tone("loop", 1.0));
  voice->SetLoop(true);
  voice->Play();
  Advance(2.5);
  EXPECT_TRUE(voice->IsPlaying());
  EXPECT_NEAR(voice->Time(), 0.5, 0.02);

  voice->SetLoop(false);
  voice->Play();
  // The loop had reached 0.5 s; still playing after another 0.9 s of a 1 s clip shows that Play
  // began again from zero.
  Advance(0.9);
  EXPECT_TRUE(voice->IsPlaying());
  Advance(0.2);
  EXPECT_FALSE(voice->IsPlaying());
  EXPECT_EQ(voice->Time(), 0.0);
}

TEST_F(SilentBackendTest, PlayRestartsAndANewClipStopsTheOldOneButNotOneShots) {
  voice->SetClip(Tone("x", 5.0));
  voice->Play();
  Advance(1.0);
  voice->Play();
  EXPECT_EQ(voice->Time(), 0.0);
  voice->PlayOneShot(Tone("shot", 2.0));
  voice->SetClip(Tone("y", 5.0));
  EXPECT_EQ(voice->Time(), 0.0);
  EXPECT_EQ(voice->OneShotsPlaying(), 1);
  // No time has passed since the 2 s shot began, so silence here means Stop ends one-shots as
  // well.
  voice->Stop();
  EXPECT_FALSE(voice->IsPlaying());
}

TEST_F(SilentBackendTest, RecordsEveryPlayAndTellsTheObserver) {
  std::vector<AudioPlayEvent> seen;
  backend->SetPlayObserver([&](const AudioPlayEvent& e) { seen.push_back(e); });
  voice->SetClip(Tone("m_splash", 1.0));
  voice->SetLoop(true);
  voice->SetVolume(0.7f);
  voice->Play();
  voice->PlayOneShot(Tone("ấn-button-UI", 0.1), 0.5f);
  // Neither a null one-shot nor Play without a clip counts as a play, hence two events from four
  // calls.
  voice->PlayOneShot(nullptr);
  voice->SetClip(nullptr);
  voice->Play();

  ASSERT_EQ(backend->Plays().size(), 2u);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].clipName, "m_splash");
  EXPECT_TRUE(seen[0].loop);
  EXPECT_FALSE(seen[0].oneShot);
  EXPECT_FLOAT_EQ(seen[0].volume, 0.7f);
  EXPECT_EQ(seen[1].clipName, "ấn-button-UI");
  EXPECT_TRUE(seen[1].oneShot);
  // The shot's own scale multiplies the voice volume: 0.7 * 0.5 = 0.35.
  EXPECT_FLOAT_EQ(seen[1].volume, 0.35f);
}

TEST_F(SilentBackendTest, VolumeIsClampedAndVoicesMayOutliveTheirDevice) {
  voice->SetVolume(3.0f);
  EXPECT_EQ(voice->Volume(), 1.0f);
  voice->SetVolume(-1.0f);
  EXPECT_EQ(voice->Volume(), 0.0f);

  std::unique_ptr<AudioVoice> orphan;
  {
    AudioDevice device(AudioDeviceOptions{.silent = true});
    EXPECT_FALSE(device.IsOpen());
    EXPECT_TRUE(device.Backend().IsSilent());
    orphan = device.Backend().CreateVoice();
  }
  // The device is destroyed by now, yet its voice still has to take a clip and report it playing.
  orphan->SetClip(Tone("late", 1.0));
  orphan->Play();
  EXPECT_TRUE(orphan->IsPlaying());
}

}  // namespace
}  // namespace inkway
