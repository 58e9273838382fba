/*
 * Fits four advert interfaces onto one slot of a shared core. Each SetEvents overload moves its
 * format's callbacks into the common event set and hands that to the core, while the other calls
 * pass the slot along. Load and show state lives in the slot and the core, both held by shared
 * pointer, so an advert can outlast this handle.
 */
#include "platform/ads/LocalAdObject.h"

namespace inkway {

LocalAdObject::LocalAdObject(std::shared_ptr<LocalAdsCore> c, std::shared_ptr<LocalAdSlot> s)
    : core(std::move(c)), slot(std::move(s)) {}

void LocalAdObject::SetEvents(BannerEvents e) {
  // Events that banners lack stay empty functions, which the core tests for before calling.
  LocalAdSlotEvents events;
  events.loaded = std::move(e.onAdLoaded);
  events.failedToLoad = std::move(e.onAdFailedToLoad);
  events.opening = std::move(e.onAdOpening);
  events.closed = std::move(e.onAdClosed);
  events.paid = std::move(e.onAdPaid);
  // The core replaces the whole set, so a callback left empty here also drops one set earlier.
  core->SetEvents(slot, std::move(events));
}

void LocalAdObject::SetEvents(InterstitialEvents e) {
  LocalAdSlotEvents events;
  events.loaded = std::move(e.onAdLoaded);
  events.failedToLoad = std::move(e.onAdFailedToLoad);
  events.opening = std::move(e.onAdOpening);
  events.closed = std::move(e.onAdClosed);
  events.failedToShow = std::move(e.onAdFailedToShow);
  events.impression = std::move(e.onAdImpression);
  events.clicked = std::move(e.onAdClicked);
  events.paid = std::move(e.onAdPaid);
  core->SetEvents(slot, std::move(events));
}

void LocalAdObject::SetEvents(RewardedEvents e) {
  LocalAdSlotEvents events;
  events.loaded = std::move(e.onAdLoaded);
  events.failedToLoad = std::move(e.onAdFailedToLoad);
  events.opening = std::move(e.onAdOpening);
  events.failedToShow = std::move(e.onAdFailedToShow);
  events.reward = std::move(e.onUserEarnedReward);
  events.closed = std::move(e.onAdClosed);
  events.impression = std::move(e.onAdImpression);
  events.clicked = std::move(e.onAdClicked);
  events.paid = std::move(e.onAdPaid);
  core->SetEvents(slot, std::move(events));
}

// Presenting maps to opening and dismissing to closed. Load results have no place here:
// LocalAdsCore::LoadAppOpen reports them through its own callback.
void LocalAdObject::SetEvents(AppOpenEvents e) {
  LocalAdSlotEvents events;
  events.closed = std::move(e.onAdDidDismissFullScreenContent);
  events.failedToShow = std::move(e.onAdFailedToPresentFullScreenContent);
  events.opening = std::move(e.onAdDidPresentFullScreenContent);
  events.impression = std::move(e.onAdDidRecordImpression);
  events.clicked = std::move(e.onAdClicked);
  events.paid = std::move(e.onAdPaid);
  core->SetEvents(slot, std::move(events));
}

// The request is ignored, as AdRequest carries no fields.
void LocalAdObject::LoadAd(const AdRequest&) {
  core->Load(slot);
}
bool LocalAdObject::IsLoaded() const {
  return core->IsLoaded(slot);
}
void LocalAdObject::Show() {
  core->Show(slot);
}
void LocalAdObject::Destroy() {
  core->Destroy(slot);
}

std::string LocalAdObject::ToString() const {
  // Both slot fields are const, so they can be read without the core's lock.
  return std::string(AdFormatName(slot->format)) + " advert (" + slot->unitId + ")";
}

}  // namespace inkway
