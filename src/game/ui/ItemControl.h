#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace inkway {
class Button;
class Text;
}  // namespace inkway

namespace inkway::game {

class IconImage;

// One car of the shop: locked (its key absent), owned ("unselect") or in
// use ("selected").
class ItemControl : public Component {
 public:
  enum class StateItem { Lock = 0, Unlocked = 1 };
  enum class NameItem {
    car_001 = 0,
    car_002,
    car_003,
    car_004,
    car_005,
    car_006,
    car_007,
    car_008,
    car_009,
    car_010
  };
  static constexpr int kCount = 10;
  // The value's name, which is also the car's preference key.
  static std::string Name(NameItem n);

  const char* TypeName() const override { return "ItemControl"; }

 private:
  StateItem _stateItem = StateItem::Lock;

 public:
  NameItem nameItem = NameItem::car_001;
  Ref<IconImage> imgItem;

 private:
  Ref<Button> _btnState;

 public:
  Ref<GameObject> locked;

 private:
  int _indexCar = 0;

 public:
  Ref<Text> txtPrice;

  virtual StateItem stateItem() const { return _stateItem; }
  virtual Button* btnState() const;
  virtual int indexCar() const { return _indexCar; }
  virtual void SetIndexCar(int v) { _indexCar = v; }
  // The scene's starting state, before the saved one is applied.
  void SetSceneState(StateItem s) { _stateItem = s; }

  void OnCreated() override;

  void CheckState();
  void OnClickChooseItem(int index);
  void SetPrice();
  void StateUnSelect();
  void StateSelected();

 private:
  void StateLocked();
  std::string Key() const { return Name(nameItem); }
};

}  // namespace inkway::game
