// The game killed at random moments while it buys cars, changes the car in
// use, pays free-coin rewards and wins levels, on a real store file: whatever
// moment the kill lands on, the store holds a state the player could have
// seen, and nothing the game had already saved is lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "common/common_temp_dir.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/Prefs.h"
#include "game/common/LevelProgress.h"
#include "game/core/GameController.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/drawing/DrawController.h"
#include "game/obstacles/Obstacles.h"
#include "game/ui/ItemControl.h"
#include "game/ui/PopupConfirm.h"
#include "game/ui/ShopController.h"
#include "game/ui_fixture.h"

namespace inkway::game {
namespace {

namespace fs = std::filesystem;

constexpr int kStartCoins = 1'000'000;
constexpr int kCars = 10;
// More than the child can win before it is killed, so every win moves on.
constexpr int kLevels = 40;

std::string CarKey(int i) {
  return ShopController::CarKey(i);
}

// What the game pays in: the price of each car, a free-coin advert, a win.
struct Prices {
  std::vector<int> cars;
  int perAdvert = 0;
  int perWin = 0;
};

int LevelsWon(const PrefStore& store) {
  int n = 0;
  for (int i = 0; i < kLevels; ++i) n += store.GetInt(LevelProgress::StarsKey(i), 0) > 0;
  return n;
}

// Coins, cars bought and adverts still to watch, each in coins, less what the
// wins paid: buying turns coins into a car and a reward turns an advert into
// coins, so this never changes. A state between the writes of a purchase, a
// reward or a win (its coins without its stars) shows as a different sum.
std::int64_t Wealth(const PrefStore& store, const Prices& p) {
  std::int64_t sum = store.GetInt("coin", 0);
  for (int i = 1; i < kCars; ++i)
    if (store.HasKey(CarKey(i))) sum += p.cars[static_cast<size_t>(i)];
  sum += std::int64_t{p.perAdvert} * store.GetInt("numAdsPerDay", 0);
  return sum - std::int64_t{p.perWin} * LevelsWon(store);
}

int SelectedCount(const PrefStore& store) {
  int n = 0;
  for (int i = 0; i < kCars; ++i) n += store.GetString(CarKey(i)) == "selected";
  return n;
}

enum Round : std::int32_t { kBuy, kReward, kChangeCar, kWin, kRounds };

// What the child had saved when a change returned: the level reached and the
// coins counted with what they bought, which the store may never fall below.
struct Saved {
  std::int32_t round;
  std::int32_t level;
  std::int64_t coinsWithCars;
};

std::int64_t CoinsWithCars(const PrefStore& store, const Prices& p) {
  return Wealth(store, p) + std::int64_t{p.perWin} * LevelsWon(store);
}

// The red car driving into every finish of the level on screen, then the
// player moving on.
void WinAndMoveOn(GameController* game) {
  Level* level = LevelManager::Instance()->curLevel();
  auto* car =
      game->curCarRed ? game->curCarRed->GetComponentInChildren<PolygonCollider2D>() : nullptr;
  if (!level || !car || game->finish()) return;
  DrawController::Instance()->drawed = true;
  for (auto& o : level->lstObstacle())
    if (o && o->type == Obstacles::Type::Finish) o->OnTriggerEnter(*car);
  game->NextLevel(false);
}

// The child: the game on the store in `dir`, doing shop, reward and win work
// until it is killed. Each round trip of the harness itself (taking cars back,
// refilling the allowance) keeps the sum and is saved in one go, so only the
// game's own changes can break it. Writes what is saved after each change.
[[noreturn]] void PlayUntilKilled(const fs::path& dir, const Prices& prices, int ready) {
  test::UiWorld w(kLevels);
  auto store = PrefStore::Open(dir);
  Prefs::Bind(store.get());
  w.Boot();
  w.Frames(60);
  ShopController* shop = ShopController::Instance();
  GameController* game = w.game();
  PopupConfirm* popup = shop->popBuy.Get();
  for (std::int32_t round = 0;; ++round) {
    switch (round % kRounds) {
      case kBuy: {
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
      case kReward:
        if (Prefs::GetInt("numAdsPerDay") <= 0) {
          Prefs::Transaction refill;
          Prefs::SetInt("coin", Prefs::GetInt("coin") - 3 * game->coinWatchAds());
          Prefs::SetInt("numAdsPerDay", 3);
        }
        // The free-coins button reads the allowance back before the advert pays.
        game->OnWatchAdsGetCoin();
        game->GetCoinWatchAds();
        break;
      case kChangeCar: {
        std::vector<int> owned;
        for (int i = 0; i < kCars; ++i)
          if (Prefs::GetString(CarKey(i)) == "unselect") owned.push_back(i);
        if (owned.empty()) break;
        const int pick = owned[static_cast<size_t>(round) % owned.size()];
        shop->lstItem[static_cast<size_t>(pick)]->OnClickChooseItem(pick);
        popup->btnConfirm->Press();
        break;
      }
      default:
        WinAndMoveOn(game);
        // The next level is built a moment after moving on.
        w.Frames(15);
        break;
    }
    const Saved saved{round % kRounds, store->GetInt("level"), CoinsWithCars(*store, prices)};
    if (write(ready, &saved, sizeof saved) != sizeof saved) _exit(2);
  }
}

TEST(ProgressKillTest, AKillInAPurchaseACarChangeARewardOrAWinLeavesBeforeOrAfter) {
  Prices prices;
  {
    test::UiWorld w;
    w.Boot();
    w.Frames(60);
    for (int i = 0; i < kCars; ++i)
      prices.cars.push_back(ShopController::Instance()->GetCurPrice(i));
    prices.perAdvert = w.game()->coinWatchAds();
    prices.perWin = w.game()->coinReward();
  }
  ASSERT_GT(prices.perWin, 0);
  std::mt19937 rng(14);
  constexpr int kTrials = 24;
  int changesSeen = 0, winsSeen = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    test::TempDir dir;
    PrefStore::Open(dir.Path())->SetInt("coin", kStartCoins);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      PlayUntilKilled(dir.Path(), prices, fds[1]);
    }
    close(fds[1]);
    // Time one round of every change, then let it run a random while of up to
    // four more: kills land among all of them at whatever pace the build runs.
    Saved last{};
    using Clock = std::chrono::steady_clock;
    Clock::time_point roundStart;
    for (int i = 0; i <= kRounds; ++i) {
      ASSERT_EQ(read(fds[0], &last, sizeof last), static_cast<ssize_t>(sizeof last))
          << "the child never got going";
      if (i == 0) roundStart = Clock::now();
    }
    const auto oneRound =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - roundStart).count();
    std::this_thread::sleep_for(std::chrono::microseconds(
        std::uniform_int_distribution<std::int64_t>(0, 4 * oneRound)(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own: " << WEXITSTATUS(status);
    for (Saved next{}; read(fds[0], &next, sizeof next) == sizeof next; last = next) {
      ++changesSeen;
      winsSeen += next.round == kWin;
    }
    close(fds[0]);

    auto store = PrefStore::Open(dir.Path());
    const std::int64_t startWealth = kStartCoins + std::int64_t{prices.perAdvert} * 3;
    const int won = LevelsWon(*store);
    const int level = store->GetInt("level");
    SCOPED_TRACE("trial " + std::to_string(trial));
    EXPECT_EQ(SelectedCount(*store), 1);
    EXPECT_EQ(Wealth(*store, prices), startWealth);
    EXPECT_GE(store->GetInt("coin"), 0);
    EXPECT_GE(CoinsWithCars(*store, prices), last.coinsWithCars)
        << "coins reported saved were lost";
    EXPECT_GE(level, last.level) << "the saved level went back";
    // A level won is moved on from in a separate change, so the level is
    // either the one after the last win or, killed between the two, that win's.
    EXPECT_TRUE(level == won || level == won - 1) << level << " with " << won << " won";
  }
  EXPECT_GT(changesSeen, kTrials) << "the kills must land among the changes, not before them";
  EXPECT_GT(winsSeen, kTrials / 2) << "the kills must land among wins too";
}

}  // namespace
}  // namespace inkway::game
