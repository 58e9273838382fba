/*
 * Animates three effects and refreshes the coin text. Each animated effect keeps its own elapsed
 * time, reset on activation and advanced by unscaled frame time, and its Apply computes the pose
 * from that time and the fields alone. OnActivated calls Apply at once, so no pose from the
 * previous run is left over.
 */
#include "game/ui/UiEffects.h"

#include <cmath>

#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/SavedCoins.h"
#include "game/ui/AnimCountTxt.h"

namespace inkway::game {

void TransferEffect::OnActivated() {
  elapsed_ = 0;
  Apply();
}

void TransferEffect::Update() {
  elapsed_ += Time::unscaledDeltaTime();
  Apply();
}

void TransferEffect::Apply() {
  Image* v = veil.Get();
  if (!v) return;
  // Quick in, slower out: the level swap happens under the full cover.
  const float t = duration > 0 ? Clamp01(elapsed_ / duration) : 1;
  // With duration 0.45 the cover is full at 0.135 s, where alpha is 0.9; at t 0.65 the cover is
  // 0.5 and alpha 0.45.
  const float cover = t < 0.3f ? t / 0.3f : 1 - (t - 0.3f) / 0.7f;
  v->color.a = Clamp01(cover) * 0.9f;
  const float s = 0.2f + 0.8f * Clamp01(t / 0.3f);
  v->transform()->SetLocalScale({s, s, 1});
}

void HandHintMotion::OnActivated() {
  elapsed_ = 0;
  Apply();
}

void HandHintMotion::Update() {
  elapsed_ += Time::unscaledDeltaTime();
  Apply();
}

void HandHintMotion::Apply() {
  RectTransform* rt = RectTransform::Of(gameObject());
  // period is a divisor below, so zero or less leaves the hand still.
  if (!rt || period <= 0) return;
  const float phase = std::fmod(elapsed_, period) / period;
  // There and back, eased at both ends.
  const float u = 0.5f - 0.5f * std::cos(phase * 2 * kPi);
  rt->SetAnchoredPosition(from + (to - from) * u);
  // The eighth power keeps the press close to the ends of the sweep: scale is 0.88 at phase 0 and
  // 0.5, and 1 at 0.25.
  const float press = 1 - 0.12f * std::pow(std::abs(std::cos(phase * 2 * kPi)), 8.f);
  transform()->SetLocalScale({press, press, 1});
}

void WinEffect::OnActivated() {
  elapsed_ = 0;
  Apply();
}

void WinEffect::Update() {
  elapsed_ += Time::unscaledDeltaTime();
  Apply();
}

void WinEffect::Apply() {
  if (Transform* r = rays.Get()) {
    const float grow = Clamp01(elapsed_ / 0.35f);
    const float s = grow * (1 + 0.04f * std::sin(elapsed_ * 3.f));
    r->SetLocalScale({s, s, 1});
    r->SetLocalEulerAngles({0, 0, elapsed_ * 18.f});
  }
  for (size_t i = 0; i < confetti.size(); ++i) {
    Transform* c = confetti[i].Get();
    if (!c || confettiHeight <= 0) continue;
    // Each bit has its own speed, lane sway and spin, from its index.
    const float k = static_cast<float>(i);
    const float speed = 260.f + std::fmod(k * 97.f, 180.f);
    // The index offset staggers the bits: at time 0 with height 2200, index 2 has fallen 262 and
    // sits at y 838.
    const float fallen = std::fmod(elapsed_ * speed + k * 131.f, confettiHeight);
    const float x = -520.f + std::fmod(k * 211.f, 1040.f) + 30.f * std::sin(elapsed_ * 2.f + k);
    c->SetLocalPosition({x, confettiHeight * 0.5f - fallen, 0});
    c->SetLocalEulerAngles({0, 0, elapsed_ * (120.f + k * 13.f) + k * 40.f});
  }
  for (size_t i = 0; i < sparkles.size(); ++i) {
    Transform* sp = sparkles[i].Get();
    if (!sp) continue;
    // The scale swings between 0.1 and 1, and the 1.7 step keeps neighbours out of phase.
    const float s = 0.55f + 0.45f * std::sin(elapsed_ * 5.f + static_cast<float>(i) * 1.7f);
    sp->SetLocalScale({s, s, 1});
    sp->SetLocalEulerAngles({0, 0, elapsed_ * 40.f + static_cast<float>(i) * 30.f});
  }
}

void CoinBoxText::OnActivated() {
  AnimCountTxt* c = counter.Get();
  if (!c || c->running()) return;
  // Falls back to the Text on the counter's own object when txt is unset.
  Text* t = c->txt ? c->txt.Get() : c->gameObject()->GetComponent<Text>();
  if (t) t->SetText(std::to_string(SavedCoins()));
}

}  // namespace inkway::game
