/*
 * Tests how the sound controller picks themes, plays named effects and obeys the stored music and
 * sound switches, and how the vibration switch gates its requests. A controller test usually
 * stores preferences first, builds the controller with Make, then runs one frame so that set-up
 * happens before anything is checked. Results are read from the music source, the preferences and
 * the device's record of plays.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "game/audio/SoundController.h"
#include "game/audio/Vibrate.h"
#include "game/audio_fixture.h"
#include "platform/haptics/FakeHaptics.h"

namespace inkway::game {
namespace {

// Effects are looked up by these exact strings, accents, spaces and hyphens included, so an edit
// here must match the controller's own names.
constexpr const char* kEffects[] = {"khi thắng màn",
                                    "âm thanh khi xe vượt qua vạch đích",
                                    "âm-thanh-khi-xe-bắt-đầu-chạy",
                                    "Nổ xe (1)",
                                    "Tiếng chông rơi (1)",
                                    "Tiếng xe đâm phải người",
                                    "ấn-button-UI"};

class SoundControllerTest : public ::testing::Test {
 protected:
  // Builds the controller the way the scene does: effects on its own object,
  // the music on a child.
  SoundController* Make() {
    // Holds the batch open until Make returns, by which time the sources, the music link and both
    // clip lists have been filled in.
    Scene::BatchScope batch(w.scene);
    GameObject* go = w.scene.CreateObject("SoundController");
    go->AddComponent<AudioSource>();
    auto* music = w.scene.CreateObject("MainTheme", go->transform())->AddComponent<AudioSource>();
    auto* s = go->AddComponent<SoundController>();
    s->MainTheme = music;
    s->music = {test::AudioWorld::Tone("m_splash", 3), test::AudioWorld::Tone("m_map_1", 3)};
    for (const char* name : kEffects) s->sfx.push_back(test::AudioWorld::Tone(name));
    return s;
  }
  test::AudioWorld w;
};

TEST_F(SoundControllerTest, FirstStartPlaysTheSplashLoopAndWritesNoKey) {
  SoundController* s = Make();
  w.Frames(1);
  EXPECT_TRUE(s->isMusic());
  EXPECT_TRUE(s->Sound());
  AudioSource* theme = s->MainTheme.Get();
  ASSERT_TRUE(theme->clip());
  EXPECT_EQ(theme->clip()->Name(), "m_splash");
  EXPECT_TRUE(theme->loop());
  EXPECT_FLOAT_EQ(theme->volume(), 0.7f);
  EXPECT_FALSE(theme->mute());
  // Missing keys count as on, and reading them must not store that default.
  EXPECT_FALSE(Prefs::HasKey("music"));
  EXPECT_FALSE(Prefs::HasKey("sound"));
}

TEST_F(SoundControllerTest, StoredMusicOffStartsTheSplashMutedAndUnmutesMidway) {
  Prefs::SetInt("music", 0);
  SoundController* s = Make();
  w.Frames(1);
  EXPECT_FALSE(s->isMusic());
  EXPECT_TRUE(s->MainTheme->mute());
  // Music switched off is muted, not stopped. The splash keeps running silently, which is why its
  // time is past 0.9 after a second when it is unmuted, instead of starting over.
  EXPECT_TRUE(s->MainTheme->isPlaying());
  // The fallback of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(Prefs::GetInt("music", -1), 0);
  w.Seconds(1);
  s->SetIsMusic(true);
  EXPECT_FALSE(s->MainTheme->mute());
  EXPECT_GT(s->MainTheme->time(), 0.9);
  EXPECT_EQ(Prefs::GetInt("music", -1), 1);
}

TEST_F(SoundControllerTest, StoredValuesOtherThanZeroOrOneLeaveTheSwitchesOn) {
  Prefs::SetInt("music", 7);
  Prefs::SetInt("sound", -1);
  SoundController* s = Make();
  w.Frames(1);
  EXPECT_TRUE(s->isMusic());
  EXPECT_TRUE(s->Sound());
}

TEST_F(SoundControllerTest, SoundOffPlaysNoEffectForTheWholeRun) {
  Prefs::SetInt("sound", 0);
  SoundController* s = Make();
  w.Frames(1);
  for (const char* name : kEffects) s->PlaySound(name);
  // The button handler plays an effect from the same list, so the loop below covers it as well.
  s->OnClickButton();
  w.Frames(2);
  for (const char* name : kEffects) EXPECT_EQ(w.CountPlays(name), 0) << name;
}

TEST_F(SoundControllerTest, EveryEffectPlaysByItsExactNameOnly) {
  SoundController* s = Make();
  w.Frames(1);
  for (const char* name : kEffects) {
    s->PlaySound(name);
    EXPECT_EQ(w.CountPlays(name), 1) << name;
  }
  // Off by an accent, a space or a hyphen: silence.
  for (const char* near : {"khi thang man", "am thanh khi xe vuot qua vach dich",
                           "âm thanh khi xe bắt đầu chạy", "Nổ xe(1)", "Tieng chong roi (1)",
                           "Tiếng xe đâm phải người ", "ấn button UI", "an-button-UI", ""}) {
    s->PlaySound(near);
    EXPECT_EQ(w.CountPlays(near), 0) << near;
  }
  s->OnClickButton();
  // One play comes from the loop over all names and the second from the button handler.
  EXPECT_EQ(w.CountPlays("ấn-button-UI"), 2);
}

TEST_F(SoundControllerTest, EffectsOfOneFrameOverlapOnTheOwnSource) {
  SoundController* s = Make();
  w.Frames(1);
  s->PlaySound("Nổ xe (1)");
  s->PlaySound("Tiếng chông rơi (1)");
  AudioSource* effect = s->gameObject()->GetComponent<AudioSource>();
  // Effects must not share the music's source, or they would be tied to its clip and mute state.
  ASSERT_NE(effect, s->MainTheme.Get());
  ASSERT_EQ(s->lstAudios.size(), 1u);
  EXPECT_EQ(s->lstAudios[0].Get(), effect);
  // The tones last 0.5 seconds, so after 0.3 the source must still be busy.
  w.Seconds(0.3f);
  EXPECT_TRUE(effect->isPlaying());
  EXPECT_EQ(w.CountPlays("Nổ xe (1)") + w.CountPlays("Tiếng chông rơi (1)"), 2);
}

TEST_F(SoundControllerTest, GameplayThemeStartsOnceAndStaysWhateverComesNext) {
  SoundController* s = Make();
  w.Frames(1);
  s->ChangeTheme(ScreenState::GAMEPLAY);
  w.Seconds(0.5f);
  s->ChangeTheme(ScreenState::GAMEPLAY);
  s->ChangeTheme(ScreenState::LOADING);
  s->ChangeTheme(ScreenState::NONE);
  EXPECT_EQ(w.CountPlays("m_map_1"), 1);
  EXPECT_EQ(s->MainTheme->clip()->Name(), "m_map_1");
  // Half a second passed before the repeated request, so a restart would have put the time back
  // near zero.
  EXPECT_GT(s->MainTheme->time(), 0.4);
}

TEST_F(SoundControllerTest, GameplayThemeTakesOverAMutedSource) {
  Prefs::SetInt("music", 0);
  SoundController* s = Make();
  w.Frames(1);
  s->ChangeTheme(ScreenState::GAMEPLAY);
  EXPECT_EQ(s->MainTheme->clip()->Name(), "m_map_1");
  // Changing the clip must not lift the mute that the stored switch put on the source.
  EXPECT_TRUE(s->MainTheme->mute());
}

TEST_F(SoundControllerTest, DuplicateClipNameEndsTheSetUpWithoutAnyTheme) {
  SoundController* s = Make();
  // Replacing the list after Make still works because set-up reads it during the first frame. The
  // repeated name stops set-up early, so later theme and effect requests find nothing to play,
  // though m_map_1 is in the list.
  s->music = {test::AudioWorld::Tone("m_splash"), test::AudioWorld::Tone("m_splash"),
              test::AudioWorld::Tone("m_map_1")};
  w.Frames(1);
  EXPECT_FALSE(s->MainTheme->clip());
  s->ChangeTheme(ScreenState::GAMEPLAY);
  s->PlaySound("Nổ xe (1)");
  EXPECT_FALSE(s->MainTheme->clip());
  EXPECT_EQ(w.CountPlays("Nổ xe (1)"), 0);
}

TEST(VibrateTest, StartSwitchesOnAndTheSwitchTogglesTheSixtyMsBuzz) {
  test::AudioWorld w;
  FakeHaptics haptics;
  // The flag is static and outlives a single test, so it is cleared first to show that starting
  // the component sets it.
  Vibrate::IsVibrate = false;
  auto* v = w.scene.CreateObject("vibrate")->AddComponent<Vibrate>();
  v->haptics = &haptics;
  w.Frames(1);
  EXPECT_TRUE(Vibrate::IsVibrate);
  v->OnVibration();
  v->OnandOff();
  v->OnVibration();
  v->OnandOff();
  v->OnVibration();
  // Five calls leave two requests: the first buzz passes, the one after switching off is dropped,
  // and the one after switching on again passes.
  EXPECT_EQ(haptics.Requests(), (std::vector<int>{60, 60}));
}

}  // namespace
}  // namespace inkway::game
