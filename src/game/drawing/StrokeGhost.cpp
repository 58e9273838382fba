/*
 * Fills and hides two lines, the hint and the last attempt, through one shared helper, so the
 * points alone decide whether a line is seen.
 */
#include "game/drawing/StrokeGhost.h"

#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"

namespace inkway::game {

namespace {
void Set(LineRenderer* line, const std::vector<Vec2>& points) {
  if (!line) return;
  std::vector<Vec3> at;
  at.reserve(points.size());
  for (Vec2 p : points) at.push_back(Vec3{p, 0});
  line->SetPositions(at);
  // A stroke needs two points to be seen, so passing an empty list is how HideLastAttempt and
  // Clear switch a line off.
  line->gameObject()->SetActive(points.size() >= 2);
}

bool Shown(const LineRenderer* line) {
  return line && line->gameObject()->activeSelf() && line->positionCount() >= 2;
}
}  // namespace

void StrokeGhost::ShowHint(const std::vector<Vec2>& points) {
  Set(hintLine.Get(), points);
}

void StrokeGhost::ShowLastAttempt(const std::vector<Vec2>& points) {
  Set(lastAttemptLine.Get(), points);
}

void StrokeGhost::HideLastAttempt() {
  Set(lastAttemptLine.Get(), {});
}

void StrokeGhost::Clear() {
  Set(hintLine.Get(), {});
  Set(lastAttemptLine.Get(), {});
}

bool StrokeGhost::hintShown() const {
  return Shown(hintLine.Get());
}

bool StrokeGhost::lastAttemptShown() const {
  return Shown(lastAttemptLine.Get());
}

}  // namespace inkway::game
