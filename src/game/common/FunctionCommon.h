#pragma once
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "game/common/GameRandom.h"
#include "game/common/UsageError.h"

namespace inkway {
class Transform;
}

namespace inkway::game {

// List helpers for element type T. The non-generic helper lives in the
// FunctionCommon<> (that is, FunctionCommon<void>) specialisation below, so
// both read as one family: FunctionCommon<>::DeleteAllChild(container) and
// FunctionCommon<Ref<GameObject>>::Swap(list).
template <class T = void>
struct FunctionCommon {
  // The items themselves are shared (copied as values), in the same order.
  static std::vector<T> CloneList(const std::vector<T>& listObj) { return listObj; }

  // Exchanges two elements in place and returns the same list.
  static std::vector<T>& SwapIndex(std::vector<T>& listSwap, int index1, int index2) {
    const int n = static_cast<int>(listSwap.size());
    if (index1 < 0 || index1 >= n || index2 < 0 || index2 >= n)
      throw UsageError("FunctionCommon::SwapIndex: index out of range (" + std::to_string(index1) +
                       ", " + std::to_string(index2) + " of " + std::to_string(n) + ")");
    std::swap(listSwap[static_cast<size_t>(index1)], listSwap[static_cast<size_t>(index2)]);
    return listSwap;
  }

  // A shuffled copy; `target` is unchanged.
  static std::vector<T> Swap(const std::vector<T>& target) {
    std::vector<size_t> indices(target.size());
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = i;
    std::vector<T> result;
    result.reserve(target.size());
    while (!indices.empty()) {
      const int c = static_cast<int>(indices.size());
      const size_t at = static_cast<size_t>(GameRandom::Range(0, c * 1000) % c);
      result.push_back(target[indices[at]]);
      indices.erase(indices.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return result;
  }

  static std::vector<T> ArrayToList(std::span<const T> array) {
    return std::vector<T>(array.begin(), array.end());
  }
};

template <>
struct FunctionCommon<void> {
  // Destroys every direct child of `target` (deferred: they go at the end of
  // the frame). The children are collected first so the walk does not depend
  // on the destruction.
  static void DeleteAllChild(Transform* target);
};

}  // namespace inkway::game
