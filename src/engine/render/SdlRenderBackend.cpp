/*
 * Draws y-up geometry, rectangles, images and text through an SDL renderer, whose y runs down, so
 * positions are flipped against height_ on the way out. Attach must supply the renderer before
 * drawing starts, and Detach releases what was made from it. Callers hold integer ids, which the
 * texture and layer maps turn into SDL textures. The renderer's draw blend mode rests at BLEND
 * between calls: a method that switches it to NONE puts it back. Drawing between BeginLayer and
 * EndLayer goes to a layer's texture, from which DrawLayer later copies areas into the frame.
 */
#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/FontLocator.h"
#include "engine/render/TextCache.h"

namespace inkway {

namespace {
// Clamping first keeps the result within 0..255, so the cast cannot wrap. Halves round away from
// zero: 0.5 becomes 127.5 and then 128.
Uint8 Byte(float v) {
  return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
}
SDL_Color ToSdl(Color c) {
  return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}
}  // namespace

SdlRenderBackend::SdlRenderBackend() = default;
SdlRenderBackend::~SdlRenderBackend() {
  Detach();
}

void SdlRenderBackend::Attach(SDL_Renderer* renderer, int width, int height,
                              const BackendOptions& options) {
  renderer_ = renderer;
  width_ = width;
  height_ = height;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // An explicit bold path wins. With only a regular path given, bold text uses that same font, so
  // a chosen typeface is not mixed with a default one; with neither, the locator picks both.
  std::string regular = FontLocator::Find(FontStyle::Regular, options.fontPath);
  std::string bold = !options.boldFontPath.empty()
                         ? FontLocator::Find(FontStyle::Bold, options.boldFontPath)
                     : !options.fontPath.empty() ? regular
                                                 : FontLocator::Find(FontStyle::Bold);
  text_ = std::make_unique<TextCache>(renderer_, regular, bold);
}

// Runs again from the destructor after a subclass has called it; by then the maps are empty and
// nothing is destroyed twice. The id counters are not reset, so an id from before is not handed
// out again after a new Attach.
void SdlRenderBackend::Detach() {
  text_.reset();
  for (auto& [id, t] : textures_)
    if (t) SDL_DestroyTexture(t);
  textures_.clear();
  byPath_.clear();
  for (auto& [id, l] : layers_)
    if (l.texture) SDL_DestroyTexture(l.texture);
  layers_.clear();
  // CreatePixelTexture and BeginLayer test this pointer and refuse to work once it is null.
  renderer_ = nullptr;
}

void SdlRenderBackend::BeginFrame(Color clear) {
  // The old clip has to go first, or it would cut the fill below.
  SetClipRect(std::nullopt);
  const SDL_Color c = ToSdl(clear);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  // A filled rectangle stays inside the viewport, whereas SDL_RenderClear would wipe the whole
  // target. Blending is off so that a clear colour with alpha below 1 replaces the last frame
  // instead of mixing with it.
  const SDL_Rect all{0, 0, width_, height_};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(renderer_, &all);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Takes a y-up rectangle and rounds it outwards, so partly covered pixels stay visible. With
// height_ 600, {10.2, 20.5, 30, 40} spans x 10 to 41 and y 539 to 580, giving SDL {10, 539, 31,
// 41}. A negative size becomes zero.
void SdlRenderBackend::SetClipRect(std::optional<RectF> rect) {
  clip_ = rect;
  if (!rect) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const int x0 = static_cast<int>(std::floor(rect->x));
  const int x1 = static_cast<int>(std::ceil(rect->x + rect->width));
  const int yTop =
      static_cast<int>(std::floor(static_cast<float>(height_) - rect->y - rect->height));
  const int yBot = static_cast<int>(std::ceil(static_cast<float>(height_) - rect->y));
  const SDL_Rect r{x0, yTop, std::max(0, x1 - x0), std::max(0, yBot - yTop)};
  SDL_RenderSetClipRect(renderer_, &r);
}

// Gives null for an id that was never issued or has been freed, so a stale handle is harmless to
// the callers that test the result.
SDL_Texture* SdlRenderBackend::Find(TextureInfo t) const {
  auto it = textures_.find(t.id);
  return it == textures_.end() ? nullptr : it->second;
}

void SdlRenderBackend::DrawGeometry(std::span<const Vertex> vertices, std::span<const int> indices,
                                    TextureInfo texture) {
  if (vertices.empty()) return;
  // The buffer is a member so that its memory is reused from call to call.
  scratch_.resize(vertices.size());
  const float h = static_cast<float>(height_);
  bool opaque = true;
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vertex& v = vertices[i];
    scratch_[i] = SDL_Vertex{{v.position.x, h - v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
    // Tested on the rounded byte, so an alpha of 0.999 counts as opaque.
    opaque = opaque && scratch_[i].color.a == 255;
  }
  // An id that is not found draws the triangles untextured, in their vertex colours.
  SDL_Texture* tex = texture ? Find(texture) : nullptr;
  // Opaque untextured triangles need no blending; the software renderer
  // writes them several times faster.
  const bool plain = opaque && !tex;
  if (plain) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // With no indices, SDL takes the vertices in order, three to a triangle.
  SDL_RenderGeometry(renderer_, tex, scratch_.data(), static_cast<int>(scratch_.size()),
                     indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
  if (plain) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderBackend::FillRect(RectF r, Color color) {
  const SDL_Color c = ToSdl(color);
  if (c.a == 0) return;
  // SDL wants the top edge: with height_ 600, a rectangle at y 100 that is 50 high starts at 450.
  const SDL_FRect dst{r.x, static_cast<float>(height_) - r.y - r.height, r.width, r.height};
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRectF(renderer_, &dst);
  if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Each path is loaded once, and later calls with the same string get the same id. Freeing that id
// therefore takes the texture from everyone who loaded the path.
TextureInfo SdlRenderBackend::LoadTexture(const std::string& path) {
  if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
  TextureInfo info;
  SDL_Texture* t = IMG_LoadTexture(renderer_, path.c_str());
  if (!t) {
    Log::Error("texture " + path + ": " + IMG_GetError());
  } else {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    info.id = nextTextureId_++;
    SDL_QueryTexture(t, nullptr, nullptr, &info.width, &info.height);
    textures_[info.id] = t;
  }
  // A failed path is remembered too, so a missing file logs once, not every frame.
  byPath_[path] = info;
  return info;
}

void SdlRenderBackend::DrawTexture(TextureInfo texture, RectF dest, Color tint,
                                   std::optional<RectF> source, float angleDeg, bool flipX) {
  SDL_Texture* t = Find(texture);
  if (!t) return;
  const SDL_Color c = ToSdl(tint);
  // Colour and alpha modulation stay on the texture after the call, so both are set on every draw,
  // even for a plain white tint.
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  const SDL_FRect dst{dest.x, static_cast<float>(height_) - dest.y - dest.height, dest.width,
                      dest.height};
  SDL_Rect src;
  // The source rectangle is in image pixels counted from the top left, unlike dest, and fractions
  // are cut off.
  if (source)
    src = SDL_Rect{static_cast<int>(source->x), static_cast<int>(source->y),
                   static_cast<int>(source->width), static_cast<int>(source->height)};
  // SDL turns clockwise for positive angles, so the sign is flipped to make positive angles turn
  // counter-clockwise. The null centre means the middle of dest.
  SDL_RenderCopyExF(renderer_, t, source ? &src : nullptr, &dst, -angleDeg, nullptr,
                    flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

TextureInfo SdlRenderBackend::CreatePixelTexture(int width, int height) {
  if (!renderer_ || width <= 0 || height <= 0) return {};
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!t) {
    Log::Error("pixel texture " + std::to_string(width) + "x" + std::to_string(height) + ": " +
               SDL_GetError());
    return {};
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  TextureInfo info{nextTextureId_++, width, height};
  textures_[info.id] = t;
  return info;
}

// `pixels` points at the first pixel of the updated rectangle, and `pitch` counts pixels, not
// bytes: a pitch of 64 is passed to SDL as 256.
void SdlRenderBackend::UpdatePixelTexture(TextureInfo texture, int x, int y, int w, int h,
                                          const uint32_t* pixels, int pitch) {
  SDL_Texture* t = Find(texture);
  if (!t || w <= 0 || h <= 0) return;
  const SDL_Rect r{x, y, w, h};
  SDL_UpdateTexture(t, &r, pixels, pitch * 4);
}

void SdlRenderBackend::FreeTexture(TextureInfo texture) {
  auto it = textures_.find(texture.id);
  if (it == textures_.end()) return;
  if (it->second) SDL_DestroyTexture(it->second);
  textures_.erase(it);
  // A path-loaded texture is forgotten too, so loading it again makes it anew.
  std::erase_if(byPath_, [&](const auto& e) { return e.second.id == texture.id; });
}

// Makes the layer on first use, and again under a new id when the drawing area has changed size,
// so the caller must keep the updated `layer`. On false the target has not been switched, and
// EndLayer must not be called. Layers do not nest: there is one saved clip, and EndLayer goes back
// to the default target.
bool SdlRenderBackend::BeginLayer(int& layer, Color clear) {
  if (!renderer_ || !SDL_RenderTargetSupported(renderer_)) return false;
  auto it = layers_.find(layer);
  if (it == layers_.end() || it->second.width != width_ || it->second.height != height_) {
    FreeLayer(layer);
    Layer l{SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_,
                              height_),
            width_, height_};
    if (!l.texture) {
      // The old layer is already freed here, so its id must not stay with the caller. Ids start at
      // 1, so 0 matches no layer.
      layer = 0;
      return false;
    }
    // Copying a layer replaces the pixels beneath it, alpha included, instead of blending over
    // them.
    SDL_SetTextureBlendMode(l.texture, SDL_BLENDMODE_NONE);
    layer = nextLayerId_++;
    it = layers_.emplace(layer, l).first;
  }
  // Saved before SetClipRect below overwrites clip_.
  clipBeforeLayer_ = clip_;
  if (SDL_SetRenderTarget(renderer_, it->second.texture) != 0) return false;
  SetClipRect(std::nullopt);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  const SDL_Color c = ToSdl(clear);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  // The whole target is the layer here, so a full clear is right, unlike in BeginFrame.
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  return true;
}

void SdlRenderBackend::EndLayer() {
  // The target is switched back first so that the clip is applied to the frame and not to the
  // layer.
  SDL_SetRenderTarget(renderer_, nullptr);
  SetClipRect(clipBeforeLayer_);
}

void SdlRenderBackend::DrawLayer(int layer, RectF area) {
  auto it = layers_.find(layer);
  if (it == layers_.end()) return;
  // Whole pixels, rounded outwards as the clip rectangle is.
  const int x0 = static_cast<int>(std::floor(area.x));
  const int x1 = static_cast<int>(std::ceil(area.x + area.width));
  const int yTop = static_cast<int>(std::floor(static_cast<float>(height_) - area.y - area.height));
  const int yBot = static_cast<int>(std::ceil(static_cast<float>(height_) - area.y));
  const SDL_Rect r{x0, yTop, std::max(0, x1 - x0), std::max(0, yBot - yTop)};
  // A layer is as large as the drawing area, so the same rectangle serves as source and
  // destination.
  SDL_RenderCopy(renderer_, it->second.texture, &r, &r);
}

void SdlRenderBackend::FreeLayer(int layer) {
  auto it = layers_.find(layer);
  if (it == layers_.end()) return;
  if (it->second.texture) SDL_DestroyTexture(it->second.texture);
  layers_.erase(it);
}

// Splits at newlines and places each line by its index, so blank lines still take up height. Lines
// are not wrapped or cut to the box.
void SdlRenderBackend::DrawText(std::string_view utf8, RectF box, const TextStyle& style) {
  if (!text_ || utf8.empty()) return;
  const int size = std::max(1, static_cast<int>(std::lround(style.size)));
  const int skip = text_->LineSkip(size, style.style);
  const int lines = 1 + static_cast<int>(std::count(utf8.begin(), utf8.end(), '\n'));
  const float block = static_cast<float>(lines * skip);
  float top;  // y-up coordinate of the first line's top edge
  switch (style.valign) {
    case TextVAlign::Top:
      top = box.y + box.height;
      break;
    case TextVAlign::Bottom:
      top = box.y + block;
      break;
    default:
      // Centres the block: for a box at y 100, 60 high, two lines with a skip of 20 give a block
      // of 40 and a top of 150, leaving 10 free above and below.
      top = box.y + (box.height + block) * 0.5f;
      break;
  }
  const SDL_Color c = ToSdl(style.color);
  size_t start = 0;
  for (int i = 0; i < lines; ++i) {
    const size_t nl = utf8.find('\n', start);
    const std::string_view line =
        utf8.substr(start, nl == std::string_view::npos ? nl : nl - start);
    // After the last line nl is npos and this wraps to 0, but `lines` was counted from the
    // newlines, so the loop ends there.
    start = nl + 1;
    const TextCache::Line l = text_->Get(line, size, style.style);
    if (!l.texture) continue;
    float x;
    switch (style.align) {
      case TextAlign::Left:
        x = box.x;
        break;
      case TextAlign::Right:
        x = box.x + box.width - static_cast<float>(l.width);
        break;
      default:
        x = box.x + (box.width - static_cast<float>(l.width)) * 0.5f;
        break;
    }
    // Whole pixels keep glyphs crisp.
    const SDL_FRect dst{
        std::round(x), std::round(static_cast<float>(height_) - top + static_cast<float>(i * skip)),
        static_cast<float>(l.width), static_cast<float>(l.height)};
    // The cache is asked by text, size and style only, so the colour is applied at draw time.
    SDL_SetTextureColorMod(l.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(l.texture, c.a);
    SDL_RenderCopyF(renderer_, l.texture, nullptr, &dst);
  }
}

// Rounds the size as DrawText does, so the measure fits what is drawn.
Vec2 SdlRenderBackend::MeasureText(std::string_view utf8, float size, FontStyle style) {
  if (!text_) return {};
  return text_->Measure(utf8, std::max(1, static_cast<int>(std::lround(size))), style);
}

// y counts up from the bottom row: with height_ 600, y 0 reads row 599 of the viewport. A point
// outside the area or a failed read gives transparent black.
Color SdlRenderBackend::ReadPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  // Read-back rectangles are in output pixels, not relative to the viewport.
  SDL_Rect vp;
  SDL_RenderGetViewport(renderer_, &vp);
  const SDL_Rect r{vp.x + x, vp.y + height_ - 1 - y, 1, 1};
  Uint32 px = 0;
  if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4) != 0)
    return {0, 0, 0, 0};
  return {((px >> 16) & 0xff) / 255.0f, ((px >> 8) & 0xff) / 255.0f, (px & 0xff) / 255.0f,
          ((px >> 24) & 0xff) / 255.0f};
}

bool SdlRenderBackend::SavePNG(const std::string& path) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  bool ok =
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
  if (ok) {
    // The area is opaque on screen whatever alpha the clear colour had.
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    auto* p = static_cast<Uint8*>(s->pixels);
    for (int y = 0; y < height_; ++y) {
      // Rows are found through the pitch, in bytes, because a surface row may be padded.
      auto* row = reinterpret_cast<Uint32*>(p + y * s->pitch);
      for (int x = 0; x < width_; ++x) row[x] |= 0xff000000u;
    }
    ok = IMG_SavePNG(s, path.c_str()) == 0;
  }
  if (!ok) Log::Error("screenshot " + path + ": " + SDL_GetError());
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace inkway
