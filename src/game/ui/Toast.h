#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace inkway {
class Text;
class Graphic;
}  // namespace inkway

namespace inkway::game {

// A short banner that explains something the game did (why a level reset,
// why a stroke did not start) and goes away by itself. It sits on its own
// object, hidden while idle; a new message replaces the one on screen.
class Toast : public Component {
 public:
  const char* TypeName() const override { return "Toast"; }

  Ref<Text> label;
  // Faded in and out with the label.
  Ref<Graphic> background;
  float fadeSeconds = 0.2f;

  // Shows `message` for `seconds` of real time (adverts and pauses do not
  // hold it on screen).
  void Show(const std::string& message, float seconds = 1.2f);
  void Hide();
  bool showing() const { return left_ > 0; }
  const std::string& message() const { return message_; }

  void Update() override;

 private:
  void SetAlpha(float a);
  std::string message_;
  float left_ = 0;
  float total_ = 0;
  float labelAlpha_ = 1, backgroundAlpha_ = 1;
};

}  // namespace inkway::game
