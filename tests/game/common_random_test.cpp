/*
 * Exercises the game's random helpers on top of a reseedable generator: integer ranges, the pools
 * and use counts that RandomSingleObject keeps for a list, and the helpers of FunctionCommon. The
 * fixture reseeds and frees that bookkeeping before each of its tests, because it is static and
 * would carry over from one test to the next. Lists travel as shared_ptr, since a pool belongs to
 * one particular list object. What a pool holds is seen through further draws,
 * CheckIsLastObjInPool and captured log lines. A final case checks that a spawn notification
 * reaches a derived component.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "common/common_log_capture.h"
#include "engine/scene/Scene.h"
#include "game/common/FunctionCommon.h"
#include "game/common/GameRandom.h"
#include "game/common/RandomSingleObject.h"
#include "game/common/SpawnObject.h"

using namespace inkway;
using namespace inkway::game;

namespace {

using Pool = RandomSingleObject<char>;
using List = std::vector<char>;

std::shared_ptr<List> MakeList(List items) {
  return std::make_shared<List>(std::move(items));
}
List Sorted(List v) {
  std::sort(v.begin(), v.end());
  return v;
}

class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameRandom::Seed(1234);
    Pool::FreeDictionary();
  }
  std::shared_ptr<List> abc = MakeList({'A', 'B', 'C'});
  test::LogCapture logs;
  // Matches a whole line of text exactly and ignores its level.
  bool Logged(const std::string& line) {
    for (const auto& [level, text] : logs.Lines())
      if (text == line) return true;
    return false;
  }
};

TEST(GameRandomTest, IntegerRangeIsUniformOverHalfOpenIntervalAndSeedable) {
  GameRandom::Seed(7);
  std::map<int, int> hits;
  for (int i = 0; i < 3000; ++i) hits[GameRandom::Range(0, 3)]++;
  EXPECT_EQ(hits.size(), 3u);
  for (auto [v, n] : hits) {
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 3);
    // 3000 draws over three values average 1000 each, so 850 leaves wide room for chance and still
    // catches a skewed range.
    EXPECT_GT(n, 850);
  }
  GameRandom::Seed(99);
  const int a = GameRandom::Range(0, 1000000);
  GameRandom::Seed(99);
  EXPECT_EQ(GameRandom::Range(0, 1000000), a);
  // The upper bound is excluded, so Range(4, 5) can give nothing but 4, and Range(5, 5) is empty
  // and throws.
  EXPECT_EQ(GameRandom::Range(4, 5), 4);
  EXPECT_THROW(GameRandom::Range(5, 5), UsageError);
}

TEST_F(RandomTest, NoRepeatPoolHandsOutEachItemOncePerCycle) {
  List cycle;
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(Pool::CheckIsLastObjInPool(abc));
    cycle.push_back(Pool::GetRandomSingle(abc));
  }
  EXPECT_EQ(Sorted(cycle), (List{'A', 'B', 'C'}));
  // True means that the cycle is used up: three draws have taken all three items. With one item
  // left, as before the third draw above, the answer is still false.
  EXPECT_TRUE(Pool::CheckIsLastObjInPool(abc));
  Pool::GetRandomSingle(abc);  // a new cycle
  EXPECT_FALSE(Pool::CheckIsLastObjInPool(abc));
}

TEST_F(RandomTest, ManualRefillMakesEveryItemAvailableAgain) {
  Pool::GetRandomSingle(abc);
  Pool::ManualReFill(abc);
  List cycle;
  // Without the refill two items would be left, and the third draw would open a new cycle that
  // could repeat one of them.
  for (int i = 0; i < 3; ++i) cycle.push_back(Pool::GetRandomSingle(abc));
  EXPECT_EQ(Sorted(cycle), (List{'A', 'B', 'C'}));
}

TEST_F(RandomTest, RandomListGivesDistinctItemsAcrossARefill) {
  const List two = Pool::GetRandomList(2, abc);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_NE(two[0], two[1]);
  const char third = Pool::GetRandomSingle(abc);
  EXPECT_EQ(Sorted({two[0], two[1], third}), (List{'A', 'B', 'C'}));
  EXPECT_TRUE(Pool::CheckIsLastObjInPool(abc));

  // Starting with one item left: the pool empties and refills mid-list.
  const List three = Pool::GetRandomList(3, abc);
  EXPECT_EQ(Sorted(three), (List{'A', 'B', 'C'}));
}

TEST_F(RandomTest, BalancedPicksTakeTheLeastUsedItems) {
  auto ab = MakeList({'A', 'B'});
  EXPECT_EQ(Sorted({Pool::GetRandom(ab), Pool::GetRandom(ab)}), (List{'A', 'B'}));
  std::map<char, int> count;
  for (int i = 0; i < 30; ++i) count[Pool::GetRandom(abc)]++;
  // Picking among the least used keeps the counts within one of each other, so 30 picks over three
  // items end at exactly 10 each, whatever the seed.
  EXPECT_EQ(count, (std::map<char, int>{{'A', 10}, {'B', 10}, {'C', 10}}));
  Pool::ManuaRefesh(abc);
}

TEST_F(RandomTest, ExceptionPickAvoidsTheExcludedItems) {
  for (int i = 0; i < 20; ++i) {
    // If 'A' could still be picked, an even choice would miss it 20 times in a row with a chance
    // of about 0.0003.
    const char pick = Pool::GetRandomException({'A'}, *abc);
    EXPECT_TRUE(pick == 'B' || pick == 'C');
  }
}

TEST_F(RandomTest, SnapshotIgnoresLaterEditsUntilTheListIsRemoved) {
  Pool::GetRandomSingle(abc);
  abc->push_back('D');
  std::set<char> seen;
  // Twelve draws span at least three full cycles of the three-item snapshot, so a 'D' that had
  // slipped into the pool would show up.
  for (int i = 0; i < 12; ++i) seen.insert(Pool::GetRandomSingle(abc));
  EXPECT_EQ(seen.count('D'), 0u);
  Pool::Remove(abc);
  seen.clear();
  // With the old snapshot gone, the next draw takes the list as it is now; four draws are one full
  // cycle of its four items.
  for (int i = 0; i < 4; ++i) seen.insert(Pool::GetRandomSingle(abc));
  EXPECT_EQ(seen, (std::set<char>{'A', 'B', 'C', 'D'}));
}

TEST_F(RandomTest, PoolEditsAndTheirDiagnostics) {
  Pool::RemoveInTemp(abc, 'A');
  EXPECT_TRUE(Logged("khong co list nay trong danh sach quan ly"));
  Pool::AddObjectToTempList('Z', abc);  // known now, but no pool yet
  EXPECT_TRUE(Logged("list not remain"));

  Pool::GetRandomSingle(abc);  // makes the pool: two left
  // The draw above may have taken 'A' already. Refilling to A, B, C gives the two edits a known
  // start, and they leave B, C, Z.
  Pool::ManualReFill(abc);
  Pool::RemoveInTemp(abc, 'A');
  Pool::AddObjectToTempList('Z', abc);
  List cycle;
  for (int i = 0; i < 3; ++i) cycle.push_back(Pool::GetRandomSingle(abc));
  EXPECT_EQ(Sorted(cycle), (List{'B', 'C', 'Z'}));
}

TEST_F(RandomTest, ListsAreKnownByIdentityNotByAddress) {
  Pool::GetRandomSingle(abc);
  // Same address, another owner: what a new list in a dead one's memory looks like.
  auto other = std::make_shared<int>(0);
  // The aliasing constructor points at abc's vector but shares ownership with other. The refused
  // removal is what tells the two lists apart, since abc's own pool, with two items left, would
  // also answer false to the check.
  std::shared_ptr<List> impostor(other, abc.get());
  EXPECT_FALSE(Pool::CheckIsLastObjInPool(impostor));
  Pool::RemoveInTemp(impostor, 'A');
  EXPECT_TRUE(Logged("khong co list nay trong danh sach quan ly"));
}

TEST_F(RandomTest, CallsWithNoAnswerAreUsageErrors) {
  auto empty = MakeList({});
  EXPECT_THROW(Pool::GetRandomSingle(empty), UsageError);
  EXPECT_THROW(Pool::GetRandom(empty), UsageError);
  EXPECT_THROW(Pool::GetRandomList(5, abc), UsageError);
  EXPECT_FALSE(Pool::CheckIsLastObjInPool(abc)) << "a refused list leaves the pool untouched";
  EXPECT_THROW(Pool::GetRandomException({'A', 'B', 'C'}, *abc), UsageError);
  EXPECT_THROW(Pool::GetRandomRemainOnDic(MakeList({'A'})), UsageError);
  EXPECT_THROW(Pool::GetRandomSingle(nullptr), UsageError);
  // A list that was first used for balanced picks is then refused by the no-repeat draw.
  auto mixed = MakeList({'A', 'B'});
  Pool::GetRandom(mixed);
  EXPECT_THROW(Pool::GetRandomSingle(mixed), UsageError);
}

TEST_F(RandomTest, ListHelpers) {
  using FC = FunctionCommon<char>;
  const List input{'A', 'B', 'C'};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Sorted(FC::Swap(input)), input);
  EXPECT_EQ(input, (List{'A', 'B', 'C'}));
  std::set<List> orders;
  // Three items have 3! = 6 orders; 200 even shuffles leave one of them out with practically no
  // chance.
  for (int i = 0; i < 200; ++i) orders.insert(FC::Swap(input));
  EXPECT_EQ(orders.size(), 6u) << "every permutation turns up";

  List list = input;
  List& same = FC::SwapIndex(list, 0, 2);
  EXPECT_EQ(&same, &list);
  EXPECT_EQ(list, (List{'C', 'B', 'A'}));
  EXPECT_THROW(FC::SwapIndex(list, 0, 3), UsageError);

  EXPECT_EQ(FC::CloneList(input), input);
  const char array[] = {'x', 'y'};
  EXPECT_EQ(FC::ArrayToList(array), (List{'x', 'y'}));
}

class Spawned : public SpawnObject {
 public:
  int done = 0;
  void SpawnDone() override { done++; }
};

TEST(SpawnObjectTest, SpawnDoneReachesTheDerivedComponent) {
  Scene scene;
  Spawned* s = scene.CreateObject("s")->AddComponent<Spawned>();
  // Calling through the interface shows that the inherited OnSpawnDone passes the call on to the
  // virtual SpawnDone.
  ISpawn<SpawnObject>& hook = *s;
  hook.OnSpawnDone(s);
  EXPECT_EQ(s->done, 1);
}

}  // namespace
