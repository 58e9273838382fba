#pragma once

#include <functional>
#include <utility>

#include "platform/async/IMainThreadPoster.h"
#include "platform/dispatch/MainThreadDispatcher.h"

namespace inkway {

// The main-thread dispatcher as the services' poster. The dispatcher must outlive it.
class DispatcherPoster final : public IMainThreadPoster {
 public:
  explicit DispatcherPoster(MainThreadDispatcher& mainDispatcher) : dispatcher(mainDispatcher) {}
  void Post(std::function<void()> fn) override { dispatcher.Post(std::move(fn)); }

 private:
  MainThreadDispatcher& dispatcher;
};

}  // namespace inkway
