#pragma once

#include <cstdint>
#include <string>

namespace inkway {

// One ad-revenue record for the attribution service.
class AdRevenue {
 public:
  // The source name for revenue reported from the advertising SDK this game uses.
  static constexpr const char* kSourceAdvertisingSdk = "advertising_sdk";

  explicit AdRevenue(std::string revenueSource) : source(std::move(revenueSource)) {}

  void SetRevenue(double amount, std::string currencyCode) {
    revenue = amount;
    currency = std::move(currencyCode);
  }

  // A paid event's value in millionths turned into currency units the way the revenue report
  // has always done it: in 32-bit floats, then widened, so 1500 becomes 0.001500000013038516.
  static double FromMicros(std::int64_t micros) {
    return static_cast<double>(static_cast<float>(micros) / 1000000.0f);
  }

  std::string source;
  double revenue = 0.0;
  std::string currency;
};

}  // namespace inkway
