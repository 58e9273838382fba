#pragma once

#include <functional>
#include <string>

#include "platform/ads/AdTypes.h"

namespace inkway {

struct AppOpenEvents {
  std::function<void()> onAdDidDismissFullScreenContent;
  std::function<void(const AdError&)> onAdFailedToPresentFullScreenContent;
  std::function<void()> onAdDidPresentFullScreenContent;
  std::function<void()> onAdDidRecordImpression;
  std::function<void()> onAdClicked;
  std::function<void(const AdValue&)> onAdPaid;
};

// A loaded app-open advert; it can be shown once. Callbacks arrive on a worker thread.
class IAppOpenAd {
 public:
  virtual ~IAppOpenAd() = default;
  virtual void SetEvents(AppOpenEvents events) = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
  // Its text form, for the log.
  virtual std::string ToString() const = 0;
};

}  // namespace inkway
