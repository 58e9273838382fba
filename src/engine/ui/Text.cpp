/*
 * Draws a label in backend pixels. OnDraw turns the element's corners into an upright screen box,
 * scales the font, takes line breaks from Lines when wrapping is on, shrinks letters that stand
 * too tall, then paints the rim with the letters over it. Lines measures with the same backend and
 * pixel size as the drawing, so its breaks fit what appears.
 */
#include "engine/ui/Text.h"

#include <array>
#include <cmath>

#include "engine/render/DrawKey.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawContext.h"

namespace inkway {
namespace {

// The centre column falls to the default, as the middle row does in Vertical.
TextAlign Horizontal(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
      return TextAlign::Left;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return TextAlign::Right;
    default:
      return TextAlign::Center;
  }
}

TextVAlign Vertical(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight:
      return TextVAlign::Top;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
      return TextVAlign::Bottom;
    default:
      return TextVAlign::Middle;
  }
}

}  // namespace

std::vector<std::string> Text::Lines(IRenderBackend& backend, float maxWidthPx,
                                     float sizePx) const {
  std::vector<std::string> out;
  const FontStyle style = bold ? FontStyle::Bold : FontStyle::Regular;
  size_t start = 0;
  // The test is <= so that an empty text still gives one empty line and a trailing break gives an
  // empty last one: "a\n" becomes "a" and "".
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    if (nl == std::string::npos) nl = text.size();
    const std::string para = text.substr(start, nl - start);
    if (!wrap || backend.MeasureText(para, sizePx, style).x <= maxWidthPx) {
      out.push_back(para);
    } else {
      std::string line;
      size_t i = 0;
      while (i < para.size()) {
        size_t sp = para.find(' ', i);
        if (sp == std::string::npos) sp = para.size();
        const std::string word = para.substr(i, sp - i);
        const std::string candidate = line.empty() ? word : line + " " + word;
        // A line is closed only when it already holds something, so a word wider than the limit
        // stays whole and sticks out. With room for five equal letters, "aa bb cc" gives "aa bb"
        // and "cc".
        if (!line.empty() && backend.MeasureText(candidate, sizePx, style).x > maxWidthPx) {
          out.push_back(line);
          line = word;
        } else {
          line = candidate;
        }
        i = sp + 1;
      }
      out.push_back(line);
    }
    start = nl + 1;
  }
  return out;
}

// A setting that OnDraw reads but this key leaves out would change the picture without changing
// the key.
std::optional<uint64_t> Text::BakeKey(const UIDrawContext&) const {
  DrawKey k;
  AddLook(k);
  k.AddBytes(text.data(), text.size());
  k.Add(text.size()).Add(fontSize).Add(bold).Add(alignment).Add(wrap).Add(outlineWidth);
  k.Add(outlineColor);
  return k.value();
}

void Text::OnDraw(const UIDrawContext& ctx) const {
  const RectTransform* rt = rectTransform();
  const Color c = drawColor();
  // A fully transparent letter colour skips the rim as well.
  if (!rt || text.empty() || c.a <= 0) return;
  const Vec3 scale = transform()->lossyScale();
  // Vertical scale alone sets the size, mirrored or not: 48 units at scale 0.5 and 2 pixels per
  // unit give 48 pixels.
  float sizePx = static_cast<float>(fontSize) * std::abs(scale.y) * ctx.pixelsPerUnit;
  if (sizePx < 1) return;

  // Text stays upright: it fills the screen-space bounds of its rectangle.
  const auto k = rt->GetWorldCorners();
  // Taking in all four corners keeps the box right under rotation: a 100 by 100 square turned 45
  // degrees gives about 141 by 141.
  Vec2 lo = ctx.ToScreen(k[0]), hi = lo;
  for (const Vec3& p : k) {
    const Vec2 s = ctx.ToScreen(p);
    lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
    hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
  }
  const RectF box{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};

  TextStyle style;
  style.align = Horizontal(alignment);
  style.valign = Vertical(alignment);
  style.style = bold ? FontStyle::Bold : FontStyle::Regular;

  std::string shown = text;
  if (wrap) {
    // Wrapped onto more lines than the rectangle holds, the letters are set
    // smaller until they fit (down to half size), so a long message stays
    // inside its banner.
    const float smallest = sizePx * 0.5f;
    // Each pass breaks the lines afresh, since smaller letters fit more words on a line. From 100
    // pixels the sizes run 90, 81, 72.9, 65.6, 59 and 53.1; the next would be below 50, so the
    // loop ends there even if the text is still too tall.
    for (;;) {
      shown.clear();
      for (const std::string& l : Lines(ctx.backend, box.width, sizePx))
        shown += (shown.empty() ? "" : "\n") + l;
      if (sizePx * 0.9f < smallest ||
          ctx.backend.MeasureText(shown, sizePx, style.style).y <= box.height)
        break;
      sizePx *= 0.9f;
    }
  }
  style.size = sizePx;

  if (outlineWidth > 0 && outlineColor.a > 0) {
    const float o = outlineWidth * std::abs(scale.y) * ctx.pixelsPerUnit;
    TextStyle rim = style;
    rim.color = {outlineColor.r * tint().r, outlineColor.g * tint().g, outlineColor.b * tint().b,
                 outlineColor.a * tint().a};
    // The diagonals are 0.7071 per axis, so all eight copies shift by about the same distance.
    static constexpr std::array<Vec2, 8> kDirs = {Vec2{1, 0},
                                                  Vec2{-1, 0},
                                                  Vec2{0, 1},
                                                  Vec2{0, -1},
                                                  Vec2{0.7071f, 0.7071f},
                                                  Vec2{-0.7071f, 0.7071f},
                                                  Vec2{0.7071f, -0.7071f},
                                                  Vec2{-0.7071f, -0.7071f}};
    for (Vec2 d : kDirs)
      ctx.backend.DrawText(shown, {box.x + d.x * o, box.y + d.y * o, box.width, box.height}, rim);
  }
  style.color = c;
  ctx.backend.DrawText(shown, box, style);
}

}  // namespace inkway
