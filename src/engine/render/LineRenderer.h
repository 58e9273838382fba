#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/CoverageRaster.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace inkway {

// A thick polyline through its positions, with round joints and ends. Width
// runs from startWidth to endWidth and colour along colorGradient, both by
// distance along the line. Positions are world points when useWorldSpace,
// else points in the object's own coordinates (the line moves with it).
//
// What it keeps between frames:
// - A solid line of one width and one colour in world space, on a backend
//   that takes painted textures, is painted once into a picture of the
//   screen (CoverageRaster): one band however it crosses itself, and a
//   position added at the end paints only its own segment. The picture is
//   painted again when the camera, the screen, the width or an earlier
//   position changes.
// - Any other line keeps a mesh in its own coordinates, made again when its
//   positions, widths, colours, dashes or the scale on screen change, and is
//   drawn through its pose every frame.
class LineRenderer : public Renderer {
 public:
  LineRenderer() = default;
  ~LineRenderer() override;
  const char* TypeName() const override { return "LineRenderer"; }

  float startWidth = 0.1f;  // world units
  float endWidth = 0.1f;
  bool useWorldSpace = true;
  // A dashed line: dashes of dashLength with gaps of gapLength between them,
  // both world units along the line. 0 draws it solid.
  float dashLength = 0;
  float gapLength = 0;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Growing keeps the old positions and adds zeros; shrinking drops the tail.
  void SetPositionCount(int count);
  // Out-of-range indices are ignored (set) or give zero (get).
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;
  void SetPositions(std::span<const Vec3> positions);
  // One position more at the end, in constant time (amortised), and drawn
  // at the cost of its own segment.
  void AddPosition(Vec3 position) {
    positions_.push_back(position);
    ++version_;
  }
  const std::vector<Vec3>& positions() const { return positions_; }

  const Gradient& colorGradient() const { return gradient_; }
  void SetColorGradient(Gradient g) { gradient_ = std::move(g); }
  Color startColor() const { return gradient_.Evaluate(0); }
  Color endColor() const { return gradient_.Evaluate(1); }
  // Each replaces the gradient by a two-key one keeping the other end.
  void SetStartColor(Color c) { gradient_ = Gradient(c, endColor()); }
  void SetEndColor(Color c) { gradient_ = Gradient(startColor(), c); }
  void SetColors(Color start, Color end) { gradient_ = Gradient(start, end); }

  void Draw(RenderContext& ctx) override;
  void OnDeactivated() override;

  // Times the whole line was painted or meshed anew, for the caches' tests.
  int rebuilds() const { return rebuilds_; }

 private:
  static constexpr size_t kUnchanged = std::numeric_limits<size_t>::max();
  void Changed(size_t from) {
    changedFrom_ = std::min(changedFrom_, from);
    ++version_;
  }
  bool Paintable(const RenderContext& ctx) const;
  void DrawPainted(RenderContext& ctx);
  void DrawMesh(RenderContext& ctx);
  void BuildMesh(float pxPerUnit, float featherPx);
  // Appends the dashes of own_ to mesh_; lengths in own units.
  void BuildDashes(float dash, float gap, float w0, float w1, float feather, float pxPerUnit);
  void ReleaseTexture();

  std::vector<Vec3> positions_;
  Gradient gradient_{Color{1, 1, 1, 1}, Color{1, 1, 1, 1}};
  // Bumped by every change of the positions; the first index changed since
  // the picture was painted.
  uint64_t version_ = 0;
  size_t changedFrom_ = kUnchanged;
  int rebuilds_ = 0;

  CoverageRaster raster_;
  TextureInfo texture_;
  IRenderBackend* textureOwner_ = nullptr;
  std::weak_ptr<const void> ownerAlive_;
  uint64_t paintedKey_ = 0;
  size_t painted_ = 0;  // positions painted so far

  std::vector<Vertex> mesh_;  // in own coordinates, opaque triangles first
  size_t opaqueCount_ = 0;
  uint64_t meshKey_ = 0;
  bool meshBuilt_ = false;
  std::vector<Vec2> own_, dash_, run_;
  std::vector<Vertex> scratch_;
};

}  // namespace inkway
