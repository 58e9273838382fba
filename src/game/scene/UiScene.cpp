/*
 * Assembles the whole interface: car icons and sound first, then the canvas and UIController, then
 * the panels, and last the keyboard shortcuts. Each step leaves pointers in `out` that later steps
 * read, so the order matters. WireUi runs afterwards and copies a few of them to the game's
 * managers.
 */
#include "game/scene/UiScene.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/audio/SoundController.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/scene/CarArt.h"
#include "game/scene/GameConfig.h"
#include "game/scene/UiSceneParts.h"
#include "game/scene/UiSounds.h"
#include "game/ui/KeyShortcuts.h"
#include "game/ui/SaveWatcher.h"
#include "game/ui/UIController.h"

namespace inkway::game {

void BuildUi(Scene& scene, const GameConfig& config, const UiOptions& options, UiRefs& out) {
  // Stays open until the function returns, so components get their fields while the batch still
  // runs.
  Scene::BatchScope batch(scene);
  // Cleared so that a reused UiRefs does not collect the icons twice. They are needed before the
  // panels, since the loading screen shows the first one.
  out.carIcons.clear();
  for (const CarSkinConfig& skin : config.skins)
    out.carIcons.push_back(CarArt::Icon(skin, config.car, options.carTint));

  out.sound = BuildSoundController(scene, options.sounds);

  UiOptions o = options;
  // Prices given by the caller win over the file; with no assets folder the list simply stays
  // empty.
  if (o.shop.lstPrice.empty() && !o.assets.empty())
    o.shop = ShopConfig::Load(o.assets / "config" / "shop.json");

  out.canvas = UIFactory::CreateCanvas(scene);
  out.eventSystem = UIFactory::CreateEventSystem(scene);
  GameObject* controller = scene.CreateObject("UIController");
  out.ui = controller->AddComponent<UIController>();
  out.ui->haptics = options.haptics;
  out.ui->linkOpener = options.linkOpener;
  out.ui->network = options.network;
  out.ui->storeLink = options.storeLink;
  out.ui->messages = config.messages;
  controller->AddComponent<SaveWatcher>();

  // Sibling order is drawing order: later groups cover earlier ones.
  Transform* root = out.canvas->transform();
  // The panel builders store their objects in out.ui, so it must be set by now.
  ui_parts::BuildMain(root, o, out);
  ui_parts::BuildWin(root, o, out);
  ui_parts::BuildMap(root, o, out);
  ui_parts::BuildShop(root, o, out);
  ui_parts::BuildCoinBox(root, o, out);
  ui_parts::BuildSettings(root, o, out);
  ui_parts::BuildPopups(root, o, out);
  ui_parts::BuildOverlays(root, o, out);
  ui_parts::BuildLoading(root, o, out);

  // Comes after the panels because the lookups go by object name; renaming a button or panel there
  // means renaming it here.
  auto* keys = controller->AddComponent<KeyShortcuts>();
  auto button = [&scene](const char* name) -> Button* {
    GameObject* go = scene.Find(name);
    return go ? go->GetComponent<Button>() : nullptr;
  };
  // Bottom first, as they are drawn.
  const std::pair<const char*, const char*> popups[] = {
      {"levelMap", "btnCloseMap"}, {"shop", "btnCloseShop"},
      {"popBuy", "btnCancel"},     {"settingPanelOb", "btnCloseSetting"},
      {"ratePop", "btnNoRate"},    {"comingSoon", "btnCloseComingSoon"},
      {"noInternetPopup", nullptr}};
  // The no-internet popup is listed without a close button.
  for (const auto& [panel, close] : popups)
    keys->popups.push_back({scene.Find(panel), close ? button(close) : nullptr});
  keys->btnReset = button("btnReset");
  keys->blockers = {out.ui->blockInput, out.loadingScreen};
}

// Call after BuildUi; before it, these pointers are still null.
void WireUi(const UiRefs& ui, GameController& game, LevelManager& levels) {
  game.btnWatchAds = ui.btnWatchAds;
  game.btnX2Reward = ui.btnX2Reward;
  levels.txtLevelCheat = ui.txtLevelCheat;
}

}  // namespace inkway::game
