#pragma once
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/Scene.h"

namespace inkway {

// Builds a component from its JSON description on an object being made from
// a template. Registered once per component type name.
using ComponentBuilder = std::function<void(GameObject&, const nlohmann::json&)>;

class ComponentFactory {
 public:
  static void Register(const std::string& type, ComponentBuilder b);
  static const ComponentBuilder* Find(const std::string& type);

 private:
  static std::map<std::string, ComponentBuilder>& Table();
};

// Thrown for a template that cannot be built; `where` is a JSON-pointer-like
// path such as "/children/2/components/0/type".
struct TemplateError : std::runtime_error {
  std::string where;
  TemplateError(std::string where_, const std::string& what)
      : std::runtime_error(what), where(std::move(where_)) {}
};

// An object tree to be instantiated under a parent: data (JSON) or code.
//
// JSON form: {"name": s, "tag": s, "layer": n, "active": b, "position": [x, y(, z)],
// "rotation": degrees about z, "scale": [x, y(, z)],
// "components": [{"type": s, ...}], "children": [ ... ]}; every field but
// "name" is optional.
class ObjectTemplate {
 public:
  using Builder = std::function<GameObject*(Scene&, Transform* parent)>;

  ObjectTemplate() = default;
  static ObjectTemplate FromJson(nlohmann::json data);
  static ObjectTemplate FromBuilder(Builder b);
  bool empty() const { return !builder_ && data_.is_null(); }

  // Builds the tree inside a batch, so the creation hooks of the active
  // objects run before this returns.
  GameObject* Instantiate(Scene& scene, Transform* parent) const;

 private:
  GameObject* BuildJson(Scene& scene, Transform* parent, const nlohmann::json& node,
                        const std::string& where, GameObject** rootOut) const;
  nlohmann::json data_;
  Builder builder_;
};

}  // namespace inkway
