#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>

#include "platform/ads/AdScreenState.h"
#include "platform/ads/AdsConfig.h"
#include "platform/ads/LocalAdSlot.h"
#include "platform/async/ServiceScheduler.h"

namespace inkway {

enum class AdLoadOutcome { Fill, Fail };

// The working part of the local advertising SDK, shared by the SDK and its advert objects.
// Callbacks are raised from scheduled work on worker threads; they never run under the lock.
class LocalAdsCore : public std::enable_shared_from_this<LocalAdsCore> {
 public:
  using Observer = std::function<void(AdFormat, const std::string& event)>;

  LocalAdsCore(ServiceScheduler& scheduler, AdsConfig config, bool scripted);

  void Initialize(std::function<void()> onComplete);
  std::shared_ptr<LocalAdSlot> CreateSlot(AdFormat format, const std::string& unitId);
  void SetEvents(const std::shared_ptr<LocalAdSlot>& slot, LocalAdSlotEvents events);
  void Load(const std::shared_ptr<LocalAdSlot>& slot);
  bool IsLoaded(const std::shared_ptr<LocalAdSlot>& slot) const;
  void Show(const std::shared_ptr<LocalAdSlot>& slot);
  void Destroy(const std::shared_ptr<LocalAdSlot>& slot);
  // onLoaded(slot) on a fill, onLoaded(nullptr, message) otherwise; on a worker.
  void LoadAppOpen(const std::string& unitId,
                   std::function<void(std::shared_ptr<LocalAdSlot>, const std::string&)> onLoaded);

  AdScreenState ScreenState() const;
  bool TapClose();
  bool TapCard();
  bool TapBanner();

  bool Scripted() const { return scripted; }
  void SetLoadOutcome(AdFormat format, AdLoadOutcome outcome);
  bool FullScreenShowing() const;
  bool ScriptReward();
  bool ScriptClose();
  bool ScriptFailToShow(const std::string& message);
  bool ScriptPaid(AdFormat format, std::int64_t micros, const std::string& currency);
  void SetObserver(Observer fn);

 private:
  struct Card {
    std::shared_ptr<LocalAdSlot> slot;
    AdFormat format = AdFormat::Interstitial;
    double shownAt = 0.0;
    bool rewardPaid = false;
    ServiceScheduler::Id rewardTimer = 0;
  };
  using Invoke = std::function<void(const LocalAdSlotEvents&)>;

  // Later, on a worker: tells the observer, then calls the slot's callback, unless the slot
  // was destroyed meanwhile.
  void Emit(const std::shared_ptr<LocalAdSlot>& slot, double delay, const char* name,
            Invoke invoke);
  void EmitNow(const std::shared_ptr<LocalAdSlot>& slot, const char* name, const Invoke& invoke);
  void Observe(AdFormat format, const std::string& event);
  AdLoadOutcome DecideLocked(AdFormat format);
  void PutCardUpLocked(const std::shared_ptr<LocalAdSlot>& slot, AdFormat format);
  // Takes the card down; the closed callback follows on a worker.
  void CloseCardLocked();
  bool CloseButtonVisibleLocked(double now) const;
  double CloseDelayLocked() const;
  void EmitPaid(const std::shared_ptr<LocalAdSlot>& slot, double delay, AdValue value);

  ServiceScheduler& scheduler;
  const AdsConfig config;
  const bool scripted;

  mutable std::mutex mutex;
  std::mt19937 random;
  std::array<AdLoadOutcome, 4> outcomes{};
  std::array<std::weak_ptr<LocalAdSlot>, 4> latest;
  std::shared_ptr<LocalAdSlot> banner;
  std::optional<Card> card;
  std::size_t nextCreative = 0;
  Observer observer;
};

}  // namespace inkway
