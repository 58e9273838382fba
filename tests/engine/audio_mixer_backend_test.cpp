/*
 * Plays clips through the SDL_mixer backend in real time and checks what comes out of the final
 * mix. MixCapture hooks the post-mix stage and counts frames by sample value, so a clip of one
 * constant level can be recognised in the output, and the sum of two levels shows them sounding
 * together. Mixing runs on SDL's audio thread while the test thread polls with WaitFor or sleeps.
 * The last test forces a driver that cannot open and expects a silent backend.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/MixerAudioBackend.h"

namespace inkway {
namespace {

// Counts how many output frames carried each sample value, as the device received them.
class MixCapture {
 public:
  MixCapture() { Mix_SetPostMix(&MixCapture::Tap, this); }
  // Unhooking comes before the members die; otherwise the audio thread would call Tap on a dead
  // object.
  ~MixCapture() { Mix_SetPostMix(nullptr, nullptr); }
  std::map<int, long> Histogram() {
    std::lock_guard lock(mutex);
    return counts;
  }

 private:
  static void Tap(void* self, Uint8* stream, int len) {
    auto* capture = static_cast<MixCapture*>(self);
    std::lock_guard lock(capture->mutex);
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    // Stereo: the left channel stands for the frame.
    for (int i = 0; i < len / 2; i += 2) ++capture->counts[samples[i]];
  }
  std::mutex mutex;
  std::map<int, long> counts;
};

bool WaitFor(const std::function<bool()>& done, double seconds) {
  const Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
  while (!done()) {
    if (SDL_GetTicks64() > until) return false;
    SDL_Delay(5);
  }
  return true;
}

class MixerBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Overwrite is 0, so a driver already chosen in the environment is kept.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    device = std::make_unique<AudioDevice>(AudioDeviceOptions{.chunkSize = 512});
    if (!device->IsOpen()) GTEST_SKIP() << "no audio driver: " << device->Error();
    // Valid only once the device is open, as an unopened one holds a silent backend.
    mixer = static_cast<MixerAudioBackend*>(&device->Backend());
    voice = device->Backend().CreateVoice();
  }
  void TearDown() override {
    // The voice goes while its backend still exists. After a skipped SetUp it is null and reset
    // does nothing.
    voice.reset();
    device.reset();
  }
  // Flat level at the device's own rate, so the mix carries exact values.
  std::shared_ptr<const AudioClip> Level(std::int16_t value, double seconds) const {
    const int rate = mixer->Frequency();
    return AudioClip::FromPcm("level", std::vector<std::int16_t>(Frames(seconds), value), rate, 1);
  }
  std::size_t Frames(double seconds) const {
    return static_cast<std::size_t>(seconds * mixer->Frequency());
  }

  std::unique_ptr<AudioDevice> device;
  MixerAudioBackend* mixer = nullptr;
  std::unique_ptr<AudioVoice> voice;
};

TEST_F(MixerBackendTest, TwoOverlappingOneShotsOnOneVoiceBothPlayToTheirEnd) {
  MixCapture capture;
  const auto a = Level(4000, 0.25);
  const auto b = Level(2000, 0.25);
  voice->PlayOneShot(a);
  ASSERT_TRUE(WaitFor([&] { return capture.Histogram()[4000] > 0; }, 2.0));
  // Starts b partway through a, so that the output holds a alone, then both, then b alone.
  SDL_Delay(80);
  voice->PlayOneShot(b);
  EXPECT_EQ(voice->OneShotsPlaying(), 2);
  ASSERT_TRUE(WaitFor([&] { return !voice->IsPlaying(); }, 3.0));
  SDL_Delay(30);  // let the last block reach the tap

  // Up-mixing to stereo may round a sample by one, so count levels with a little slack.
  const auto h = capture.Histogram();
  auto near = [&h](int level) {
    long n = 0;
    for (auto [value, count] : h) n += std::abs(value - level) <= 2 ? count : 0;
    return n;
  };
  EXPECT_GT(near(6000), 0) << "the shots never sounded together";
  // A frame of a is heard either alone at 4000 or under b at 6000, so the two counts must add up
  // to its full length: 11025 frames at 44100 Hz. A shot cut short or restarted would miss this.
  EXPECT_EQ(near(4000) + near(6000), static_cast<long>(Frames(0.25)));
  EXPECT_EQ(near(2000) + near(6000), static_cast<long>(Frames(0.25)));
}

TEST_F(MixerBackendTest, MutedVoiceGoesSilentButKeepsItsPosition) {
  voice->SetClip(Level(3000, 2.0));
  voice->Play();
  ASSERT_TRUE(WaitFor([&] { return voice->Time() > 0.1; }, 2.0));
  voice->SetMute(true);
  const double mutedAt = voice->Time();
  SDL_Delay(60);  // blocks already mixed before the mute drain away
  MixCapture capture;
  SDL_Delay(200);
  EXPECT_TRUE(voice->IsPlaying());
  // About 260 ms pass while muted; 150 leaves room for a position that moves in blocks.
  EXPECT_GT(voice->Time(), mutedAt + 0.15);
  auto h = capture.Histogram();
  EXPECT_EQ(h[3000], 0);
  EXPECT_GT(h[0], 0);

  voice->SetMute(false);
  const double unmutedAt = voice->Time();
  ASSERT_TRUE(WaitFor([&] { return capture.Histogram()[3000] > 0; }, 2.0));
  EXPECT_GE(voice->Time(), unmutedAt);
}

TEST_F(MixerBackendTest, LoopingClipPlaysOnPastItsLength) {
  voice->SetClip(Level(1000, 0.08));
  voice->SetLoop(true);
  voice->Play();
  SDL_Delay(300);
  EXPECT_TRUE(voice->IsPlaying());
  EXPECT_LT(voice->Time(), 0.08);
  voice->Stop();
  EXPECT_FALSE(voice->IsPlaying());
  EXPECT_EQ(voice->Time(), 0.0);
}

TEST_F(MixerBackendTest, ManyShotsAtOnceGrowTheChannelPoolAndReportEachPlay) {
  int plays = 0;
  device->Backend().SetPlayObserver([&](const AudioPlayEvent&) { ++plays; });
  // Half a second is long enough for all forty shots to be still sounding when they are counted.
  const auto shot = Level(10, 0.5);
  for (int i = 0; i < 40; ++i) voice->PlayOneShot(shot);
  EXPECT_EQ(voice->OneShotsPlaying(), 40);
  EXPECT_EQ(plays, 40);
  voice.reset();  // a destroyed voice silences what it started
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST(AudioDeviceTest, GoesOnSilentlyWhenNoDeviceOpens) {
  const char* old = SDL_GetHint(SDL_HINT_AUDIODRIVER);
  // Copied, since setting the hint may free the string that old points to.
  const std::string saved = old != nullptr ? old : "";
  // Override priority beats an SDL_AUDIODRIVER environment variable.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
  {
    AudioDevice device;
    EXPECT_FALSE(device.IsOpen());
    EXPECT_FALSE(device.Error().empty());
    EXPECT_TRUE(device.Backend().IsSilent());
    auto voice = device.Backend().CreateVoice();
    voice->SetClip(AudioClip::FromPcm("x", std::vector<std::int16_t>(100), 1000, 1));
    voice->Play();
    EXPECT_TRUE(voice->IsPlaying());
  }
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, saved.empty() ? nullptr : saved.c_str(),
                          SDL_HINT_OVERRIDE);
}

}  // namespace
}  // namespace inkway
