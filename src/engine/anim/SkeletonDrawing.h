#pragma once
#include <functional>

#include "engine/core/Math.h"

namespace inkway {

class IRenderBackend;
class Skeleton;

// Fills every shown attachment of `skeleton` in slot order. `toScreen` maps
// a point of the skeleton's own space to backend pixels; colours are the
// attachment's times the slot's times `tint`.
void DrawSkeleton(const Skeleton& skeleton, IRenderBackend& gfx,
                  const std::function<Vec2(Vec2 skeletonPoint)>& toScreen, Color tint);

}  // namespace inkway
