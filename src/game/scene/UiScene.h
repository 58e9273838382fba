#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/scene/ShopConfig.h"
#include "game/ui/ShapeSprite.h"

namespace inkway {
class Scene;
class GameObject;
class Canvas;
class EventSystem;
class Button;
class Text;
class IHaptics;
class ILinkOpener;
class INetwork;
class AudioLibrary;
}  // namespace inkway

namespace inkway::game {

class UIController;
class ShopController;
class SoundController;
class PopupConfirm;
class GameLoadingBar;
class GameController;
class LevelManager;
struct GameConfig;

// What the screens need beyond the game's configuration: services,
// settings, the shop's prices and the sounds.
struct UiOptions {
  IHaptics* haptics = nullptr;
  ILinkOpener* linkOpener = nullptr;
  INetwork* network = nullptr;
  std::string storeLink;
  // The assets folder: the flying coin's skeleton (ui/coin_fly.json), and
  // the shop's prices (config/shop.json) when `shop` is left empty.
  std::filesystem::path assets;
  ShopConfig shop;
  // The player's colour, in which the shop shows its cars.
  Color carTint = Color::Hex(0xE63946);
  // Clips by name; the themes and effects the sound controller plays.
  const AudioLibrary* sounds = nullptr;
  // Shows the level-jump panel.
  bool debug = false;
  // The level map holds a button for each level.
  int levelCount = 0;
  // Shown on the hint button while no advert can unlock the hint.
  int hintPrice = 0;
};

// The objects of the screens that the rest of the scene wires to.
struct UiRefs {
  Canvas* canvas = nullptr;
  EventSystem* eventSystem = nullptr;
  UIController* ui = nullptr;
  ShopController* shop = nullptr;
  SoundController* sound = nullptr;
  PopupConfirm* popBuy = nullptr;
  GameLoadingBar* loadingBar = nullptr;
  GameObject* loadingScreen = nullptr;
  // GameController's advert buttons.
  Button* btnWatchAds = nullptr;
  Button* btnX2Reward = nullptr;
  // LevelManager's level-jump field (also built without --debug, but hidden).
  Text* txtLevelCheat = nullptr;
  std::vector<UiSprite> carIcons;
};

// Builds the canvas, the event system, the sound controller and every panel
// under the canvas, named after the fields that hold them, with every
// button bound as a persistent listener: the button sound first, then the
// handler, then any hiding. Call inside the scene's batch, before
// the game's managers wake. The managers the buttons call (GameController,
// LevelManager) are reached when a button is pressed, so they may be built
// before or after.
// Throws ConfigError when the shop's price file is needed and unusable.
void BuildUi(Scene& scene, const GameConfig& config, const UiOptions& options, UiRefs& out);

// Gives the game's managers their fields that live on the screens: the two
// advert buttons and the level-jump field.
void WireUi(const UiRefs& ui, GameController& game, LevelManager& levels);

}  // namespace inkway::game
