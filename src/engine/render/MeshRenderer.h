#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace inkway {

// Draws the mesh of the MeshFilter on the same object.
class MeshRenderer : public Renderer {
 public:
  const char* TypeName() const override { return "MeshRenderer"; }
  Color color{1, 1, 1, 1};  // multiplies the vertex colours
  void Draw(RenderContext& ctx) override;
  std::optional<uint64_t> BakeKey() const override;

 private:
  std::vector<Vertex> scratch_, rim_;
};

}  // namespace inkway
