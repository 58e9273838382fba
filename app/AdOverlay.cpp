/*
 * Paints the adverts that the ads SDK reports over the game and hands presses on them back to it.
 * Drawing and hit testing each take a fresh snapshot from ScreenState() and keep nothing between
 * calls, so the SDK's state at the moment of a press decides what it hits. Positions are pixels
 * from the bottom left, which puts the banner at the bottom edge and the close button near the top
 * right. Draw and Press share CloseButton, so the painted button and the pressed area come from
 * the same numbers.
 */
#include "AdOverlay.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/render/RenderBackend.h"
#include "platform/ads/LocalAdsSdk.h"

namespace inkway {

namespace {
// Reads seven-character text such as "#3A86FF". A wrong length, a missing '#' or no hex digit
// after it gives the fallback, so an advert without a colour still gets painted.
Color ParseColor(const std::string& hex, Color fallback) {
  if (hex.size() != 7 || hex[0] != '#') return fallback;
  unsigned v = 0;
  if (std::sscanf(hex.c_str() + 1, "%6x", &v) != 1) return fallback;
  return Color::Hex(v);
}

// Three bars that do not overlap, plus a circle at each corner: 100x40 with radius 10 gives a
// middle bar of 80x40 and side bars of 10x20. The radius must not exceed half the shorter side, or
// a bar gets a negative size. The circles overlap the bars, so a translucent colour would be
// blended twice there.
void RoundedRect(IRenderBackend& g, RectF r, float radius, Color c) {
  g.FillRect({r.x + radius, r.y, r.width - 2 * radius, r.height}, c);
  g.FillRect({r.x, r.y + radius, radius, r.height - 2 * radius}, c);
  g.FillRect({r.x + r.width - radius, r.y + radius, radius, r.height - 2 * radius}, c);
  g.FillCircle({r.x + radius, r.y + radius}, radius, c);
  g.FillCircle({r.x + r.width - radius, r.y + radius}, radius, c);
  g.FillCircle({r.x + radius, r.y + r.height - radius}, radius, c);
  g.FillCircle({r.x + r.width - radius, r.y + r.height - radius}, radius, c);
}

TextStyle Style(float size, Color c, FontStyle f = FontStyle::Bold) {
  TextStyle s;
  s.size = size;
  s.color = c;
  s.style = f;
  return s;
}
}  // namespace

// The margin is 4% of the width on both axes, so the button sits equally far from the top and
// right edges. At 540x960 the size is 59.4 and the corner lands at (459, 879).
RectF AdOverlay::CloseButton(int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float size = w * 0.11f;
  return {w - size - w * 0.04f, h - size - w * 0.04f, size, size};
}

// A banner alone does not count: it takes just the presses on its strip, which Press sorts out.
bool AdOverlay::BlocksInput() const {
  return ads_.ScreenState().cardVisible;
}

bool AdOverlay::Press(Vec2 p, int width, int height) {
  const AdScreenState st = ads_.ScreenState();
  // The card is tested before the banner because it is drawn over it. While it is up every press
  // is consumed, including those beside the card.
  if (st.cardVisible) {
    if (CloseButton(width, height).Contains(p))
      ads_.TapClose();
    else
      ads_.TapCard();
    return true;
  }
  // The strip spans the full width from y = 0, so the height alone decides: a fraction of 0.1 on
  // 960 pixels takes presses below y = 96.
  if (st.bannerVisible && p.y < static_cast<float>(height) * st.bannerHeightFraction) {
    ads_.TapBanner();
    return true;
  }
  return false;
}

void AdOverlay::Draw(IRenderBackend& g) {
  const AdScreenState st = ads_.ScreenState();
  const float w = static_cast<float>(g.width()), h = static_cast<float>(g.height());
  const Color brand = ParseColor(st.color, Color::Hex(0x3A86FF));
  if (st.bannerVisible) {
    // Every banner measure is a multiple of this height, so the layout scales as one. The texts
    // start at bh and end at w - 1.6 bh, a tenth of bh before the button: with w = 540 and bh = 96
    // they run from 96 to 386.4 and the button starts at 396.
    const float bh = h * st.bannerHeightFraction;
    g.FillRect({0, 0, w, bh}, Color::Hex(0xFFFFFF));
    g.FillRect({0, bh - 2, w, 2}, Color::Hex(0xDDDDDD));
    RoundedRect(g, {bh * 0.15f, bh * 0.15f, bh * 0.7f, bh * 0.7f}, bh * 0.15f, brand);
    // The app's icon: its initial on the brand colour, with a bright spot.
    g.FillCircle({bh * 0.68f, bh * 0.68f}, bh * 0.08f, Color(1, 1, 1, 0.45f));
    const std::string initial = st.headline.empty() ? "A" : st.headline.substr(0, 1);
    g.DrawText(initial, {bh * 0.15f, bh * 0.15f, bh * 0.7f, bh * 0.7f},
               Style(bh * 0.42f, Color::Hex(0xFFFFFF)));
    g.DrawText(st.headline.empty() ? "Advertisement" : st.headline,
               {bh, bh * 0.35f, w - bh * 2.6f, bh * 0.6f}, Style(bh * 0.3f, Color::Hex(0x222222)));
    g.DrawText(st.body, {bh, 0, w - bh * 2.6f, bh * 0.4f},
               Style(bh * 0.2f, Color::Hex(0x666666), FontStyle::Regular));
    RoundedRect(g, {w - bh * 1.5f, bh * 0.22f, bh * 1.3f, bh * 0.56f}, bh * 0.12f, brand);
    g.DrawText("OPEN", {w - bh * 1.5f, bh * 0.22f, bh * 1.3f, bh * 0.56f},
               Style(bh * 0.24f, Color::Hex(0xFFFFFF)));
    g.DrawText("Ad", {w - bh * 0.3f, bh * 0.7f, bh * 0.3f, bh * 0.3f},
               Style(bh * 0.16f, Color::Hex(0x999999)));
  }
  if (!st.cardVisible) return;
  // Drawn after the banner so that it dims the banner along with the game.
  g.FillRect({0, 0, w, h}, Color(0.05f, 0.05f, 0.08f, 0.92f));
  const RectF card{w * 0.08f, h * 0.2f, w * 0.84f, h * 0.6f};
  RoundedRect(g, card, w * 0.05f, Color::Hex(0xFFFFFF));
  // With y growing upwards this is the top 55% of the card. Its two lower corners come out rounded
  // too; the strip drawn next is as tall as the corner radius and squares them off.
  RoundedRect(g, {card.x, card.y + card.height * 0.45f, card.width, card.height * 0.55f}, w * 0.05f,
              brand);
  g.FillRect({card.x, card.y + card.height * 0.45f, card.width, w * 0.05f}, brand);
  g.FillCircle({w * 0.5f, card.y + card.height * 0.72f}, card.width * 0.16f, Color(1, 1, 1, 0.25f));
  g.DrawText(st.headline.empty() ? "A great game" : st.headline,
             {card.x, card.y + card.height * 0.3f, card.width, card.height * 0.12f},
             Style(w * 0.06f, Color::Hex(0x222222)));
  g.DrawText(st.body, {card.x, card.y + card.height * 0.18f, card.width, card.height * 0.1f},
             Style(w * 0.035f, Color::Hex(0x555555), FontStyle::Regular));
  RoundedRect(g,
              {card.x + card.width * 0.2f, card.y + card.height * 0.05f, card.width * 0.6f,
               card.height * 0.1f},
              card.height * 0.05f, brand);
  g.DrawText("INSTALL",
             {card.x + card.width * 0.2f, card.y + card.height * 0.05f, card.width * 0.6f,
              card.height * 0.1f},
             Style(w * 0.045f, Color::Hex(0xFFFFFF)));
  // Only the rewarded format shows a countdown. Rounding up keeps "1 s" on screen until the time
  // has run out: 2.1 reads as 3.
  const bool rewarded = st.cardFormat == AdFormat::Rewarded;
  std::string top = rewarded ? "Rewarded ad" : "Ad";
  if (rewarded) {
    top =
        st.rewardPaid
            ? "Reward granted"
            : "Reward in " + std::to_string(static_cast<int>(std::ceil(st.rewardCountdown))) + " s";
  }
  g.DrawText(top, {w * 0.04f, h - w * 0.15f, w * 0.6f, w * 0.1f},
             Style(w * 0.045f, Color::Hex(0xFFFFFF)));
  const RectF close = CloseButton(g.width(), g.height());
  const Vec2 c{close.x + close.width / 2, close.y + close.height / 2};
  if (st.closeButtonVisible) {
    g.FillCircle(c, close.width / 2, Color(1, 1, 1, 0.9f));
    const float a = close.width * 0.22f;
    const Vec2 l1[] = {{c.x - a, c.y - a}, {c.x + a, c.y + a}};
    const Vec2 l2[] = {{c.x - a, c.y + a}, {c.x + a, c.y - a}};
    g.DrawPolyline(l1, close.width * 0.09f, Color::Hex(0x222222));
    g.DrawPolyline(l2, close.width * 0.09f, Color::Hex(0x222222));
  } else {
    // Until the button is due, a ring with the seconds left holds its place, rounded up like the
    // reward countdown.
    g.DrawCircle(c, close.width / 2, 3, Color(1, 1, 1, 0.6f));
    g.DrawText(std::to_string(static_cast<int>(std::ceil(st.closeButtonIn))),
               {close.x, close.y, close.width, close.height},
               Style(close.width * 0.45f, Color::Hex(0xFFFFFF)));
  }
}

}  // namespace inkway
