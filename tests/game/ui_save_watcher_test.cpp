/*
 * Makes saving fail under a running game and checks that the player is told once, that play goes
 * on and that the values reach the disk later. The fixture binds a real store in a temporary
 * folder before the game boots. The test then limits the store's size, lifts the limit and finally
 * reads the folder again.
 */
#include <gtest/gtest.h>

#include "common/common_temp_dir.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/Prefs.h"
#include "game/core/GameController.h"
#include "game/ui/SaveWatcher.h"
#include "game/ui/Toast.h"
#include "game/ui/UIController.h"
#include "game/ui_fixture.h"

namespace inkway::game {
namespace {

// The game on a real store whose disk fills up after start.
class SaveWatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store = PrefStore::Open(dir.Path());
    Prefs::Bind(store.get());
    w.Boot();
    w.Frames(120);
    toast = w.controller()->toast.Get();
    ASSERT_NE(toast, nullptr);
  }
  int BannersShown() const { return banners; }
  // Plays ten seconds and counts the moments the save warning goes from hidden to showing. A
  // warning that stays up counts once, and toasts with another text are ignored.
  void Watch() {
    for (int i = 0; i < 60 * 10; ++i) {
      const bool was = toast->showing();
      w.Frames(1);
      if (!was && toast->showing() && toast->message().find("cannot be saved") != std::string::npos)
        ++banners;
    }
  }

  test::TempDir dir;
  test::UiWorld w;
  std::unique_ptr<PrefStore> store;
  Toast* toast = nullptr;
  int banners = 0;
};

TEST_F(SaveWatcherTest, AFullDiskIsToldOnceAndTheKeptValuesAreSavedWhenThereIsRoom) {
  const int before = Prefs::GetInt("coin");
  store->LimitToCurrentSizeForTest(true);
  Prefs::SetString("padding", std::string(64 * 1024, 'x'));
  for (int i = 0; i < 40; ++i) w.game()->PlusCoin(1000 + i);
  Watch();
  EXPECT_EQ(BannersShown(), 1) << "one banner however many saves fail";
  EXPECT_TRUE(store->HasUnsaved());
  EXPECT_GT(Prefs::GetInt("coin"), before) << "the game goes on with the values it could not save";

  store->LimitToCurrentSizeForTest(false);
  // Half a second beyond the retry period, with no new write, so a timed retry has to do the
  // saving.
  w.Seconds(SaveWatcher::kRetrySeconds + 0.5f);
  EXPECT_FALSE(store->HasUnsaved()) << "tried again without another write";
  const int coins = Prefs::GetInt("coin");
  w.Shutdown();
  // Prefs must let go of the store before it is freed. Opening the folder afresh then proves that
  // the coins come from disk and not from memory.
  Prefs::Bind(nullptr);
  store.reset();
  EXPECT_EQ(PrefStore::Open(dir.Path())->GetInt("coin"), coins);
}

}  // namespace
}  // namespace inkway::game
