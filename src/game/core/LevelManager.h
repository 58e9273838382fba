#pragma once
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Template.h"
#include "game/common/ResetReason.h"
#include "game/common/Singleton.h"

namespace inkway {
class Text;
}

namespace inkway::game {

class Level;

// Keeps the level templates in play order, builds the current one under its
// own transform (the level container), starts, tests and resets it.
class LevelManager : public Singleton<LevelManager> {
 public:
  const char* TypeName() const override { return "LevelManager"; }

  std::vector<ObjectTemplate> lstLevel;

 private:
  Ref<Level> _curLevel;
  int _indexLevel = 0;
  // The saved "level" is read once, at the first showing of the main
  // screen; from then on the level in play may be one replayed from the map.
  bool _savedLevelRead = false;

 public:
  int countReset = 0;
  // The level-jump tool's input field.
  Ref<Text> txtLevelCheat;

  virtual Level* curLevel() const;
  virtual int indexLevel() const { return _indexLevel; }
  virtual void SetIndexLevel(int v) { _indexLevel = v; }
  virtual int countLevel() const { return static_cast<int>(lstLevel.size()); }

  void Start() override;

  void SpawnLevel();
  void StartLevel();
  bool CheckPassLevel();
  void ResetCurLevel(bool hasAds);
  // The reset the game makes by itself after a loss: says why on screen,
  // unless the level was won meanwhile, when the loss is dropped.
  void ResetLostLevel(ResetReason reason);
  int getIndexLevel();
  void CheatLevel();
  // Builds the level of `index` if the player has unlocked it (a tap on the
  // level map); the level in play is left as it stands.
  bool PlayLevel(int index);

 private:
  void BuildLevel();
};

}  // namespace inkway::game
