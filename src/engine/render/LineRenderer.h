#pragma once
#include <span>
#include <vector>

#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace inkway {

// A thick polyline through its positions, with round joints and ends. Width
// runs from startWidth to endWidth and colour along colorGradient, both by
// distance along the line. Positions are world points when useWorldSpace,
// else points in the object's own coordinates (the line moves with it).
class LineRenderer : public Renderer {
 public:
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
  // One position more at the end, in constant time (amortised).
  void AddPosition(Vec3 position) { positions_.push_back(position); }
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

 private:
  std::vector<Vec3> positions_;
  Gradient gradient_{Color{1, 1, 1, 1}, Color{1, 1, 1, 1}};
  // Appends the dashes of projected_ to scratch_; lengths in pixels.
  void BuildDashes(float dashPx, float gapPx, float w0, float w1, float featherPx);
  std::vector<Vec2> projected_;
  std::vector<Vec2> dash_;
  std::vector<Vertex> scratch_;
};

}  // namespace inkway
