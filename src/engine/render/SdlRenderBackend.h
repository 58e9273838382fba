/*
 * Holds the state of an SDL drawing surface and leaves creating the SDL renderer to a subclass.
 * The subclass calls Attach once its renderer exists and Detach before destroying it; SetArea
 * changes the drawing size in between. Textures, fonts and layers made in that time belong to this
 * object, while the renderer does not.
 */
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace inkway {

// Only declared here, so the constructor and destructor are defined in the .cpp, where unique_ptr
// can see the full type it deletes.
class TextCache;

// The drawing shared by the window and the offscreen surface: both are an
// SDL renderer whose viewport is the drawing area.
class SdlRenderBackend : public IRenderBackend {
 public:
  ~SdlRenderBackend() override;

  int width() const override { return width_; }
  int height() const override { return height_; }
  bool drawsPixels() const override { return true; }
  void BeginFrame(Color clear) override;

  void SetClipRect(std::optional<RectF> rect) override;
  std::optional<RectF> clipRect() const override { return clip_; }

  void DrawGeometry(std::span<const Vertex> vertices, std::span<const int> indices,
                    TextureInfo texture = {}) override;
  void FillRect(RectF rect, Color color) override;
  TextureInfo LoadTexture(const std::string& path) override;
  void DrawTexture(TextureInfo texture, RectF dest, Color tint = {},
                   std::optional<RectF> source = std::nullopt, float angleDeg = 0,
                   bool flipX = false) override;
  TextureInfo CreatePixelTexture(int width, int height) override;
  void UpdatePixelTexture(TextureInfo texture, int x, int y, int w, int h, const uint32_t* pixels,
                          int pitch) override;
  void FreeTexture(TextureInfo texture) override;
  bool BeginLayer(int& layer, Color clear) override;
  void EndLayer() override;
  void DrawLayer(int layer, RectF area) override;
  void FreeLayer(int layer) override;
  void DrawText(std::string_view utf8, RectF box, const TextStyle& style) override;
  Vec2 MeasureText(std::string_view utf8, float size, FontStyle style = FontStyle::Bold) override;
  Color ReadPixel(int x, int y) override;
  bool SavePNG(const std::string& path) override;

  // Null before Attach and after Detach.
  SDL_Renderer* sdlRenderer() const { return renderer_; }

 protected:
  SdlRenderBackend();
  // Takes the renderer (not owned) once it exists; `width` x `height` is the area.
  void Attach(SDL_Renderer* renderer, int width, int height, const BackendOptions& options);
  // Changes only the stored size, not the SDL viewport. Layers of another size are replaced at
  // their next BeginLayer.
  void SetArea(int width, int height) {
    width_ = width;
    height_ = height;
  }
  // Destroys textures and fonts; call before the renderer goes.
  void Detach();

 private:
  SDL_Texture* Find(TextureInfo t) const;
  SDL_Renderer* renderer_ = nullptr;
  int width_ = 0, height_ = 0;
  // The current clip in y-up units; empty means no clipping.
  std::optional<RectF> clip_;
  std::unique_ptr<TextCache> text_;
  // Also holds paths that failed to load, with an empty TextureInfo.
  std::unordered_map<std::string, TextureInfo> byPath_;
  // Owns the textures, both loaded and pixel ones; byPath_ only refers to them by id.
  std::unordered_map<int, SDL_Texture*> textures_;
  int nextTextureId_ = 1;
  struct Layer {
    SDL_Texture* texture = nullptr;
    // The drawing area when the layer was made, compared in BeginLayer to spot a resize.
    int width = 0, height = 0;
  };
  std::unordered_map<int, Layer> layers_;
  int nextLayerId_ = 1;
  // The clip in force before BeginLayer, put back by EndLayer.
  std::optional<RectF> clipBeforeLayer_;
  std::vector<SDL_Vertex> scratch_;
};

}  // namespace inkway
