#pragma once
#include <string>

#include "engine/ui/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/LoadingProgress.h"

namespace inkway::game {

// The start-up bar: fills over a fixed number of frames, whatever is loading
// meanwhile, and fires onLoadingFinish once, in the frame it is full.
class GameLoadingBar : public LoadingProgress {
 public:
  const char* TypeName() const override { return "GameLoadingBar"; }

  static constexpr int timeLoading = 100;

  Ref<Image> progressImage;
  Ref<Text> progressText;  // may be left unset
  Event<> onLoadingFinish;

  int frameTime = 0;
  int currentFrameTime = 0;
  bool updating = false;

  // A fraction as a whole percentage, rounded half away from zero: 0.37 -> "37%".
  static std::string FormatPercent(float value);

  void OnCreated() override;
  void Update() override;

 protected:
  void UpdateProgress(float value) override;
};

}  // namespace inkway::game
