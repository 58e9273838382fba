#pragma once
#include <string>

#include "engine/core/Math.h"

namespace inkway {

class Scene;
class GameObject;
class Transform;
class Canvas;
class EventSystem;
class Image;
class Text;
class Button;

// Short ways to build UI in code, the way a scene builder lays out panels:
//
//   Canvas* canvas = UIFactory::CreateCanvas(scene);
//   UIFactory::CreateEventSystem(scene);
//   Image* panel = UIFactory::CreateImage(canvas->transform(), "settings",
//                                         {0, 0}, {800, 900}, Color::Hex(0xFFF4E0));
//   panel->shape = ImageShape::RoundedRectangle; panel->cornerRadius = 48;
//   Button* close = UIFactory::CreateButton(panel->transform(), "btnCloseSetting",
//                                           {330, 390}, {110, 110}, Color::Hex(0xE85D5D));
//   close->onClick.AddPersistentListener([&] { ... }, someComponent->GetHandle());
//   UIFactory::CreateText(close->transform(), "label", "X", 64);
//
// Positions are anchored positions: by default the anchors and pivot are the
// centre of the parent, so {0, 0} is the middle of the parent.
class UIFactory {
 public:
  static Canvas* CreateCanvas(Scene& scene, const std::string& name = "Canvas");
  static EventSystem* CreateEventSystem(Scene& scene, const std::string& name = "EventSystem");
  // A bare element with a RectTransform.
  static GameObject* CreateElement(Transform* parent, const std::string& name, Vec2 position,
                                   Vec2 size);
  // An element stretched over its whole parent.
  static GameObject* CreateFullScreen(Transform* parent, const std::string& name);
  static Image* CreateImage(Transform* parent, const std::string& name, Vec2 position, Vec2 size,
                            Color color = {1, 1, 1, 1});
  // A text filling its parent unless a size is given.
  static Text* CreateText(Transform* parent, const std::string& name, const std::string& text,
                          int fontSize, Color color = {1, 1, 1, 1}, Vec2 position = {},
                          Vec2 size = {});
  // An image with a button on the same object.
  static Button* CreateButton(Transform* parent, const std::string& name, Vec2 position, Vec2 size,
                              Color color = {1, 1, 1, 1});
};

}  // namespace inkway
