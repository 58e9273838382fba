#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace inkway {

// What a drawable sent to a backend, kept to be sent again: the triangles
// already made, placed and feathered, the text already laid out. Drawing a
// recording makes the same calls, so the pixels are the same.
class DrawRecording {
 public:
  // A backend that records what is drawn to it; sizes, textures and text
  // measures come from `target`, which it draws nothing to.
  class Recorder;

  void Replay(IRenderBackend& target) const;
  bool empty() const { return commands_.empty(); }

 private:
  // One call; which fields matter depends on the kind.
  struct Command {
    enum class Kind { Geometry, Fill, Picture, Words, Clip } kind;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    TextureInfo texture;
    RectF rect;  // the fill, the picture's destination, the text's box
    Color color;
    std::optional<RectF> area;  // the picture's source, the clip
    float angleDeg = 0;
    bool flipX = false;
    std::string utf8;
    TextStyle style;
  };
  std::vector<Command> commands_;
};

class DrawRecording::Recorder : public IRenderBackend {
 public:
  Recorder(IRenderBackend& target, DrawRecording& into);

  int width() const override { return target_.width(); }
  int height() const override { return target_.height(); }
  bool drawsPixels() const override { return true; }
  void BeginFrame(Color) override {}
  void EndFrame() override {}
  void SetClipRect(std::optional<RectF> rect) override;
  std::optional<RectF> clipRect() const override { return clip_; }
  void DrawGeometry(std::span<const Vertex> vertices, std::span<const int> indices,
                    TextureInfo texture = {}) override;
  void FillRect(RectF rect, Color color) override;
  TextureInfo LoadTexture(const std::string& path) override { return target_.LoadTexture(path); }
  void DrawTexture(TextureInfo texture, RectF dest, Color tint = {},
                   std::optional<RectF> source = std::nullopt, float angleDeg = 0,
                   bool flipX = false) override;
  TextureInfo CreatePixelTexture(int width, int height) override {
    return target_.CreatePixelTexture(width, height);
  }
  void UpdatePixelTexture(TextureInfo texture, int x, int y, int w, int h, const uint32_t* pixels,
                          int pitch) override {
    target_.UpdatePixelTexture(texture, x, y, w, h, pixels, pitch);
  }
  void FreeTexture(TextureInfo texture) override { target_.FreeTexture(texture); }
  void DrawText(std::string_view utf8, RectF box, const TextStyle& style) override;
  Vec2 MeasureText(std::string_view utf8, float size, FontStyle style) override {
    return target_.MeasureText(utf8, size, style);
  }
  Color ReadPixel(int x, int y) override { return target_.ReadPixel(x, y); }
  bool SavePNG(const std::string&) override { return false; }

 private:
  IRenderBackend& target_;
  DrawRecording& into_;
  std::optional<RectF> clip_;
};

}  // namespace inkway
