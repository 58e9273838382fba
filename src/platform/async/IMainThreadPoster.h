#pragma once

#include <functional>

namespace inkway {

// Where callbacks raised on worker threads are sent to run on the main thread. The app wires
// the main-thread dispatcher in behind it.
class IMainThreadPoster {
 public:
  virtual ~IMainThreadPoster() = default;
  // Callable from any thread; fn runs later on the main thread, in posting order.
  virtual void Post(std::function<void()> fn) = 0;
};

}  // namespace inkway
