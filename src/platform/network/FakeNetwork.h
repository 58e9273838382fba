/*
 * Returns the reachability last set; the flag is atomic, so one thread may set it while another
 * reads.
 */
#pragma once

#include <atomic>

#include "platform/network/INetwork.h"

namespace inkway {

class FakeNetwork : public INetwork {
 public:
  explicit FakeNetwork(bool reachable = true) : reachable(reachable) {}
  bool IsReachable() override { return reachable; }
  void SetReachable(bool value) { reachable = value; }

 private:
  std::atomic<bool> reachable;
};

}  // namespace inkway
