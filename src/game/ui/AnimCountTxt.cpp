/*
 * Moves a displayed number one unit per Update toward the target set by StartAnim, which also
 * picks the direction.
 */
#include "game/ui/AnimCountTxt.h"

#include <string>

#include "engine/scene/GameObject.h"

namespace inkway::game {

void AnimCountTxt::OnCreated() {
  txt = gameObject()->GetComponent<Text>();
}

void AnimCountTxt::Show(int value) {
  if (Text* t = txt.Get()) t->SetText(std::to_string(value));
}

void AnimCountTxt::StartAnim(int valueBegin, int valueEnd, bool isPlus) {
  curValue = valueBegin;
  endValue = valueEnd;
  Show(valueBegin);
  _isPlus = isPlus;
  _run = true;
}

void AnimCountTxt::Update() {
  if (!_run) return;
  if (_isPlus) {
    // Counting from 3 to 5 shows 4, then 5; the third update finds nothing left and clears _run.
    if (curValue < endValue)
      Show(++curValue);
    else
      _run = false;
  } else {
    if (curValue > endValue)
      Show(--curValue);
    else
      _run = false;
  }
}

}  // namespace inkway::game
