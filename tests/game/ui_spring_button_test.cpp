/*
 * Sends pointer events and frames to a springy button and reads back its scale. A press, or
 * sliding back on while pressed, makes down_tweener grow the button to 1.1; a release or sliding
 * off makes up_tweener shrink it to 1, and starting one drops the other. isInteracting lasts from
 * press to release, even off the button. Active uses a separate spring that wobbles the scale
 * without any press.
 */
#include <gtest/gtest.h>

#include "engine/ui_fixture.h"
#include "game/ui/SpringButton.h"

using namespace inkway;
using inkway::game::SimpleTween::SpringButton;
using inkway::testing::UiFixture;

namespace {

class SpringButtonTest : public UiFixture {
 protected:
  SpringButtonTest() {
    button = UIFactory::CreateButton(canvas->transform(), "btnShop", {0, 0}, {300, 300});
    spring = button->gameObject()->AddComponent<SpringButton>();
    Frame();
  }
  float ScaleX() const { return button->transform()->localScale().x; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  const Vec2 centre{540, 960};
  // This is 540 from the centre in y, well past the button's half height of 150.
  const Vec2 outside{540, 1500};
  Button* button;
  SpringButton* spring;
};

TEST_F(SpringButtonTest, PressGrowsSlidingOffShrinksAndBackGrowsAgain) {
  // After the fixture's first frame the z scale is 0; only deactivating the button sets it to 1.
  EXPECT_EQ(button->transform()->localScale(), (Vec3{1, 1, 0}));
  Down(centre);
  EXPECT_TRUE(spring->isInteracting);
  EXPECT_GT(ScaleX(), 1.0f);
  Frames(12);
  EXPECT_NEAR(ScaleX(), 1.1f, 1e-6f);

  Move(outside);
  EXPECT_TRUE(spring->isInteracting);
  ASSERT_TRUE(spring->up_tweener);
  EXPECT_FALSE(spring->down_tweener);
  Frames(30);
  EXPECT_NEAR(ScaleX(), 1.0f, 1e-6f);

  Move(centre);
  ASSERT_TRUE(spring->down_tweener);
  EXPECT_FALSE(spring->up_tweener);
  Frames(13);
  EXPECT_NEAR(ScaleX(), 1.1f, 1e-6f);

  // Off again, then released outside: the running shrink carries on.
  Move(outside);
  // The address is kept because an unchanged pointer after the release shows that the shrink was
  // not started over.
  const auto* shrink = spring->up_tweener.get();
  Frames(5);
  Up(outside);
  EXPECT_EQ(spring->up_tweener.get(), shrink);
  EXPECT_FALSE(spring->isInteracting);
  Frames(30);
  EXPECT_NEAR(ScaleX(), 1.0f, 1e-6f);
}

TEST_F(SpringButtonTest, ReleaseOnTheButtonShrinksBackWithAnOvershoot) {
  Down(centre);
  Frames(12);
  Up(centre);
  // Starts above the button's full size, so the first frame replaces it. The shrink has to dip
  // below 1 before it settles.
  float low = 2;
  for (int i = 0; i < 30; ++i) {
    Frame();
    low = std::min(low, ScaleX());
  }
  EXPECT_LT(low, 1.0f);
  EXPECT_NEAR(ScaleX(), 1.0f, 1e-6f);
  // Hovering without a press does nothing.
  Move(outside);
  Move(centre);
  EXPECT_FALSE(spring->down_tweener);
}

TEST_F(SpringButtonTest, DisabledButtonChangesNothing) {
  button->SetInteractable(false);
  Down(centre);
  EXPECT_FALSE(spring->isInteracting);
  EXPECT_FALSE(spring->down_tweener);
  // Even when told directly, as another event source might.
  spring->OnPointerDown({});
  spring->OnPointerUp({});
  EXPECT_FALSE(spring->isInteracting);
  EXPECT_FALSE(spring->down_tweener);
  EXPECT_FALSE(spring->up_tweener);
  EXPECT_EQ(ScaleX(), 1.0f);
}

TEST_F(SpringButtonTest, DeactivatingMidPressRestoresUnitScale) {
  // Unequal axes show that the growth is relative to originScale, since y has to pass 3.
  // Deactivating goes to plain unit scale, not back to these values.
  spring->originScale = {2, 3};
  Down(centre);
  Frames(3);
  EXPECT_GT(button->transform()->localScale().y, 3.0f);
  button->gameObject()->SetActive(false);
  EXPECT_EQ(button->transform()->localScale(), (Vec3{1, 1, 1}));
  EXPECT_FALSE(spring->down_tweener);
  EXPECT_FALSE(spring->up_tweener);
}

TEST_F(SpringButtonTest, ActiveWobblesBeforeAnyPress) {
  spring->Active();
  EXPECT_FLOAT_EQ(spring->spring.x, 1.1f);
  // Active sets only the spring's value; the button's scale follows on the next frame, when the
  // spring has already begun to pull back.
  Frame();
  EXPECT_GT(ScaleX(), 1.0f);
  EXPECT_LT(ScaleX(), 1.1f);
  Frames(180);
  EXPECT_NEAR(ScaleX(), 1.0f, 1e-3f);
}

}  // namespace
