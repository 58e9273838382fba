#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The small values that travel with advertising requests and callbacks.
namespace inkway {

// Built empty by the game: no keywords, no extras.
struct AdRequest {};

struct AdError {
  std::string message;
};

enum class AdPrecision { Unknown, Estimated, PublisherProvided, Precise };

// A paid impression: the value in millionths of the currency unit.
struct AdValue {
  std::int64_t valueMicros = 0;
  std::string currencyCode;
  AdPrecision precision = AdPrecision::Unknown;
};

struct AdReward {
  std::string type;
  double amount = 0.0;
};

enum class AdPosition { Top, Bottom };

enum class ScreenOrientation { Portrait, Landscape };

// The adaptive anchored banner size for an orientation at a width; kFullWidth means the whole
// screen width.
struct AdSize {
  static constexpr int kFullWidth = -1;
  static AdSize AnchoredAdaptive(ScreenOrientation orientation, int width = kFullWidth) {
    return AdSize{orientation, width, true};
  }
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  int width = kFullWidth;
  bool adaptive = true;
};

struct AdInitStatus {
  bool ready = true;
};

}  // namespace inkway
