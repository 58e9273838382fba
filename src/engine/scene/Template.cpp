/*
 * Turns a template, either JSON data or a builder function, into live objects in a scene.
 * Instantiate opens a batch and hands JSON to BuildJson, which creates an object, sets its fields,
 * runs the registered builder for each listed component and then recurses into the children.
 * Errors carry the path of the offending node. Component types must be registered before a
 * template that names them is instantiated.
 */
#include "engine/scene/Template.h"

namespace inkway {

using nlohmann::json;

std::map<std::string, ComponentBuilder>& ComponentFactory::Table() {
  // Built on first use, so registration from another file's static initialiser does not depend on
  // initialisation order.
  static std::map<std::string, ComponentBuilder> table;
  return table;
}

void ComponentFactory::Register(const std::string& type, ComponentBuilder b) {
  // Registering a type again replaces its builder.
  Table()[type] = std::move(b);
}

// The pointer stays valid as more types are registered, because map entries do not move.
const ComponentBuilder* ComponentFactory::Find(const std::string& type) {
  auto& t = Table();
  auto it = t.find(type);
  return it == t.end() ? nullptr : &it->second;
}

ObjectTemplate ObjectTemplate::FromJson(json data) {
  ObjectTemplate t;
  t.data_ = std::move(data);
  return t;
}

ObjectTemplate ObjectTemplate::FromBuilder(Builder b) {
  ObjectTemplate t;
  t.builder_ = std::move(b);
  return t;
}

namespace {
// With two numbers z comes from def: a position [3, 4] gets z 0, while a scale [2, 2] gets z 1 and
// so keeps its depth.
Vec3 ReadVec(const json& v, const std::string& where, Vec3 def) {
  if (!v.is_array() || v.size() < 2 || v.size() > 3)
    throw TemplateError(where, "expected [x, y] or [x, y, z]");
  for (auto& e : v)
    if (!e.is_number()) throw TemplateError(where, "expected numbers");
  return {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : def.z};
}
}  // namespace

GameObject* ObjectTemplate::BuildJson(Scene& scene, Transform* parent, const json& node,
                                      const std::string& where, GameObject** rootOut) const {
  if (!node.is_object()) throw TemplateError(where, "expected an object");
  auto it = node.find("name");
  if (it == node.end() || !it->is_string()) throw TemplateError(where + "/name", "missing name");
  GameObject* go = scene.CreateObject(it->get<std::string>(), parent);
  // Handed out as soon as the object exists, so Instantiate can remove it if a later field throws.
  if (rootOut) *rootOut = go;
  if (auto a = node.find("active"); a != node.end()) {
    if (!a->is_boolean()) throw TemplateError(where + "/active", "expected true or false");
    go->SetActive(a->get<bool>());
  }
  if (auto t = node.find("tag"); t != node.end()) {
    if (!t->is_string()) throw TemplateError(where + "/tag", "expected a string");
    go->SetTag(t->get<std::string>());
  }
  if (auto l = node.find("layer"); l != node.end()) {
    if (!l->is_number_integer() || l->get<int>() < 0 || l->get<int>() > 31)
      throw TemplateError(where + "/layer", "expected a layer 0..31");
    go->SetLayer(l->get<int>());
  }
  Transform* tr = go->transform();
  if (auto p = node.find("position"); p != node.end())
    tr->SetLocalPosition(ReadVec(*p, where + "/position", {}));
  if (auto r = node.find("rotation"); r != node.end()) {
    if (!r->is_number()) throw TemplateError(where + "/rotation", "expected degrees");
    tr->SetLocalRotation(Quat::AngleZ(r->get<float>()));
  }
  if (auto s = node.find("scale"); s != node.end())
    tr->SetLocalScale(ReadVec(*s, where + "/scale", {1, 1, 1}));
  if (auto cs = node.find("components"); cs != node.end()) {
    if (!cs->is_array()) throw TemplateError(where + "/components", "expected a list");
    for (size_t i = 0; i < cs->size(); ++i) {
      const json& c = (*cs)[i];
      const std::string cw = where + "/components/" + std::to_string(i);
      // On a value that is not an object, find returns end(), so the check below can follow it.
      auto ty = c.find("type");
      if (!c.is_object() || ty == c.end() || !ty->is_string())
        throw TemplateError(cw + "/type", "missing component type");
      const ComponentBuilder* b = ComponentFactory::Find(ty->get<std::string>());
      if (!b)
        throw TemplateError(cw + "/type",
                            "unknown component type \"" + ty->get<std::string>() + "\"");
      try {
        (*b)(*go, c);
      } catch (const TemplateError&) {
        // Already carries its own path, so it passes unchanged; other exceptions get the
        // component's path.
        throw;
      } catch (const std::exception& e) {
        throw TemplateError(cw, e.what());
      }
    }
  }
  if (auto ch = node.find("children"); ch != node.end()) {
    if (!ch->is_array()) throw TemplateError(where + "/children", "expected a list");
    for (size_t i = 0; i < ch->size(); ++i)
      BuildJson(scene, tr, (*ch)[i], where + "/children/" + std::to_string(i), nullptr);
  }
  return go;
}

GameObject* ObjectTemplate::Instantiate(Scene& scene, Transform* parent) const {
  // Declared first, so it ends last: hooks wait until the tree is complete, or until an enclosing
  // batch ends.
  Scene::BatchScope batch(scene);
  if (builder_) return builder_(scene, parent);
  if (data_.is_null()) return nullptr;
  // A template that fails part way leaves nothing behind.
  GameObject* root = nullptr;
  try {
    return BuildJson(scene, parent, data_, "", &root);
  } catch (...) {
    // Runs while the batch is still open, so the components queued for waking are unlinked before
    // their creation hooks could run.
    if (root) scene.DestroyImmediate(root);
    throw;
  }
}

}  // namespace inkway
