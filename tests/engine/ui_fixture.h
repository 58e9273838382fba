#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"

namespace inkway::testing {

// A scene with a canvas on a 540 x 960 screen (half the reference, so
// canvas units are two screen pixels) and an event system; pointer helpers
// take canvas units.
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    Input::Reset();
    canvas = UIFactory::CreateCanvas(scene);
    canvas->SetScreenSize({540, 960});
    canvas->Refresh();
    events = UIFactory::CreateEventSystem(scene);
  }
  ~UiFixture() override { Input::Reset(); }

  void Frame() { engine.Frame(1.0f / 60); }
  Vec2 Px(Vec2 canvasPos) const { return canvas->CanvasToScreen(canvasPos); }
  void Move(Vec2 c) {
    Input::PointerMove(Px(c));
    Frame();
  }
  void Down(Vec2 c) {
    Input::PointerDown(Px(c));
    Frame();
  }
  void Up(Vec2 c) {
    Input::PointerUp(Px(c));
    Frame();
  }
  void Tap(Vec2 c) {
    Down(c);
    Up(c);
  }

  Engine engine;
  Scene& scene = engine.scene();
  Canvas* canvas = nullptr;
  EventSystem* events = nullptr;
};

}  // namespace inkway::testing
