#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace inkway {
class Image;
}

namespace inkway::game {

// The transition: a colour wipe that covers the screen and clears again,
// played from the start every time its object is activated.
class TransferEffect : public Component {
 public:
  const char* TypeName() const override { return "TransferEffect"; }
  float duration = 0.45f;
  Ref<Image> veil;
  void OnActivated() override;
  void Update() override;
  float elapsed() const { return elapsed_; }

 private:
  void Apply();
  float elapsed_ = 0;
};

// The hand hint: sweeps back and forth along a short stroke, pressing down
// at each end, for as long as it is shown.
class HandHintMotion : public Component {
 public:
  const char* TypeName() const override { return "HandHintMotion"; }
  Vec2 from{-220, -120};
  Vec2 to{220, 60};
  float period = 1.6f;
  void OnActivated() override;
  void Update() override;

 private:
  void Apply();
  float elapsed_ = 0;
};

// The win effect: a slowly turning sunburst that swells in, twinkling
// sparkles around it and falling confetti.
class WinEffect : public Component {
 public:
  const char* TypeName() const override { return "WinEffect"; }
  Ref<Transform> rays;
  std::vector<Ref<Transform>> sparkles;
  // Paper bits that drift down over the effect's height and start again at the top.
  std::vector<Ref<Transform>> confetti;
  float confettiHeight = 2200;
  void OnActivated() override;
  void Update() override;

 private:
  void Apply();
  float elapsed_ = 0;
};

class AnimCountTxt;

// Keeps the coin box honest: when it appears while no count is running, it
// shows the saved balance instead of whatever it last counted to.
class CoinBoxText : public Component {
 public:
  const char* TypeName() const override { return "CoinBoxText"; }
  Ref<AnimCountTxt> counter;
  void OnActivated() override;
};

}  // namespace inkway::game
