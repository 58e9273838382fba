#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace inkway {

// Everything that draws (world drawables, the UI canvas, the advert overlay)
// goes through this interface, so the window, the offscreen surface and the
// null backend are interchangeable.
//
// Coordinates: pixels of the drawing area (the window's letterboxed game area,
// or the whole offscreen surface), origin at the BOTTOM LEFT, y up: the same
// space as Input pointer positions and Camera screen points. Colours are
// straight (not premultiplied) and blended over what is already drawn.

struct RectF {
  float x = 0, y = 0, width = 0, height = 0;  // (x, y) is the bottom-left corner
  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  constexpr bool operator==(const RectF&) const = default;
};

// One vertex of a triangle list. uv is only read when a texture is given
// (0..1 across the texture, v = 0 at the TOP row of the image, as in the file).
struct Vertex {
  Vec2 position;
  Color color;
  Vec2 uv{};
};

// A texture loaded by a backend; id 0 means none (failed to load, or the null
// backend). Valid for the backend that made it, until it is destroyed.
struct TextureInfo {
  int id = 0;
  int width = 0, height = 0;
  explicit operator bool() const { return id != 0; }
};

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };
enum class FontStyle { Regular, Bold };

struct TextStyle {
  float size = 32;  // font size in pixels (the em height; rounded to whole pixels)
  Color color{0, 0, 0, 1};
  TextAlign align = TextAlign::Center;
  TextVAlign valign = TextVAlign::Middle;
  FontStyle style = FontStyle::Bold;
};

class IRenderBackend {
 public:
  virtual ~IRenderBackend() = default;

  // --- frame ---------------------------------------------------------------
  // Size of the drawing area in pixels.
  virtual int width() const = 0;
  virtual int height() const = 0;
  // False for the null backend: callers may skip all their work.
  virtual bool drawsPixels() const = 0;
  // Clears the drawing area (and the window's bars, to black) and resets the clip.
  virtual void BeginFrame(Color clear) = 0;
  // Presents the frame (window) or finishes it (offscreen).
  virtual void EndFrame() = 0;

  // --- state ---------------------------------------------------------------
  // Soft one-pixel rims on the outside of filled shapes and lines (on by
  // default). DrawGeometry itself never adds them.
  bool antialias() const { return antialias_; }
  void SetAntialias(bool on) { antialias_ = on; }
  // The rim width the helpers use: 1 pixel when antialiasing, else 0.
  float featherPx() const { return antialias_ ? 1.0f : 0.0f; }

  // Limits drawing to `rect` (pixels, bottom-left origin); nullopt draws everywhere.
  virtual void SetClipRect(std::optional<RectF> rect) = 0;
  virtual std::optional<RectF> clipRect() const = 0;

  // --- primitives ----------------------------------------------------------
  // A triangle list; `indices` may be empty (then every three vertices make a
  // triangle). With a texture, each vertex colour multiplies the texel.
  virtual void DrawGeometry(std::span<const Vertex> vertices, std::span<const int> indices,
                            TextureInfo texture = {}) = 0;
  // Any simple polygon, convex or concave, either winding (ear clipping).
  void FillPolygon(std::span<const Vec2> outline, Color color);
  // The same with the triangles already made (indices into `outline`, as
  // Triangulate gives them), for shapes that keep theirs between frames.
  void FillPolygon(std::span<const Vec2> outline, std::span<const int> triangles, Color color);
  // Axis-aligned, hard-edged; the SDL backends fill it directly, which is
  // the cheapest way to cover large areas.
  virtual void FillRect(RectF rect, Color color);
  void FillCircle(Vec2 center, float radius, Color color);
  // A ring of `thickness` pixels centred on the circle.
  void DrawCircle(Vec2 center, float radius, float thickness, Color color);
  // A thick polyline: width and colour run linearly from the first point to
  // the last along its length; joints and both ends are round.
  void DrawPolyline(std::span<const Vec2> points, float startWidth, float endWidth,
                    Color startColor, Color endColor);
  void DrawPolyline(std::span<const Vec2> points, float width, Color color) {
    DrawPolyline(points, width, width, color, color);
  }

