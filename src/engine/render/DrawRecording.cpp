/*
 * Stores drawing calls as a list of commands and plays them back in the same order. The Recorder
 * stands in as the backend while something draws, appending one command per call to the recording
 * it was given. That recording and the target are held by reference, so both must outlive the
 * Recorder.
 */
#include "engine/render/DrawRecording.h"

namespace inkway {

// Clip changes are replayed as well, so the target is left with the last recorded clip.
void DrawRecording::Replay(IRenderBackend& g) const {
  for (const Command& c : commands_) {
    switch (c.kind) {
      case Command::Kind::Geometry:
        g.DrawGeometry(c.vertices, c.indices, c.texture);
        break;
      case Command::Kind::Fill:
        g.FillRect(c.rect, c.color);
        break;
      case Command::Kind::Picture:
        g.DrawTexture(c.texture, c.rect, c.color, c.area, c.angleDeg, c.flipX);
        break;
      case Command::Kind::Words:
        g.DrawText(c.utf8, c.rect, c.style);
        break;
      case Command::Kind::Clip:
        g.SetClipRect(c.area);
        break;
    }
  }
}

// The starting clip is copied but not recorded, so a replay begins under whatever clip its target
// has then.
DrawRecording::Recorder::Recorder(IRenderBackend& target, DrawRecording& into)
    : target_(target), into_(into), clip_(target.clipRect()) {
  SetAntialias(target.antialias());
}

void DrawRecording::Recorder::SetClipRect(std::optional<RectF> rect) {
  clip_ = rect;
  Command& c = into_.commands_.emplace_back();
  c.kind = Command::Kind::Clip;
  c.area = rect;
}

void DrawRecording::Recorder::DrawGeometry(std::span<const Vertex> vertices,
                                           std::span<const int> indices, TextureInfo texture) {
  Command& c = into_.commands_.emplace_back();
  c.kind = Command::Kind::Geometry;
  // The spans belong to the caller, so their contents are copied to stay valid until replay.
  c.vertices.assign(vertices.begin(), vertices.end());
  c.indices.assign(indices.begin(), indices.end());
  c.texture = texture;
}

void DrawRecording::Recorder::FillRect(RectF rect, Color color) {
  Command& c = into_.commands_.emplace_back();
  c.kind = Command::Kind::Fill;
  c.rect = rect;
  c.color = color;
}

void DrawRecording::Recorder::DrawTexture(TextureInfo texture, RectF dest, Color tint,
                                          std::optional<RectF> source, float angleDeg, bool flipX) {
  Command& c = into_.commands_.emplace_back();
  c.kind = Command::Kind::Picture;
  c.texture = texture;
  c.rect = dest;
  c.color = tint;
  c.area = source;
  c.angleDeg = angleDeg;
  c.flipX = flipX;
}

void DrawRecording::Recorder::DrawText(std::string_view utf8, RectF box, const TextStyle& style) {
  Command& c = into_.commands_.emplace_back();
  c.kind = Command::Kind::Words;
  // A string_view owns nothing, so the text is copied too.
  c.utf8 = std::string(utf8);
  c.rect = box;
  c.style = style;
}

}  // namespace inkway
