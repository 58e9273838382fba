#pragma once
#include "engine/render/RenderBackend.h"

namespace inkway {

// Draws nothing: headless runs that only need the game's logic. Keeps its
// size so camera and layout maths still have a screen to work with.
class NullBackend : public IRenderBackend {
 public:
  explicit NullBackend(int width = 540, int height = 960) : width_(width), height_(height) {}
  int width() const override { return width_; }
  int height() const override { return height_; }
  bool drawsPixels() const override { return false; }
  void BeginFrame(Color) override {}
  void EndFrame() override {}
  void SetClipRect(std::optional<RectF> rect) override { clip_ = rect; }
  std::optional<RectF> clipRect() const override { return clip_; }
  void DrawGeometry(std::span<const Vertex>, std::span<const int>, TextureInfo = {}) override {}
  TextureInfo LoadTexture(const std::string&) override { return {}; }
  void DrawTexture(TextureInfo, RectF, Color = {}, std::optional<RectF> = std::nullopt, float = 0,
                   bool = false) override {}
  void DrawText(std::string_view, RectF, const TextStyle&) override {}
  Vec2 MeasureText(std::string_view utf8, float size, FontStyle = FontStyle::Bold) override {
    // A rough size so layout code gets something sensible without a font.
    return {static_cast<float>(utf8.size()) * size * 0.55f, size * 1.2f};
  }
  Color ReadPixel(int, int) override { return {0, 0, 0, 0}; }
  bool SavePNG(const std::string&) override { return false; }

 private:
  int width_, height_;
  std::optional<RectF> clip_;
};

}  // namespace inkway
