#pragma once

#include <functional>
#include <utility>

#include "platform/async/IMainThreadPoster.h"

namespace inkway {

// Adapts any "post this" function (such as a dispatcher's Post) to the interface.
class FunctionPoster final : public IMainThreadPoster {
 public:
  explicit FunctionPoster(std::function<void(std::function<void()>)> postFn)
      : post(std::move(postFn)) {}
  void Post(std::function<void()> fn) override { post(std::move(fn)); }

 private:
  std::function<void(std::function<void()>)> post;
};

}  // namespace inkway
