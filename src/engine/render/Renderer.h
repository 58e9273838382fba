#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/RenderContext.h"
#include "engine/scene/Component.h"

namespace inkway {

// Base of everything the world camera draws. Drawn in ascending
// sortingOrder; within one order, farther objects (larger z) first, then in
// the order the renderers were made.
class Renderer : public Component {
 public:
  Renderer();
  ~Renderer() override;
  const char* TypeName() const override { return "Renderer"; }

  int sortingOrder = 0;
  // Level geometry that stays put (ground, walls, zones): it goes into the
  // frame's layer at once, where other keyed renderers wait to be seen
  // unchanged for a few frames first.
  bool isStatic = false;

  virtual void Draw(RenderContext& ctx) = 0;
  // Everything Draw's picture depends on besides the camera, hashed; null
  // for renderers that cannot say (they are never drawn into a layer).
  virtual std::optional<uint64_t> BakeKey() const { return std::nullopt; }
  // Subclasses that override these call the base.
  void OnActivated() override;
  void OnDeactivated() override;

  uint64_t serial() const { return serial_; }
  // Active and enabled renderers of every scene (order unspecified).
  static const std::vector<Renderer*>& active();

 private:
  uint64_t serial_;
};

}  // namespace inkway
