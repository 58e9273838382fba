#pragma once
#include <optional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace inkway {

class RectTransform;

// How the reference resolution is fitted to the screen.
enum class ScreenMatchMode {
  // Blends between fitting the width (0) and the height (1), in log space.
  MatchWidthOrHeight,
  // Scales so the whole reference rectangle fits; the canvas grows along
  // the screen's longer side. Nothing laid out for the reference is cut off.
  Expand,
  // Scales so the reference rectangle covers the screen; the canvas shrinks
  // along one side.
  Shrink,
};

// The one UI canvas. It lives on a root object with a RectTransform and
// covers the whole screen. Its space is the world space of every UI element:
// the Transform world position of an element is its canvas position in
// reference units, origin at the bottom-left corner, y up. So tweening a UI
// object to another element's world position, or placing a UI skeleton at
// one, needs no conversion.
//
// The default fit is Expand: on a phone taller than 9:16 the canvas is
// 1080 units wide and taller than 1920, on a tablet it is 1920 units high
// and wider than 1080. Elements anchored to edges follow the edges, and
// everything designed inside 1080 x 1920 stays on screen at full size
// relative to the smaller screen side.
class Canvas : public Component {
 public:
  const char* TypeName() const override { return "Canvas"; }

  Vec2 referenceResolution{1080, 1920};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  float matchWidthOrHeight = 0.5f;

  // The canvas covers the game's drawing area (Screen) and follows its size.
  // SetScreenSize pins another size instead (tests, tools).
  bool followScreen = true;
  void SetScreenSize(Vec2 pixels);
  Vec2 screenSize() const;
  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // Canvas size in reference units.
  Vec2 size() const;

  // Screen pixels (bottom-left origin, y up, like Input) to canvas units and back.
  Vec2 ScreenToCanvas(Vec2 px) const { return px / scaleFactor(); }
  Vec2 CanvasToScreen(Vec2 c) const { return c * scaleFactor(); }
  // Centre of an element's rectangle, as drawn, in screen pixels; the
  // script mode taps there. Objects without a RectTransform give their
  // Transform position.
  Vec2 ScreenCenterOf(const GameObject& go) const;
  // The same for the first object by that name under the canvas that is
  // active in the hierarchy; nothing when there is none.
  std::optional<Vec2> FindScreenCenter(std::string_view name) const;

  // The first canvas of the current scene.
  static Canvas* current();

  // Sizes the root rectangle to the canvas and lays the tree out again when
  // the screen or the fit changed since the last call. Cheap when nothing did.
  void Refresh();
  // Lays the whole tree out again.
  void ForceRelayout();

  void OnCreated() override { Refresh(); }
  void Update() override { Refresh(); }

  RectTransform* rectTransform() const;

 private:
  Vec2 screenSize_{1080, 1920};
  Vec2 appliedSize_{};
  bool applied_ = false;
};

}  // namespace inkway
