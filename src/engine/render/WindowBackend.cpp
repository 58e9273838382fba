/*
 * Opens an SDL window with its own renderer and draws into a centred area of fixed aspect. The
 * constructor returns early on failure and leaves a pointer null, which ok() reports; the frame
 * calls need a live renderer. Relayout computes area_, which BeginFrame uses as the viewport and
 * WindowToArea uses to map positions, so both follow a new window size only after Relayout has
 * run.
 */
#include "engine/render/WindowBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "engine/log/Log.h"

namespace inkway {

WindowBackend::WindowBackend(const BackendOptions& o)
    : aspect_(static_cast<float>(o.width) / static_cast<float>(o.height)) {
  // A backend that cannot be made is told by its caller, from SDL_GetError, in
  // the one line a failed start gets.
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
  Uint32 flags = SDL_WINDOW_SHOWN;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             o.width, o.height, flags);
  if (!window_) return;
  if (!o.iconPath.empty()) {
    if (SDL_Surface* icon = IMG_Load(o.iconPath.c_str())) {
      SDL_SetWindowIcon(window_, icon);
      SDL_FreeSurface(icon);
    } else {
      Log::Error("window icon " + o.iconPath + ": " + IMG_GetError());
    }
  }
  if (!o.preferSoftware) {
    owned_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    accelerated_ = owned_ != nullptr;
  }
  if (!owned_) owned_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!owned_) return;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(owned_, &info) == 0)
    Log::Info(std::string("window renderer: ") + (info.name ? info.name : "?"));
  Attach(owned_, o.width, o.height, o);
  Relayout();
}

WindowBackend::~WindowBackend() {
  Detach();
  if (owned_) SDL_DestroyRenderer(owned_);
  if (window_) SDL_DestroyWindow(window_);
}

void WindowBackend::Relayout() {
  if (!owned_) return;
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(owned_, &ow, &oh);
  // With no usable size the last area stays, which also keeps the division below away from zero.
  if (ow <= 0 || oh <= 0) return;
  float w = static_cast<float>(ow), h = static_cast<float>(oh);
  // Opened at 800 x 600 (aspect 1.333) and now 1920 x 1080, the output is too wide: w becomes
  // 1440, h stays 1080 and area_.x is 240, the width of each side bar.
  if (w / h > aspect_)
    w = std::round(h * aspect_);
  else
    h = std::round(w / aspect_);
  area_ = RectF{std::floor((static_cast<float>(ow) - w) * 0.5f),
                std::floor((static_cast<float>(oh) - h) * 0.5f), w, h};
  SetArea(static_cast<int>(w), static_cast<int>(h));
}

void WindowBackend::BeginFrame(Color clear) {
  SDL_RenderSetViewport(owned_, nullptr);
  SDL_RenderSetClipRect(owned_, nullptr);
  // Black covers the whole output first, so what lies outside the area shows as bars.
  SDL_SetRenderDrawColor(owned_, 0, 0, 0, 255);
  SDL_RenderClear(owned_);
  const SDL_Rect vp{static_cast<int>(area_.x), static_cast<int>(area_.y),
                    static_cast<int>(area_.width), static_cast<int>(area_.height)};
  SDL_RenderSetViewport(owned_, &vp);
  SdlRenderBackend::BeginFrame(clear);
}

void WindowBackend::EndFrame() {
  SDL_RenderPresent(owned_);
}

Vec2 WindowBackend::WindowToArea(float wx, float wy) const {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(owned_, &ow, &oh);
  // Window points and output pixels can differ in scale. With a 960 x 540 window, a 1920 x 1080
  // output and a 1440 x 1080 area at x = 240, the point (480, 135) is output pixel (960, 270) and
  // comes back as (720, 810).
  const float sx = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f;
  const float sy = wh > 0 ? static_cast<float>(oh) / static_cast<float>(wh) : 1.0f;
  const float px = wx * sx - area_.x, py = wy * sy - area_.y;
  return {px, area_.height - py};
}

}  // namespace inkway
