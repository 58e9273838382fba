#pragma once

#include <functional>
#include <string>

#include "platform/ads/AdFormat.h"
#include "platform/ads/AdTypes.h"

namespace inkway {

// The callbacks of any advert format in one shape; each format's events map onto it.
struct LocalAdSlotEvents {
  std::function<void()> loaded;
  std::function<void(const AdError&)> failedToLoad;
  std::function<void()> opening;
  std::function<void()> closed;
  std::function<void(const AdError&)> failedToShow;
  std::function<void(const AdReward&)> reward;
  std::function<void()> impression;
  std::function<void()> clicked;
  std::function<void(const AdValue&)> paid;
};

// One advert object of the local SDK. Every field but the constants is guarded by the SDK's
// lock.
struct LocalAdSlot {
  LocalAdSlot(AdFormat f, std::string unit) : format(f), unitId(std::move(unit)) {}

  const AdFormat format;
  const std::string unitId;
  LocalAdSlotEvents events;
  bool loaded = false;
  bool destroyed = false;
  // App-open adverts can be shown once.
  bool shown = false;
  std::size_t creative = 0;
};

}  // namespace inkway
