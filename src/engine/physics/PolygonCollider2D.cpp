/*
 * Keeps a list of outlines and turns them into convex Box2D fixtures. The setters change paths_
 * first and rebuild only when fixtures already exist; otherwise the outlines wait for BuildShapes.
 * If no outline has been set when OnCreated runs, the object's ShapeSource supplies them.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <box2d/box2d.h>

#include "engine/core/ShapeSource.h"
#include "engine/physics/ConvexDecomposition.h"
#include "engine/physics/ConvexShape.h"
#include "engine/scene/GameObject.h"

namespace inkway {

void PolygonCollider2D::OnCreated() {
  if (paths_.empty()) UseShapeSource();
}

bool PolygonCollider2D::UseShapeSource() {
  const ShapeSource* src = gameObject() ? gameObject()->GetComponent<ShapeSource>() : nullptr;
  if (!src) return false;
  paths_ = src->Outlines();
  if (built()) Rebuild();
  return true;
}

void PolygonCollider2D::SetPathCount(int n) {
  paths_.resize(static_cast<size_t>(std::max(0, n)));
  if (built()) Rebuild();
}

// An index past the end fills the gap with empty outlines: index 3 on a collider with one path
// leaves four, of which 1 and 2 are empty.
void PolygonCollider2D::SetPath(int index, const std::vector<Vec2>& pts) {
  if (index < 0) return;
  if (static_cast<size_t>(index) >= paths_.size()) paths_.resize(static_cast<size_t>(index) + 1);
  paths_[static_cast<size_t>(index)] = pts;
  if (built()) Rebuild();
}

const std::vector<Vec2>& PolygonCollider2D::points() const {
  static const std::vector<Vec2> none;
  return paths_.empty() ? none : paths_.front();
}

void PolygonCollider2D::SetPoints(const std::vector<Vec2>& pts) {
  paths_.assign(1, pts);
  if (built()) Rebuild();
}

// A rough count made without splitting anything: an outline of ten points counts as 10 / 3 + 1 = 4
// pieces.
size_t PolygonCollider2D::EstimatedPieces() const {
  size_t n = 0;
  for (auto& p : paths_) n += p.size() / 3 + 1;
  return n;
}

void PolygonCollider2D::BuildShapes() {
  for (const auto& path : paths_) {
    // Baked first, split after: a mirrored outline turns clockwise, which the
    // split puts right.
    std::vector<Vec2> baked;
    baked.reserve(path.size());
    for (Vec2 v : path) baked.push_back(bake().Map(v + offset()));
    for (const auto& piece : ConvexDecompose(baked, b2_maxPolygonVertices)) {
      b2PolygonShape s;
      // A piece that MakeConvexShape turns down gets no fixture; the others are still added.
      if (MakeConvexShape(piece.data(), static_cast<int>(piece.size()), s)) AddFixture(s);
    }
  }
}

}  // namespace inkway