  // --- textures ------------------------------------------------------------
  // Loads a PNG (or any format the image library reads) once per path; later
  // calls return the cached texture. Fails with id 0 and one log line.
  virtual TextureInfo LoadTexture(const std::string& path) = 0;
  // Draws `texture` (or its `source` part, pixels with origin at the image's
  // top left) into `dest`, tinted by `tint`, rotated by `angleDeg` counter-
  // clockwise about the centre of `dest`, optionally mirrored left-right.
  virtual void DrawTexture(TextureInfo texture, RectF dest, Color tint = {},
                           std::optional<RectF> source = std::nullopt, float angleDeg = 0,
                           bool flipX = false) = 0;

  // --- pictures the caller paints ----------------------------------------------
  // A texture of `width` x `height` whose pixels the caller writes: 32-bit
  // ARGB, straight alpha, rows from the top. Drawn with DrawTexture like any
  // other, until FreeTexture. Id 0 when the backend has none.
  virtual TextureInfo CreatePixelTexture(int width, int height) {
    (void)width;
    (void)height;
    return {};
  }
  // Copies the part (x, y from the top left, w x h) of the texture from
  // `pixels`, which holds whole rows of `pitch` pixels starting at (x, y).
  virtual void UpdatePixelTexture(TextureInfo texture, int x, int y, int w, int h,
                                  const uint32_t* pixels, int pitch) {
    (void)texture, (void)x, (void)y, (void)w, (void)h, (void)pixels, (void)pitch;
  }
  virtual void FreeTexture(TextureInfo texture) { (void)texture; }
  // Expires when the backend is gone, for owners of its textures that may
  // outlive it.
  std::weak_ptr<const void> lifetime() const { return alive_; }

  // --- layers ----------------------------------------------------------------
  // A picture the size of the drawing area kept across frames: what is drawn
  // between BeginLayer and EndLayer goes into it, in the same coordinates,
  // and DrawLayer copies part of it into the frame as it is, unblended.
  // BeginLayer makes the layer when `layer` is 0 (or the area was resized)
  // and clears it to `clear`; false when the backend has no layers (then
  // draw directly).
  virtual bool BeginLayer(int& layer, Color clear) {
    (void)layer;
    (void)clear;
    return false;
  }
  virtual void EndLayer() {}
  virtual void DrawLayer(int layer, RectF area) {
    (void)layer;
    (void)area;
  }
  virtual void FreeLayer(int layer) { (void)layer; }

  // --- text ----------------------------------------------------------------
  // UTF-8 text laid out in `box` by the style's alignment, on one line
  // (a '\n' starts a new line). Rendered strings are cached, so drawing the
  // same text every frame costs one texture copy.
  virtual void DrawText(std::string_view utf8, RectF box, const TextStyle& style) = 0;
  // Width and height in pixels the text takes at `size`.
  virtual Vec2 MeasureText(std::string_view utf8, float size,
                           FontStyle style = FontStyle::Bold) = 0;

  // --- reading back (tests, screenshots) ------------------------------------
  // Colour of the pixel at (x, y) (bottom-left origin) of what has been drawn.
  virtual Color ReadPixel(int x, int y) = 0;
  // Writes the drawing area as a PNG; false (and a log line) on failure.
  virtual bool SavePNG(const std::string& path) = 0;

 private:
  bool antialias_ = true;
  std::shared_ptr<const void> alive_ = std::make_shared<char>();
};

enum class BackendKind { Window, Offscreen, Null };

struct BackendOptions {
  int width = 540, height = 960;
  std::string title = "Inkway";
  bool resizable = true;
  bool preferSoftware = false;  // window: skip the accelerated renderer
  std::string fontPath;         // empty: DejaVu Sans found on the system
  std::string boldFontPath;     // empty: the bold face next to it, else fontPath
  std::string iconPath;         // window: the picture the desktop shows for it
};

// Makes a backend; returns null (with a log line) when the window or surface
// cannot be created. The offscreen backend needs no video driver at all.
std::unique_ptr<IRenderBackend> CreateRenderBackend(BackendKind kind,
                                                    const BackendOptions& options);

}  // namespace inkway
