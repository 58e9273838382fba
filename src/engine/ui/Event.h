#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"

namespace inkway {

// A list of callbacks with two kinds of listener. Persistent ones are the
// bindings the scene builders make when they build a button, and survive
// RemoveAllListeners; runtime ones are added and removed by code. Persistent
// listeners run first, in binding order, then runtime ones.
template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;
  using ListenerId = uint64_t;

  // `target` ties the binding to an object: once it is destroyed the binding
  // is skipped, so a button never calls into a dead component.
  void AddPersistentListener(Callback cb, Handle target = {}) {
    persistent_.push_back({nextId_++, std::move(cb), target});
  }
  ListenerId AddListener(Callback cb) {
    runtime_.push_back({nextId_, std::move(cb), {}});
    return nextId_++;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(runtime_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { runtime_.clear(); }
  int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
  int GetRuntimeEventCount() const { return static_cast<int>(runtime_.size()); }

  // Listeners added or removed by a listener take effect from the next call.
  void Invoke(Args... args) const {
    std::vector<Entry> calls = persistent_;
    calls.insert(calls.end(), runtime_.begin(), runtime_.end());
    for (const Entry& e : calls) {
      if (e.target && !ObjectRegistry::Resolve(e.target)) continue;
      if (e.cb) e.cb(args...);
    }
  }

 private:
  struct Entry {
    ListenerId id;
    Callback cb;
    Handle target;
  };
  std::vector<Entry> persistent_;
  std::vector<Entry> runtime_;
  ListenerId nextId_ = 1;
};

}  // namespace inkway
