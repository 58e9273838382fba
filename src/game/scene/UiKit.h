#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "game/ui/ShapeSprite.h"

namespace inkway {
class GameObject;
class Transform;
class Image;
class Text;
class Button;
}  // namespace inkway

namespace inkway::game {

class IconImage;

// The building blocks of the game's panels, in its one look: rounded
// shapes, chunky two-tone buttons that spring when pressed, bold labels.
// Positions are anchored positions; `anchor` is both the anchor and the
// pivot (0.5, 0.5 is the parent's centre, 0.5, 1 its top edge).
namespace kit {

inline constexpr Vec2 kCentre{0.5f, 0.5f};
inline constexpr Vec2 kTop{0.5f, 1};
inline constexpr Vec2 kBottom{0.5f, 0};
inline constexpr Vec2 kTopLeft{0, 1};
inline constexpr Vec2 kTopRight{1, 1};

GameObject* Element(Transform* parent, const std::string& name, Vec2 pos, Vec2 size,
                    Vec2 anchor = kCentre);
GameObject* FullScreen(Transform* parent, const std::string& name);
Image* Panel(Transform* parent, const std::string& name, Vec2 pos, Vec2 size, Color c, float radius,
             Vec2 anchor = kCentre);
// A full-screen dimmer that also takes every touch under it.
Image* Dim(Transform* parent, const std::string& name);
IconImage* Icon(Transform* parent, const std::string& name, Vec2 pos, Vec2 size, UiSprite sprite,
                Vec2 anchor = kCentre);
Text* Label(Transform* parent, const std::string& name, const std::string& text, int fontSize,
            Color c, Vec2 pos, Vec2 size, float outline = 0, Color outlineColor = {0, 0, 0, 1});
// A raised button: a darker base with the face on top. Labels and icons go
// under face().
Button* RaisedButton(Transform* parent, const std::string& name, Vec2 pos, Vec2 size, Color face,
                     float radius, Vec2 anchor = kCentre);
// The face of a raised button (its first child).
Transform* Face(Button* b);
// A round button with an icon.
Button* IconButton(Transform* parent, const std::string& name, Vec2 pos, float diameter, Color face,
                   UiSprite icon, Vec2 anchor = kCentre);
// Binds a press: the button sound, then the handler, then `hide` is hidden.
void Bind(Button* b, std::function<void()> handler, GameObject* hide = nullptr);

}  // namespace kit
}  // namespace inkway::game
