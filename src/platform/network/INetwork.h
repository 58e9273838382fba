/*
 * Lets callers ask about reachability without knowing how it is determined.
 */
#pragma once

namespace inkway {

class INetwork {
 public:
  virtual ~INetwork() = default;
  virtual bool IsReachable() = 0;
};

}  // namespace inkway
