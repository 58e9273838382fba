#pragma once

#include <functional>

namespace inkway {

// Vibration requests. Every implementation reports each request to the
// observer first, which is how the script mode sees them.
class IHaptics {
 public:
  using Observer = std::function<void(int ms)>;

  virtual ~IHaptics() = default;
  // A negative length counts as 0.
  void Vibrate(int ms);
  void SetObserver(Observer newObserver) { observer = std::move(newObserver); }

 protected:
  virtual void OnVibrate(int ms) = 0;

 private:
  Observer observer;
};

}  // namespace inkway
