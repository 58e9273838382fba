/*
 * Checks that the R and Escape keys act like the on-screen buttons and are ignored while something
 * covers the game. Each test sends key steps and reads the order of the resulting events, since
 * what Escape does depends on what is open at that moment.
 */
#include "scenario/scenario_harness.h"

namespace inkway::scenario {
namespace {

using UiKeysTest = ScenarioTest;

json Key(const char* name) {
  return {{"key", name}};
}

TEST_F(UiKeysTest, RResetsLikeTheResetButton) {
  // The interstitial is set to fail, so no advert opens in the middle of the reset.
  const Outcome r = Play(Script({{"prefs", {{"level", 0}}}, {"ads", {{"interstitial", "fail"}}}},
                                {ReadyAt(0), Key("r")}));
  ASSERT_EQ(r.code, 0) << r.err;
  const auto names = r.Analytics();
  const auto at = std::find(names.begin(), names.end(), "reset_level1on_click_reset");
  ASSERT_NE(at, names.end());
  // Checked before the next line reads that element. The fail event must come directly after the
  // reset event, with no other analytics between them.
  ASSERT_NE(at + 1, names.end());
  EXPECT_EQ(*(at + 1), "fail_level1");
  EXPECT_EQ(r.Count({{"kind", "sound"}, {"name", "ấn-button-UI"}}), 1u) << "the button's own sound";
}

// Escape closes the topmost popup as its close button would, else opens the map.
TEST_F(UiKeysTest, EscapeClosesTheTopmostPopupOrOpensTheMap) {
  // The first two presses open and close the map, the third closes the settings. Of the last two,
  // one closes the shop and the other finds nothing open and brings up the map.
  const Outcome r = Play(
      Script({{"prefs", {{"level", 0}}}},
             {ReadyAt(0), Key("escape"), Key("escape"), json{{"tap", "btnSetting"}}, Key("escape"),
              json{{"tap", "btnShop"}}, json{{"wait", 0.2}}, Key("escape"), Key("escape")}));
  ASSERT_EQ(r.code, 0) << r.err;
  const auto maps = r.All({{"kind", "ui"}, {"object", "levelMap"}});
  ASSERT_EQ(maps.size(), 3u);
  EXPECT_EQ(maps[0]["active"], true);
  EXPECT_EQ(maps[1]["active"], false);
  EXPECT_EQ(maps[2]["active"], true) << "with nothing left open, the map";
  // maps[1] is a whole recorded event, frame included, so the search finds that very closing of
  // the map. Starting there ignores any earlier settings event.
  const size_t settingsShut = r.IndexOf(UiShown("settingPanelOb", false), r.IndexOf(maps[1]));
  EXPECT_LT(r.IndexOf(UiShown("settingPanelOb", true), r.IndexOf(maps[1])), settingsShut);
  EXPECT_LT(settingsShut, r.IndexOf(UiShown("shop", true), settingsShut));
  const size_t shopShut = r.IndexOf(UiShown("shop", false), settingsShut);
  EXPECT_LT(shopShut, r.IndexOf(maps[2]));
}

TEST_F(UiKeysTest, KeysWaitWhileAnAdvertPlaysOrTheLoadingScreenIsUp) {
  // The first pair of keys comes after the level is built but before the loading screen goes, the
  // second while the rewarded advert is open. The script never closes that advert.
  const Outcome r = Play(Script(
      {{"prefs", {{"level", 0}}}},
      {Until({{"kind", "level"}, {"built", 0}}, 5), Key("escape"), Key("r"),
       Until(UiShown("loadingScreen", false), 5), json{{"wait", 1}}, json{{"tap", "btnSkip"}},
       Until({{"kind", "ad"}, {"format", "rewarded"}, {"event", "opened"}}, 2), Key("escape"),
       Key("r")}));
  ASSERT_EQ(r.code, 0) << r.err;
  // Counted over the whole run, so a key that was held back and acted on later would fail too.
  EXPECT_EQ(r.Count(UiShown("levelMap", true)), 0u);
  EXPECT_EQ(r.Count({{"kind", "analytics"}, {"name", "reset_level1on_click_reset"}}), 0u);
}

}  // namespace
}  // namespace inkway::scenario
