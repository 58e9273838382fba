#pragma once

#include "platform/attribution/AdRevenue.h"
#include "platform/attribution/AttributionConfig.h"

namespace inkway {

// The attribution service: started once at launch, then told about advertising revenue.
class IAttributionSdk {
 public:
  virtual ~IAttributionSdk() = default;
  virtual void Start(const AttributionConfig& config) = 0;
  virtual void TrackAdRevenue(const AdRevenue& record) = 0;
};

}  // namespace inkway
