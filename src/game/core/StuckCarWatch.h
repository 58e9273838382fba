#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace inkway::game {

class CarController;
class Level;

// Ends an attempt that can no longer be won but would not end by itself:
// after the release, when no player car still on its way has moved
// `stuckDistance` in `stuckSeconds`, or one has lain on its roof or side
// for `tippedSeconds`, that car is lost the way any lost car is (so the
// level resets with the same events, in the same order, and the banner
// says why). A car that is home, or one waiting while the level still runs
// a mechanism, is not stuck: for `mechanismSeconds` after a button is
// pressed, and while an enemy car or a fired cannon ball is still on the
// move with a button left that it may press.
class StuckCarWatch : public Component {
 public:
  const char* TypeName() const override { return "StuckCarWatch"; }

  float stuckDistance = 0.1f;
  float stuckSeconds = 3;
  float tippedSeconds = 1.5f;
  // A body turned further than this from upright lies on its side or roof.
  float tippedDegrees = 80;
  // Slower than this (metres and degrees a second) a tipped car lies still.
  float lyingSpeed = 0.3f;
  float lyingSpin = 30;
  // How long after a button sets something off the cars may stand still.
  float mechanismSeconds = 3;

  void FixedUpdate() override;

 private:
  struct Watched {
    Ref<CarController> car;
    Vec2 anchor{};
    float still = 0;
    float tipped = 0;
  };
  void Restart();
  bool Watching() const;
  bool PresserOnItsWay(const Level& level) const;
  std::vector<Watched> cars_;
  int buttonsPressed_ = 0;
  float sinceMechanism_ = 1e9f;
  bool armed_ = false;
};

}  // namespace inkway::game
