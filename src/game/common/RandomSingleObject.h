#pragma once
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/log/Log.h"
#include "game/common/GameRandom.h"
#include "game/common/UsageError.h"

namespace inkway::game {

// Random picks from a caller's list, with state kept between calls in tables
// shared per element type and keyed by the identity of the caller's list:
//  - no-repeat (GetRandomSingle and companions): every item once, in random
//    order, before any comes again;
//  - balanced (GetRandom): always among the items picked the fewest times.
// A list is identified by its shared_ptr, held weakly: a list that has died
// is forgotten, never confused with a later list at the same address. The
// first use of a list takes a snapshot that later edits do not change until
// the list is dropped with Remove or FreeDictionary.
template <class T>
class RandomSingleObject {
 public:
  using List = std::vector<T>;
  using ListRef = std::shared_ptr<List>;

  struct ObjRandomStatus {
    T obj;
    bool used = false;
    int countUsed = 0;
    ObjRandomStatus(T obj_, bool used_) : obj(std::move(obj_)), used(used_) {}
  };

  RandomSingleObject() = delete;

  static T GetRandomSingle(const ListRef& listObject) {
    return GetRandomObject(Convert(listObject));
  }

  static List GetRandomList(int count, const ListRef& lisInput) {
    if (count < 0) throw UsageError("RandomSingleObject::GetRandomList: negative count");
    const ListRef& snapshot = ConvertListToListObject(lisInput);
    if (static_cast<size_t>(count) > DistinctCount(*snapshot))
      throw UsageError("RandomSingleObject::GetRandomList: asks for " + std::to_string(count) +
                       " distinct items of a list that holds " +
                       std::to_string(DistinctCount(*snapshot)));
    List result;
    bool refilled = false;
    for (int i = 0; i < count; ++i) {
      if (!refilled) {
        result.push_back(GetRandomSingle(lisInput));
        if (CheckIsLastObjInPool(lisInput)) {
          ManualReFill(lisInput);
          refilled = true;
        }
      } else {
        T pick = GetRandomException(result, *lisInput);
        RemoveInTemp(lisInput, pick);
        result.push_back(std::move(pick));
      }
    }
    return result;
  }

  static T GetRandomException(const List& listEx, const List& ListObj) {
    List candidates;
    for (const T& item : ListObj)
      if (std::find(listEx.begin(), listEx.end(), item) == listEx.end()) candidates.push_back(item);
    if (candidates.empty())
      throw UsageError(
          "RandomSingleObject::GetRandomException: no item left outside the exceptions");
    const int m = static_cast<int>(candidates.size());
    return candidates[static_cast<size_t>(GameRandom::Range(0, m * 100) % m)];
  }

  static void RemoveInTemp(const ListRef& ListObj, const T& obj) {
    Known* known = Find(ListObj);
    if (!known) {
      Log::Info("khong co list nay trong danh sach quan ly");
      return;
    }
    if (List* pool = PoolOf(*known)) {
      auto it = std::find(pool->begin(), pool->end(), obj);
      if (it != pool->end()) pool->erase(it);
    }
  }

  // False for a list never drawn from.
  static bool CheckIsLastObjInPool(const ListRef& listObject) {
    Known* known = Find(listObject);
    if (!known) return false;
    const List* pool = PoolOf(*known);
    return pool && pool->empty();
  }

  static void ManualReFill(const ListRef& listObject) {
    Known* known = Find(listObject);
    if (!known) return;
    if (List* pool = PoolOf(*known)) *pool = *known->snapshot;
  }

  static void AddObjectToTempList(const T& Object, const ListRef& listObject) {
    Known& known = Convert(listObject);
    if (List* pool = PoolOf(known))
      pool->push_back(Object);
    else
      Log::Info("list not remain");
  }

  static T GetRandom(const ListRef& listInput) {
    if (!Find(listInput)) {
      Known& known = Convert(listInput);
      std::vector<ObjRandomStatus> statuses;
      for (const T& item : *listInput) statuses.emplace_back(item, false);
      known.state = std::move(statuses);
    }
    return GetRandomRemainOnDic(listInput);
  }

