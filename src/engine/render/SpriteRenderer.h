#pragma once
#include <vector>

#include "engine/core/ShapeSource.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace inkway {

// Shows a sprite on its object. Its outline (mirrored with flipX) shapes a
// polygon collider added to the same object.
class SpriteRenderer : public Renderer, public ShapeSource {
 public:
  const char* TypeName() const override { return "SpriteRenderer"; }

  SpritePtr sprite;
  Color color{1, 1, 1, 1};  // multiplies the sprite's colours
  bool flipX = false;
  bool flipY = false;

  void Draw(RenderContext& ctx) override;
  std::optional<uint64_t> BakeKey() const override;
  std::vector<std::vector<Vec2>> Outlines() const override;

 private:
  Vec3 Local(Vec2 p) const { return {flipX ? -p.x : p.x, flipY ? -p.y : p.y, 0}; }
  std::vector<Vertex> scratch_, rim_;
};

}  // namespace inkway
