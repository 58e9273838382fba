#pragma once
#include "game/scene/UiScene.h"

namespace inkway {
class Transform;
}

namespace inkway::game::ui_parts {

// The pieces of BuildUi, one per group of panels, each adding its objects
// under `root` (the canvas) in drawing order and filling the fields it owns.
void BuildMain(Transform* root, const UiOptions& o, UiRefs& out);
void BuildWin(Transform* root, const UiOptions& o, UiRefs& out);
void BuildMap(Transform* root, const UiOptions& o, UiRefs& out);
void BuildShop(Transform* root, const UiOptions& o, UiRefs& out);
void BuildCoinBox(Transform* root, const UiOptions& o, UiRefs& out);
void BuildSettings(Transform* root, const UiOptions& o, UiRefs& out);
void BuildPopups(Transform* root, const UiOptions& o, UiRefs& out);
void BuildOverlays(Transform* root, const UiOptions& o, UiRefs& out);
void BuildLoading(Transform* root, const UiOptions& o, UiRefs& out);

}  // namespace inkway::game::ui_parts
