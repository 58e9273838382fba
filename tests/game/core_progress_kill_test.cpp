// The game killed at random moments while it buys cars, changes the car in
// use and pays free-coin rewards, on a real store file: whatever moment the
// kill lands on, the store holds a state the player could have seen.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "common/common_temp_dir.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/Prefs.h"
#include "game/core/GameController.h"
#include "game/ui/ItemControl.h"
#include "game/ui/PopupConfirm.h"
#include "game/ui/ShopController.h"
#include "game/ui_fixture.h"

namespace inkway::game {
namespace {

namespace fs = std::filesystem;

constexpr int kStartCoins = 1'000'000;
constexpr int kCars = 10;

std::string CarKey(int i) {
  return ShopController::CarKey(i);
}

// Coins, cars bought and adverts still to watch, each in coins: buying turns
// coins into a car and a reward turns an advert into coins, so the sum never
// changes. A state between the writes of either shows as a different sum.
std::int64_t Wealth(const PrefStore& store, const std::vector<int>& prices, int perAdvert) {
  std::int64_t sum = store.GetInt("coin", 0);
  for (int i = 1; i < kCars; ++i)
    if (store.HasKey(CarKey(i))) sum += prices[static_cast<size_t>(i)];
  return sum + std::int64_t{perAdvert} * store.GetInt("numAdsPerDay", 0);
}

int SelectedCount(const PrefStore& store) {
  int n = 0;
  for (int i = 0; i < kCars; ++i) n += store.GetString(CarKey(i)) == "selected";
  return n;
}

// The child: the game on the store in `dir`, doing shop and reward work
// until it is killed. Each round trip of the harness itself (taking cars back,
// refilling the allowance) keeps the sum and is saved in one go, so only the
// game's own changes can break it. Writes one byte per finished change.
[[noreturn]] void PlayUntilKilled(const fs::path& dir, int ready) {
  test::UiWorld w;
  auto store = PrefStore::Open(dir);
  Prefs::Bind(store.get());
  w.Boot();
  w.Frames(60);
  ShopController* shop = ShopController::Instance();
  GameController* game = w.game();
  PopupConfirm* popup = shop->popBuy.Get();
  const char byte = 1;
  for (int round = 0;; ++round) {
    switch (round % 3) {
      case 0: {
        int locked = -1;
        for (int i = 1; i < kCars && locked < 0; ++i)
          if (!Prefs::HasKey(CarKey(i))) locked = i;
        if (locked < 0) {
          Prefs::Transaction takeBack;
          for (int i = 1; i < kCars; ++i) {
            if (Prefs::GetString(CarKey(i)) == "selected") continue;
            Prefs::DeleteKey(CarKey(i));
            Prefs::SetInt("coin", Prefs::GetInt("coin") + shop->GetCurPrice(i));
          }
          shop->OpenShop();
          break;
        }
        popup->OnClickBuy(locked);
        break;
      }
      case 1:
        if (Prefs::GetInt("numAdsPerDay") <= 0) {
          Prefs::Transaction refill;
          Prefs::SetInt("coin", Prefs::GetInt("coin") - 3 * game->coinWatchAds());
          Prefs::SetInt("numAdsPerDay", 3);
        }
        // The free-coins button reads the allowance back before the advert pays.
        game->OnWatchAdsGetCoin();
        game->GetCoinWatchAds();
        break;
      default: {
        std::vector<int> owned;
        for (int i = 0; i < kCars; ++i)
          if (Prefs::GetString(CarKey(i)) == "unselect") owned.push_back(i);
        if (owned.empty()) break;
        const int pick = owned[static_cast<size_t>(round) % owned.size()];
        shop->lstItem[static_cast<size_t>(pick)]->OnClickChooseItem(pick);
        popup->btnConfirm->Press();
        break;
      }
    }
    if (write(ready, &byte, 1) != 1) _exit(2);
  }
}

TEST(ProgressKillTest, AKillInAPurchaseACarChangeOrARewardLeavesBeforeOrAfter) {
  std::vector<int> prices;
  int perAdvert = 0;
  {
    test::UiWorld w;
    w.Boot();
    w.Frames(60);
    for (int i = 0; i < kCars; ++i) prices.push_back(ShopController::Instance()->GetCurPrice(i));
    perAdvert = w.game()->coinWatchAds();
  }
  std::mt19937 rng(14);
  constexpr int kTrials = 24;
  int changesSeen = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    test::TempDir dir;
    PrefStore::Open(dir.Path())->SetInt("coin", kStartCoins);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      PlayUntilKilled(dir.Path(), fds[1]);
    }
    close(fds[1]);
    // Wait for the first finished change, then let it run a random while.
    char byte = 0;
    ASSERT_EQ(read(fds[0], &byte, 1), 1) << "the child never got going";
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40'000)(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own: " << WEXITSTATUS(status);
    while (read(fds[0], &byte, 1) == 1) ++changesSeen;
    close(fds[0]);

    auto store = PrefStore::Open(dir.Path());
    const std::int64_t startWealth = kStartCoins + std::int64_t{perAdvert} * 3;
    EXPECT_EQ(SelectedCount(*store), 1) << "trial " << trial;
    EXPECT_EQ(Wealth(*store, prices, perAdvert), startWealth) << "trial " << trial;
    EXPECT_GE(store->GetInt("coin"), 0) << "trial " << trial;
  }
  EXPECT_GT(changesSeen, kTrials) << "the kills must land among the changes, not before them";
}

}  // namespace
}  // namespace inkway::game
