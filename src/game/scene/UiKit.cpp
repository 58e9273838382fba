/*
 * Creates the UI pieces the panels are assembled from, by calling UIFactory and then adjusting
 * anchors, shapes, colours and touch handling. Pieces that take an anchor go through Place,
 * directly or by way of Element or RaisedButton. Icon buttons are raised buttons with an icon
 * under the face, and Bind attaches the press behaviour separately, so a button does nothing of
 * the game's until it is bound.
 */
#include "game/scene/UiKit.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/audio/SoundController.h"
#include "game/scene/UiShapes.h"
#include "game/ui/IconImage.h"
#include "game/ui/SpringButton.h"

namespace inkway::game::kit {

namespace {
// With both anchors on one point, the size delta is the actual size. Using that point as the pivot
// too makes `pos` an inset from the matching corner or edge: anchor (1, 1) with (-40, -60) puts
// the top right corner 40 left of and 60 below the parent's.
void Place(GameObject* go, Vec2 pos, Vec2 size, Vec2 anchor) {
  RectTransform* rt = RectTransform::Of(go);
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
}
}  // namespace

GameObject* Element(Transform* parent, const std::string& name, Vec2 pos, Vec2 size, Vec2 anchor) {
  GameObject* go = UIFactory::CreateElement(parent, name, pos, size);
  Place(go, pos, size, anchor);
  return go;
}

GameObject* FullScreen(Transform* parent, const std::string& name) {
  return UIFactory::CreateFullScreen(parent, name);
}

Image* Panel(Transform* parent, const std::string& name, Vec2 pos, Vec2 size, Color c, float radius,
             Vec2 anchor) {
  Image* img = UIFactory::CreateImage(parent, name, pos, size, c);
  Place(img->gameObject(), pos, size, anchor);
  // A radius of 0 keeps the factory's shape, which callers may then replace, as the loading screen
  // does with ellipses.
  if (radius > 0) {
    img->shape = ImageShape::RoundedRectangle;
    img->cornerRadius = radius;
  }
  return img;
}

Image* Dim(Transform* parent, const std::string& name) {
  GameObject* go = UIFactory::CreateFullScreen(parent, name);
  Image* img = go->AddComponent<Image>();
  img->color = Color{0.08f, 0.05f, 0.15f, 0.62f};
  img->raycastTarget = true;
  return img;
}

IconImage* Icon(Transform* parent, const std::string& name, Vec2 pos, Vec2 size, UiSprite sprite,
                Vec2 anchor) {
  GameObject* go = Element(parent, name, pos, size, anchor);
  IconImage* icon = go->AddComponent<IconImage>();
  icon->sprite = std::move(sprite);
  return icon;
}

Text* Label(Transform* parent, const std::string& name, const std::string& text, int fontSize,
            Color c, Vec2 pos, Vec2 size, float outline, Color outlineColor) {
  Text* t = UIFactory::CreateText(parent, name, text, fontSize, c, pos, size);
  t->bold = true;
  t->outlineWidth = outline;
  t->outlineColor = outlineColor;
  return t;
}

Button* RaisedButton(Transform* parent, const std::string& name, Vec2 pos, Vec2 size, Color face,
                     float radius, Vec2 anchor) {
  Button* b = UIFactory::CreateButton(parent, name, pos, size, shapes::Darker(face, 0.72f));
  Place(b->gameObject(), pos, size, anchor);
  Image* base = b->gameObject()->GetComponent<Image>();
  base->shape = ImageShape::RoundedRectangle;
  base->cornerRadius = radius;
  constexpr float kLift = 12;
  // The face is 12 shorter than the base and raised by 6, so their top edges meet and the base
  // shows below. At height 150 the face is 138 high and spans -63 to 75 around the centre.
  Image* top = UIFactory::CreateImage(b->transform(), "face", {0, kLift * 0.5f},
                                      {size.x, size.y - kLift}, face);
  top->shape = ImageShape::RoundedRectangle;
  top->cornerRadius = radius;
  // Touches go to the base, which carries the button; the face is only what the button tints, as
  // its target graphic.
  top->raycastTarget = false;
  // A soft highlight along the top of the face.
  Image* shine =
      UIFactory::CreateImage(top->transform(), "shine", {0, size.y * 0.22f},
                             {size.x - radius * 1.2f, size.y * 0.16f}, Color{1, 1, 1, 0.22f});
  shine->shape = ImageShape::RoundedRectangle;
  shine->cornerRadius = size.y * 0.08f;
  shine->raycastTarget = false;
  b->targetGraphic = top;
  b->gameObject()->AddComponent<SimpleTween::SpringButton>();
  return b;
}

// Relies on the face staying the first child, so put nothing in front of it.
Transform* Face(Button* b) {
  return b->transform()->GetChild(0);
}

Button* IconButton(Transform* parent, const std::string& name, Vec2 pos, float diameter, Color face,
                   UiSprite icon, Vec2 anchor) {
  // Half the diameter as radius makes the square a circle; at 150 the icon is 84 wide.
  Button* b = RaisedButton(parent, name, pos, {diameter, diameter}, face, diameter * 0.5f, anchor);
  Icon(Face(b), "icon", {0, 0}, {diameter * 0.56f, diameter * 0.56f}, std::move(icon));
  return b;
}

void Bind(Button* b, std::function<void()> handler, GameObject* hide) {
  // The listener may outlive the object to hide, so it keeps a Ref and asks it again at each
  // press. A null `hide` or an empty handler is skipped, but a SoundController must exist by then.
  Ref<GameObject> hideRef(hide);
  b->onClick.AddPersistentListener([handler = std::move(handler), hideRef] {
    SoundController::Instance()->OnClickButton();
    if (handler) handler();
    if (GameObject* h = hideRef.Get()) h->SetActive(false);
  });
}

}  // namespace inkway::game::kit
