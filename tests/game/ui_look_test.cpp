/*
 * Checks by pixels that the shop cars and the icons can be told apart once drawn. Each sprite is
 * drawn alone on white into an offscreen backend and reduced to a grid of colour samples. A test
 * first asks for enough painted samples, so that blank pictures fail, and then compares each pair
 * in its set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/UIFactory.h"
#include "game/scene/CarArt.h"
#include "game/scene/GameConfig.h"
#include "game/scene/GameScene.h"
#include "game/scene/UiIcons.h"
#include "game/ui/IconImage.h"

namespace inkway::game {
namespace {

// Draws one sprite over most of a 540 x 960 surface and samples it on a grid.
class IconLook : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(540, 960);
    BackendOptions o;
    o.width = 540;
    o.height = 960;
    backend = CreateRenderBackend(BackendKind::Offscreen, o);
    // A fatal failure in SetUp keeps the test body from running, so Draw can rely on having a
    // backend.
    ASSERT_TRUE(backend);
    canvas = UIFactory::CreateCanvas(scene);
    GameObject* go = UIFactory::CreateElement(canvas->transform(), "icon", {0, 0}, {1040, 650});
    icon = go->AddComponent<IconImage>();
  }
  std::vector<Color> Draw(const UiSprite& s) {
    icon->sprite = s;
    // Clearing to white removes the sprite drawn before, so one canvas and one icon serve for a
    // whole set.
    backend->BeginFrame({1, 1, 1, 1});
    CanvasRenderer::Draw(scene, *backend);
    backend->EndFrame();
    std::vector<Color> out;
    // 30 rows of 50 columns, 10 pixels apart, give 1,500 samples in a fixed order, so equal
    // indices in two results mean the same spot.
    for (int y = 330; y < 630; y += 10)
      for (int x = 20; x < 520; x += 10) out.push_back(backend->ReadPixel(x, y));
    return out;
  }
  // Both lists must have the same length. A sample counts when its red, green and blue changes add
  // up to more than 0.15, so a change of 0.2 in red alone counts and 0.04 in each channel does
  // not.
  static int Differences(const std::vector<Color>& a, const std::vector<Color>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i)
      n +=
          std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b) > 0.15f;
    return n;
  }
  static int Painted(const std::vector<Color>& a) {
    int n = 0;
    // White adds up to 3, so this ignores faint tints: 0.97 in each channel gives 2.91 and is not
    // counted.
    for (const Color& c : a) n += c.r + c.g + c.b < 2.9f;
    return n;
  }
  Scene scene;
  Canvas* canvas = nullptr;
  IconImage* icon = nullptr;
  std::unique_ptr<IRenderBackend> backend;
};

TEST_F(IconLook, TheTenShopCarsAreVisiblyDifferent) {
  const GameConfig config = GameScene::LoadConfig(INKWAY_SOURCE_DIR "/assets");
  ASSERT_EQ(config.skins.size(), 10u);
  std::vector<std::vector<Color>> drawn;
  for (const CarSkinConfig& skin : config.skins) {
    // The same red is passed for each skin, so the differences have to come from the skin itself.
    drawn.push_back(Draw(CarArt::Icon(skin, config.car, Color::Hex(0xE63946))));
    EXPECT_GT(Painted(drawn.back()), 200) << skin.name;
  }
  // Every pair differs on a good share of the 1,500 samples.
  for (size_t i = 0; i < drawn.size(); ++i)
    for (size_t j = i + 1; j < drawn.size(); ++j)
      EXPECT_GT(Differences(drawn[i], drawn[j]), 25)
          << config.skins[i].name << " / " << config.skins[j].name;
}

TEST_F(IconLook, EveryIconDrawsSomethingOfItsOwn) {
  using namespace icons;
  const Color c = Color::Hex(0x3D2C4E), k = Color::Hex(0xFF5A5F);
  // Speaker and Vibration appear twice, on and off, so the two states of a switch must also look
  // different. The 18 pictures make 153 pairs.
  const std::vector<UiSprite> all = {
      Coin(),           Gear(c, k),        Reset(c),           Skip(c),
      Cart(c),          Star(c),           StarOutline(c, k),  Lock(c, k),
      Speaker(c, true), Speaker(c, false), Vibration(c, true), Vibration(c, false),
      Video(c, k),      Info(c),           Close(c),           WifiOff(c, k),
      Hand(),           Check(c)};
  std::vector<std::vector<Color>> drawn;
  for (const UiSprite& s : all) {
    drawn.push_back(Draw(s));
    EXPECT_GT(Painted(drawn.back()), 40) << s->name;
  }
  for (size_t i = 0; i < drawn.size(); ++i)
    for (size_t j = i + 1; j < drawn.size(); ++j)
      EXPECT_GT(Differences(drawn[i], drawn[j]), 10) << all[i]->name << " / " << all[j]->name;
}

}  // namespace
}  // namespace inkway::game
