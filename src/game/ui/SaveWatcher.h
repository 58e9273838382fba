#pragma once

#include "engine/scene/Component.h"

namespace inkway::game {

// Keeps the player's progress moving to disk when the disk refuses it (full,
// failing): tries again every few seconds of real time, and when saving
// starts failing says so once in the banner, so a win that is not on disk is
// never passed off as saved. A later failure after a good save is told again.
class SaveWatcher : public Component {
 public:
  const char* TypeName() const override { return "SaveWatcher"; }

  static constexpr float kRetrySeconds = 2.0f;
  static constexpr float kBannerSeconds = 3.0f;

  void Start() override;
  void Update() override;
  void OnDestroyed() override;

 private:
  bool tell_ = false;
  bool watching_ = false;
  float sinceRetry_ = 0;
};

}  // namespace inkway::game
