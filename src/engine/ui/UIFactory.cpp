/*
 * Builds UI objects by adding a RectTransform first, placing it, and then adding the graphic or
 * control. Images go through CreateElement, and a button is an image with one more component. The
 * parent's scene creates the object, so element parents must not be null.
 */
#include "engine/ui/UIFactory.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace inkway {

Canvas* UIFactory::CreateCanvas(Scene& scene, const std::string& name) {
  GameObject* go = scene.CreateObject(name);
  go->AddComponent<RectTransform>();
  Canvas* c = go->AddComponent<Canvas>();
  // The layout runs once both components are on the object.
  c->ForceRelayout();
  return c;
}

EventSystem* UIFactory::CreateEventSystem(Scene& scene, const std::string& name) {
  return scene.CreateObject(name)->AddComponent<EventSystem>();
}

GameObject* UIFactory::CreateElement(Transform* parent, const std::string& name, Vec2 position,
                                     Vec2 size) {
  GameObject* go = parent->scene()->CreateObject(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  // A new RectTransform has both anchors at the parent's centre, so its span is zero and sizeDelta
  // is the whole size.
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return go;
}

GameObject* UIFactory::CreateFullScreen(Transform* parent, const std::string& name) {
  GameObject* go = parent->scene()->CreateObject(name, parent);
  go->AddComponent<RectTransform>()->Stretch();
  return go;
}

Image* UIFactory::CreateImage(Transform* parent, const std::string& name, Vec2 position, Vec2 size,
                              Color color) {
  Image* img = CreateElement(parent, name, position, size)->AddComponent<Image>();
  img->color = color;
  return img;
}

Text* UIFactory::CreateText(Transform* parent, const std::string& name, const std::string& text,
                            int fontSize, Color color, Vec2 position, Vec2 size) {
  GameObject* go;
  // One side at or below zero is enough to fill the parent: {300, 0} ignores the 300. The position
  // then shifts the stretched rectangle without resizing it, so {0, 20} raises it 20 units.
  if (size.x <= 0 || size.y <= 0) {
    go = CreateFullScreen(parent, name);
    RectTransform::Of(go)->SetAnchoredPosition(position);
  } else {
    go = CreateElement(parent, name, position, size);
  }
  Text* t = go->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  return t;
}

Button* UIFactory::CreateButton(Transform* parent, const std::string& name, Vec2 position,
                                Vec2 size, Color color) {
  Image* img = CreateImage(parent, name, position, size, color);
  // The caller gets the button; the image is reached through the same object.
  return img->gameObject()->AddComponent<Button>();
}

}  // namespace inkway