  static T GetRandomRemainOnDic(const ListRef& listInput) {
    Known* known = Find(listInput);
    auto* statuses = known ? std::get_if<Statuses>(&known->state) : nullptr;
    if (!statuses)
      throw UsageError(
          "RandomSingleObject::GetRandomRemainOnDic: the list has no balanced picks; call "
          "GetRandom on it first");
    if (statuses->empty()) throw UsageError("RandomSingleObject::GetRandom: empty list");
    int least = statuses->front().countUsed;
    for (const auto& s : *statuses) least = std::min(least, s.countUsed);
    std::vector<ObjRandomStatus*> group;
    for (auto& s : *statuses)
      if (s.countUsed == least) group.push_back(&s);
    ObjRandomStatus* pick =
        group[static_cast<size_t>(GameRandom::Range(0, static_cast<int>(group.size())))];
    pick->used = true;
    pick->countUsed++;
    return pick->obj;
  }

  static void ManuaRefesh(const ListRef& listInput) {
    Known* known = Find(listInput);
    if (!known) return;
    if (auto* statuses = std::get_if<Statuses>(&known->state))
      for (auto& s : *statuses) s.used = false;
  }

  // Drops the list's state; a list known only by its snapshot (no pool or
  // status list yet) is kept.
  static void Remove(const ListRef& listObject) {
    Known* known = Find(listObject);
    if (known && !std::holds_alternative<std::monostate>(known->state))
      KeyDic().erase(listObject.get());
  }

  static void FreeDictionary() { KeyDic().clear(); }

 private:
  using Statuses = std::vector<ObjRandomStatus>;
  // One entry per caller's list: its snapshot and what the pick flavour keeps
  // for it (the pool of the no-repeat picks, or the balanced picks' records).
  struct Known {
    std::weak_ptr<List> key;
    ListRef snapshot;
    std::variant<std::monostate, List, Statuses> state;
  };

  static std::map<const List*, Known>& KeyDic() {
    static std::map<const List*, Known> table;
    return table;
  }

  static void RequireList(const ListRef& list) {
    if (!list) throw UsageError("RandomSingleObject: no list given");
  }

  static Known* Find(const ListRef& list) {
    RequireList(list);
    auto& table = KeyDic();
    auto it = table.find(list.get());
    if (it == table.end()) return nullptr;
    const std::weak_ptr<List>& key = it->second.key;
    if (key.owner_before(list) || list.owner_before(key)) {
      // A dead list's address, now used by another list.
      table.erase(it);
      return nullptr;
    }
    return &it->second;
  }

  static Known& Convert(const ListRef& listSource) {
    if (Known* known = Find(listSource)) return *known;
    Known& known = KeyDic()[listSource.get()];
    known.key = listSource;
    known.snapshot = std::make_shared<List>(*listSource);
    return known;
  }

  static const ListRef& ConvertListToListObject(const ListRef& listSource) {
    return Convert(listSource).snapshot;
  }

  static List* PoolOf(Known& known) { return std::get_if<List>(&known.state); }

  static T GetRandomObject(Known& known) {
    if (std::holds_alternative<Statuses>(known.state))
      throw UsageError(
          "RandomSingleObject: a list used for balanced picks cannot give no-repeat picks");
    if (std::holds_alternative<std::monostate>(known.state)) known.state = List{};
    List& pool = std::get<List>(known.state);
    ReFill(pool, *known.snapshot);
    if (pool.empty()) throw UsageError("RandomSingleObject::GetRandomSingle: empty list");
    const int n = static_cast<int>(pool.size());
    const size_t at = static_cast<size_t>(GameRandom::Range(0, n * 100) % n);
    T item = pool[at];
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    return item;
  }

  static void ReFill(List& listTarget, const List& listSource) {
    if (listTarget.empty()) listTarget = listSource;
  }

  static size_t DistinctCount(const List& list) {
    size_t n = 0;
    for (size_t i = 0; i < list.size(); ++i)
      if (std::find(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(i), list[i]) ==
          list.begin() + static_cast<std::ptrdiff_t>(i))
        ++n;
    return n;
  }
};

}  // namespace inkway::game
