#pragma once

#include <chrono>
#include <mutex>
#include <optional>

#include "platform/network/INetwork.h"

struct ifaddrs;

namespace inkway {

// Reachable when some interface other than loopback is up and has an
// address. A forced answer (command-line flag or setting) wins over that.
class DesktopNetwork : public INetwork {
 public:
  explicit DesktopNetwork(std::optional<bool> forced = std::nullopt) : forced(forced) {}

  bool IsReachable() override;
  static bool HasUsableInterface(const ifaddrs* list);

 private:
  // The game asks every frame; the interface list changes far more slowly.
  static constexpr std::chrono::milliseconds kRecheck{500};

  std::optional<bool> forced;
  std::mutex mutex;
  std::optional<std::chrono::steady_clock::time_point> checkedAt;
  bool lastAnswer = false;
};

}  // namespace inkway
