#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace inkway::game {

// Runs a number on screen from one value to another, one unit a frame,
// instead of jumping: the coin figures on the win panel and the shop.
class AnimCountTxt : public Component {
 public:
  const char* TypeName() const override { return "AnimCountTxt"; }

  Ref<Text> txt;
  int curValue = 0;
  int endValue = 0;

  // Shows valueBegin at once, then counts toward valueEnd, upward when
  // isPlus, else downward. A count pointing away from valueEnd shows the
  // start value and stops on the next frame. Replaces a running count.
  void StartAnim(int valueBegin, int valueEnd, bool isPlus);

  bool running() const { return _run; }

  void OnCreated() override;
  void Update() override;

 private:
  void Show(int value);
  bool _run = false;
  bool _isPlus = false;
};

}  // namespace inkway::game
