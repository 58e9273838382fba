/*
 * Simulates an advertising SDK whose adverts load, open and pay on scheduler timers. Load and
 * LoadAppOpen settle the outcome at once and report it after a delay; Show puts up the single
 * full-screen card, which taps, Script calls or Destroy take down. A mutex guards the slots, card
 * and banner; methods ending in Locked expect the caller to hold it, and slot callbacks run from a
 * copy after it is released. In scripted mode outcomes are preset, and rewards and paid events
 * wait for Script calls.
 */
#include "platform/ads/LocalAdsCore.h"

#include <algorithm>

namespace inkway {

namespace {

constexpr const char* kNoFill = "No fill.";
constexpr const char* kNotReady = "The ad is not ready to be shown.";
constexpr const char* kBusy = "Another full-screen ad is already showing.";

std::size_t Index(AdFormat format) {
  return static_cast<std::size_t>(format);
}

}  // namespace

// The generator is seeded from the config member, not the moved-from parameter, so config must be
// declared before random in the class. The same seed repeats the same draws.
LocalAdsCore::LocalAdsCore(ServiceScheduler& s, AdsConfig c, bool isScripted)
    : scheduler(s), config(std::move(c)), scripted(isScripted), random(config.seed) {
  outcomes.fill(AdLoadOutcome::Fill);
}

void LocalAdsCore::Initialize(std::function<void()> onComplete) {
  scheduler.Schedule(config.initDelay, std::move(onComplete));
}

std::shared_ptr<LocalAdSlot> LocalAdsCore::CreateSlot(AdFormat format, const std::string& unitId) {
  auto slot = std::make_shared<LocalAdSlot>(format, unitId);
  std::lock_guard lock(mutex);
  // Held weakly, so this entry does not keep the slot alive; a newer slot of the same format takes
  // its place.
  latest[Index(format)] = slot;
  return slot;
}

// Callbacks are looked up at delivery, so an event already scheduled goes to the new set.
void LocalAdsCore::SetEvents(const std::shared_ptr<LocalAdSlot>& slot, LocalAdSlotEvents events) {
  std::lock_guard lock(mutex);
  slot->events = std::move(events);
}

// The draw lies in [0, 1): a fillRate of 1 always fills, 0 never does, and 0.25 fills for draws
// below 0.25. The lock is needed because drawing changes the generator.
AdLoadOutcome LocalAdsCore::DecideLocked(AdFormat format) {
  if (scripted) return outcomes[Index(format)];
  std::uniform_real_distribution<double> roll(0.0, 1.0);
  return roll(random) < config.For(format).fillRate ? AdLoadOutcome::Fill : AdLoadOutcome::Fail;
}

void LocalAdsCore::Load(const std::shared_ptr<LocalAdSlot>& slot) {
  AdLoadOutcome outcome;
  {
    std::lock_guard lock(mutex);
    if (slot->destroyed) return;
    // Settled at the request, so a later SetLoadOutcome affects only later loads.
    outcome = DecideLocked(slot->format);
  }
  Observe(slot->format, "load");
  // The weak pointer lets the core go while a load is pending; the slot is held strongly, so it
  // survives the game dropping its handle.
  scheduler.Schedule(config.For(slot->format).loadDelay, [weak = weak_from_this(), slot, outcome] {
    const auto self = weak.lock();
    if (!self) return;
    if (outcome == AdLoadOutcome::Fail) {
      self->EmitNow(slot, "failedToLoad", [](const LocalAdSlotEvents& e) {
        if (e.failedToLoad) e.failedToLoad(AdError{kNoFill});
      });
      return;
    }
    {
      std::lock_guard lock(self->mutex);
      // Checked again because Destroy may have run during the delay.
      if (slot->destroyed) return;
      slot->loaded = true;
      // One counter serves all formats: with three creatives, successive fills get 0, 1, 2, then 0
      // again.
      slot->creative = self->nextCreative++ % self->config.creatives.size();
      // A banner needs no Show: loading puts it on screen, in place of an earlier one.
      if (slot->format == AdFormat::Banner) self->banner = slot;
    }
    self->EmitNow(slot, "loaded", [](const LocalAdSlotEvents& e) {
      if (e.loaded) e.loaded();
    });
    // A shown banner is an impression, and impressions are paid.
    if (slot->format == AdFormat::Banner && !self->scripted) {
      const auto& f = self->config.For(AdFormat::Banner);
      self->EmitPaid(slot, 0.0, AdValue{f.paidMicros, f.currency, AdPrecision::Estimated});
    }
  });
}

bool LocalAdsCore::IsLoaded(const std::shared_ptr<LocalAdSlot>& slot) const {
  std::lock_guard lock(mutex);
  return slot->loaded && !slot->destroyed;
}

void LocalAdsCore::Show(const std::shared_ptr<LocalAdSlot>& slot) {
  const char* refusal = nullptr;
  {
    std::lock_guard lock(mutex);
    if (slot->destroyed) return;
    // App-open slots are handed out only after loading, so what matters is whether they were
    // shown. Other formats go by loaded, which a show clears, so each show needs a fresh load.
    const bool ready = slot->format == AdFormat::AppOpen ? !slot->shown : slot->loaded;
    if (!ready) {
      refusal = kNotReady;
    } else if (card) {
      // This refusal leaves loaded and shown untouched, so the advert can still be shown once the
      // card is gone.
      refusal = kBusy;
    } else {
      slot->loaded = false;
      slot->shown = true;
      // Testing for a card and putting one up happen under one lock, so two simultaneous Show
      // calls cannot both succeed.
      PutCardUpLocked(slot, slot->format);
    }
  }
  Observe(slot->format, "show");
  if (refusal) {
    Emit(slot, 0.0, "failedToShow", [message = std::string(refusal)](const LocalAdSlotEvents& e) {
      if (e.failedToShow) e.failedToShow(AdError{message});
    });
    return;
  }
  // Opened only if the card is still up by then: an advert that failed to show or was taken
  // down first never reports opening.
  scheduler.Schedule(config.openDelay, [weak = weak_from_this(), slot] {
    const auto self = weak.lock();
    if (!self) return;
    {
      std::lock_guard lock(self->mutex);
      if (!self->card || self->card->slot != slot) return;
    }
    self->EmitNow(slot, "opened", [](const LocalAdSlotEvents& e) {
      if (e.opening) e.opening();
    });
    self->EmitNow(slot, "impression", [](const LocalAdSlotEvents& e) {
      if (e.impression) e.impression();
    });
    if (!self->scripted) {
      const auto& f = self->config.For(slot->format);
      self->EmitPaid(slot, 0.0, AdValue{f.paidMicros, f.currency, AdPrecision::Estimated});
    }
  });
}

// The time stored here is the base for the close delay and the reward countdown. In scripted mode
// no reward timer starts, and ScriptReward pays instead.
void LocalAdsCore::PutCardUpLocked(const std::shared_ptr<LocalAdSlot>& slot, AdFormat format) {
  Card up;
  up.slot = slot;
  up.format = format;
  up.shownAt = scheduler.Now();
  if (format == AdFormat::Rewarded && !scripted) {
    up.rewardTimer = scheduler.Schedule(config.rewardedCountdown, [weak = weak_from_this(), slot] {
      const auto self = weak.lock();
      if (!self) return;
      {
        std::lock_guard lock(self->mutex);
        // The card may have been closed, replaced or paid while this task waited for the lock;
        // rewardPaid limits a card to one reward.
        if (!self->card || self->card->slot != slot || self->card->rewardPaid) return;
        self->card->rewardPaid = true;
      }
      self->EmitNow(slot, "reward",
                    [reward = AdReward{self->config.rewardType, self->config.rewardAmount}](
                        const LocalAdSlotEvents& e) {
                      if (e.reward) e.reward(reward);
                    });
    });
  }
  card = std::move(up);
}

// Takes the advert down without a closed callback. The destroyed flag also makes EmitNow drop
// events that are already scheduled.
void LocalAdsCore::Destroy(const std::shared_ptr<LocalAdSlot>& slot) {
  std::lock_guard lock(mutex);
  slot->destroyed = true;
  slot->loaded = false;
  if (card && card->slot == slot) {
    if (card->rewardTimer) scheduler.Cancel(card->rewardTimer);
    card.reset();
  }
  if (banner == slot) banner.reset();
}

// The caller has no slot to set events on yet, so the result goes to onLoaded: the slot on a fill,
// or null with a message on failure.
void LocalAdsCore::LoadAppOpen(
    const std::string& unitId,
    std::function<void(std::shared_ptr<LocalAdSlot>, const std::string&)> onLoaded) {
  auto slot = CreateSlot(AdFormat::AppOpen, unitId);
  AdLoadOutcome outcome;
  {
    std::lock_guard lock(mutex);
    outcome = DecideLocked(AdFormat::AppOpen);
  }
  Observe(AdFormat::AppOpen, "load");
  scheduler.Schedule(config.For(AdFormat::AppOpen).loadDelay,
                     [weak = weak_from_this(), slot, outcome, onLoaded = std::move(onLoaded)] {
                       const auto self = weak.lock();
                       if (!self) return;
                       if (outcome == AdLoadOutcome::Fail) {
                         self->Observe(AdFormat::AppOpen, "failedToLoad");
                         if (onLoaded) onLoaded(nullptr, kNoFill);
                         return;
                       }
                       {
                         std::lock_guard lock(self->mutex);
                         slot->loaded = true;
                         slot->creative = self->nextCreative++ % self->config.creatives.size();
                       }
                       self->Observe(AdFormat::AppOpen, "loaded");
                       if (onLoaded) onLoaded(slot, "");
                     });
}

double LocalAdsCore::CloseDelayLocked() const {
  if (!card) return 0.0;
  switch (card->format) {
    case AdFormat::Interstitial:
      return config.interstitialCloseDelay;
    case AdFormat::AppOpen:
      return config.appOpenCloseDelay;
    // The rewarded button goes by rewardPaid instead, and opened banner content can be closed at
    // once.
    case AdFormat::Rewarded:
    case AdFormat::Banner:
      return 0.0;
  }
  return 0.0;
}

bool LocalAdsCore::CloseButtonVisibleLocked(double now) const {
  if (!card) return false;
  // The rewarded close button waits for the reward, so the player sees the countdown out.
  if (card->format == AdFormat::Rewarded) return card->rewardPaid;
  // An interstitial shown at 10.0 with a delay of 3 can be closed from 13.0 on, that moment
  // included.
  return now >= card->shownAt + CloseDelayLocked();
}

AdScreenState LocalAdsCore::ScreenState() const {
  AdScreenState state;
  std::lock_guard lock(mutex);
  const double now = scheduler.Now();
  state.bannerHeightFraction = config.bannerHeightFraction;
  state.bannerVisible = banner && banner->loaded && !banner->destroyed;
  // Entry 0 fills in when there is no banner. A card, if up, overwrites these texts further down.
  const auto& bannerCreative = config.creatives[banner ? banner->creative : 0];
  state.headline = bannerCreative.headline;
  state.body = bannerCreative.body;
  state.color = bannerCreative.color;
  if (!card) return state;
  const auto& creative = config.creatives[card->slot->creative];
  state.cardVisible = true;
  state.cardFormat = card->format;
  state.headline = creative.headline;
  state.body = creative.body;
  state.color = creative.color;
  state.closeButtonVisible = CloseButtonVisibleLocked(now);
  state.rewardPaid = card->rewardPaid;
  // Shown at 10 with a countdown of 5, time 12 leaves 3 seconds; past 15 the value is held at 0.
  // The button is due when the reward is, so both fields share the number.
  if (card->format == AdFormat::Rewarded) {
    state.rewardCountdown =
        card->rewardPaid ? 0.0 : std::max(0.0, card->shownAt + config.rewardedCountdown - now);
    state.closeButtonIn = state.rewardCountdown;
  } else {
    state.closeButtonIn = std::max(0.0, card->shownAt + CloseDelayLocked() - now);
  }
  return state;
}

// Needs a card to be up. The slot pointer is copied before the reset destroys the card, and Emit
// only schedules the callback, so it can be called with the lock held.
void LocalAdsCore::CloseCardLocked() {
  const auto slot = card->slot;
  if (card->rewardTimer) scheduler.Cancel(card->rewardTimer);
  card.reset();
  Emit(slot, 0.0, "closed", [](const LocalAdSlotEvents& e) {
    if (e.closed) e.closed();
  });
}

bool LocalAdsCore::TapClose() {
  std::lock_guard lock(mutex);
  if (!CloseButtonVisibleLocked(scheduler.Now())) return false;
  CloseCardLocked();
  return true;
}

// A tap reports the click and leaves the card up.
bool LocalAdsCore::TapCard() {
  std::shared_ptr<LocalAdSlot> slot;
  {
    std::lock_guard lock(mutex);
    if (!card) return false;
    slot = card->slot;
  }
  Emit(slot, 0.0, "clicked", [](const LocalAdSlotEvents& e) {
    if (e.clicked) e.clicked();
  });
  return true;
}

// The opened content uses the same single card, so it is refused while another is up. The slot
// stays loaded, and the strip is still there after closing.
bool LocalAdsCore::TapBanner() {
  std::shared_ptr<LocalAdSlot> slot;
  {
    std::lock_guard lock(mutex);
    if (card || !banner || !banner->loaded || banner->destroyed) return false;
    slot = banner;
    PutCardUpLocked(slot, AdFormat::Banner);
  }
  Emit(slot, 0.0, "opened", [](const LocalAdSlotEvents& e) {
    if (e.opening) e.opening();
  });
  return true;
}

// Read only in scripted mode; otherwise fillRate decides.
void LocalAdsCore::SetLoadOutcome(AdFormat format, AdLoadOutcome outcome) {
  std::lock_guard lock(mutex);
  outcomes[Index(format)] = outcome;
}

bool LocalAdsCore::FullScreenShowing() const {
  std::lock_guard lock(mutex);
  return card.has_value();
}

bool LocalAdsCore::ScriptReward() {
  std::shared_ptr<LocalAdSlot> slot;
  {
    std::lock_guard lock(mutex);
    if (!card || card->format != AdFormat::Rewarded || card->rewardPaid) return false;
    // Marking it under the lock makes a second call return false, and also brings up the close
    // button.
    card->rewardPaid = true;
    slot = card->slot;
  }
  Emit(slot, 0.0, "reward",
       [reward = AdReward{config.rewardType, config.rewardAmount}](const LocalAdSlotEvents& e) {
         if (e.reward) e.reward(reward);
       });
  return true;
}

// Unlike TapClose, this ignores the close delay and an unpaid reward.
bool LocalAdsCore::ScriptClose() {
  std::lock_guard lock(mutex);
  if (!card) return false;
  CloseCardLocked();
  return true;
}

bool LocalAdsCore::ScriptFailToShow(const std::string& message) {
  std::lock_guard lock(mutex);
  if (!card) return false;
  const auto slot = card->slot;
  if (card->rewardTimer) scheduler.Cancel(card->rewardTimer);
  // With the card gone before openDelay ends, the task scheduled by Show finds nothing and reports
  // no opening.
  card.reset();
  Emit(slot, 0.0, "failedToShow", [message](const LocalAdSlotEvents& e) {
    if (e.failedToShow) e.failedToShow(AdError{message});
  });
  return true;
}

bool LocalAdsCore::ScriptPaid(AdFormat format, std::int64_t micros, const std::string& currency) {
  std::shared_ptr<LocalAdSlot> slot;
  {
    std::lock_guard lock(mutex);
    // The card on screen comes first, then the current banner or the newest slot of that format.
    // With an older rewarded advert showing and a newer one created, the older one is paid.
    if (card && card->format == format) {
      slot = card->slot;
    } else if (format == AdFormat::Banner) {
      slot = banner;
    } else {
      slot = latest[Index(format)].lock();
    }
    if (!slot || slot->destroyed) return false;
  }
  EmitPaid(slot, 0.0, AdValue{micros, currency, AdPrecision::Precise});
  return true;
}

void LocalAdsCore::SetObserver(Observer fn) {
  std::lock_guard lock(mutex);
  observer = std::move(fn);
}

// The observer is copied under the lock and called outside it, so it can call back into the core.
void LocalAdsCore::Observe(AdFormat format, const std::string& event) {
  Observer notify;
  {
    std::lock_guard lock(mutex);
    notify = observer;
  }
  if (notify) notify(format, event);
}

void LocalAdsCore::EmitPaid(const std::shared_ptr<LocalAdSlot>& slot, double delay, AdValue value) {
  Emit(slot, delay, "paid", [value](const LocalAdSlotEvents& e) {
    if (e.paid) e.paid(value);
  });
}

// The name is kept as a bare pointer until delivery, so pass string literals or something that
// lives as long.
void LocalAdsCore::Emit(const std::shared_ptr<LocalAdSlot>& slot, double delay, const char* name,
                        Invoke invoke) {
  scheduler.Schedule(delay, [weak = weak_from_this(), slot, name, invoke = std::move(invoke)] {
    if (const auto self = weak.lock()) self->EmitNow(slot, name, invoke);
  });
}

// Takes the lock itself, so callers release it first. Working on a copy lets a callback call
// SetEvents, Load or Destroy on its own slot. The observer hears the event first, even when no
// callback is set.
void LocalAdsCore::EmitNow(const std::shared_ptr<LocalAdSlot>& slot, const char* name,
                           const Invoke& invoke) {
  LocalAdSlotEvents events;
  {
    std::lock_guard lock(mutex);
    if (slot->destroyed) return;
    events = slot->events;
  }
  Observe(slot->format, name);
  invoke(events);
}

}  // namespace inkway
