#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

namespace inkway {

using nlohmann::json;

namespace {

struct Reader {
  const std::string& file;
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw AssetError(file + ": " + (where.empty() ? "/" : where) + ": " + what);
  }
  float Number(const json& j, const std::string& where) const {
    if (!j.is_number()) Fail(where, "expected a number");
    const float v = j.get<float>();
    if (!std::isfinite(v)) Fail(where, "expected a finite number");
    return v;
  }
  std::vector<float> Numbers(const json& j, size_t n, const std::string& where) const {
    if (!j.is_array() || j.size() != n) Fail(where, "expected " + std::to_string(n) + " numbers");
    std::vector<float> out;
    for (size_t i = 0; i < n; ++i) out.push_back(Number(j[i], where + "/" + std::to_string(i)));
    return out;
  }
  Vec2 Point(const json& j, const std::string& where) const {
    const auto v = Numbers(j, 2, where);
    return {v[0], v[1]};
  }
  std::vector<Vec2> Outline(const json& j, const std::string& where) const {
    if (!j.is_array() || j.size() < 3) Fail(where, "expected a list of at least 3 [x, y] points");
    std::vector<Vec2> out;
    for (size_t i = 0; i < j.size(); ++i) out.push_back(Point(j[i], where + "/" + std::to_string(i)));
    return out;
  }
  Color ColorOf(const json& j, const std::string& where) const {
    if (!j.is_string()) Fail(where, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    const std::string s = j.get<std::string>();
    const bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                    std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (!ok) Fail(where, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
    const unsigned long v = std::stoul(s.substr(1), nullptr, 16);
    if (s.size() == 7) return Color::Hex(static_cast<unsigned>(v));
    return Color::Hex(static_cast<unsigned>(v >> 8), static_cast<float>(v & 0xff) / 255.0f);
  }
  const json& Field(const json& obj, const char* key, const std::string& where) const {
    if (!obj.contains(key)) Fail(where, std::string("missing \"") + key + "\"");
    return obj[key];
  }
  std::string Name(const json& obj, const std::string& where) const {
    const json& n = Field(obj, "name", where);
    if (!n.is_string() || n.get<std::string>().empty()) Fail(where + "/name", "expected a non-empty string");
    return n.get<std::string>();
  }
  std::vector<Sprite::Shape> Shapes(const json& obj, const std::string& where) const {
    const json& arr = Field(obj, "shapes", where);
    const std::string at = where + "/shapes";
    if (!arr.is_array()) Fail(at, "expected a list of shapes");
    std::vector<Sprite::Shape> out;
    for (size_t i = 0; i < arr.size(); ++i) {
      const json& s = arr[i];
      const std::string w = at + "/" + std::to_string(i);
      if (!s.is_object()) Fail(w, "expected an object");
      Sprite::Shape shape;
      shape.color = ColorOf(Field(s, "color", w), w + "/color");
      if (s.contains("points")) {
        shape.points = Outline(s["points"], w + "/points");
      } else if (s.contains("circle")) {
        const auto c = Numbers(s["circle"], 3, w + "/circle");
        if (c[2] <= 0) Fail(w + "/circle/2", "radius must be above zero");
        for (int k = 0; k < 32; ++k) {
          const float a = 2 * kPi * static_cast<float>(k) / 32;
          shape.points.push_back({c[0] + c[2] * std::cos(a), c[1] + c[2] * std::sin(a)});
        }
      } else if (s.contains("rect")) {
        const auto r = Numbers(s["rect"], 4, w + "/rect");
        if (r[2] <= 0 || r[3] <= 0) Fail(w + "/rect", "width and height must be above zero");
        shape.points = {{r[0], r[1]}, {r[0] + r[2], r[1]}, {r[0] + r[2], r[1] + r[3]}, {r[0], r[1] + r[3]}};
      } else {
        Fail(w, "expected \"points\", \"circle\" or \"rect\"");
      }
      out.push_back(std::move(shape));
    }
    return out;
  }
};

}  // namespace

SpriteLibrary& SpriteLibrary::Shared() {
  static SpriteLibrary lib;
  return lib;
}

void SpriteLibrary::LoadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw AssetError(file.string() + ": cannot be read");
  json doc;
  try {
    doc = json::parse(in);
  } catch (const json::parse_error& e) {
    throw AssetError(file.string() + ": not valid JSON (byte " + std::to_string(e.byte) + ")");
  }
  LoadJson(doc, file.string(), file.parent_path());
}

void SpriteLibrary::LoadDirectory(const std::filesystem::path& dir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) throw AssetError(dir.string() + ": no such folder");
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const auto& f : files) LoadFile(f);
}

void SpriteLibrary::LoadJson(const json& doc, const std::string& fileName,
                             const std::filesystem::path& baseDir) {
  const Reader r{fileName};
  if (!doc.is_object()) r.Fail("", "expected an object with \"sprites\" and/or \"meshes\"");
  // Parsed in full before anything is added, so a bad file changes nothing.
  std::vector<SpritePtr> sprites;
  std::vector<MeshPtr> meshes;
  if (doc.contains("sprites")) {
    const json& arr = doc["sprites"];
    if (!arr.is_array()) r.Fail("/sprites", "expected a list");
    for (size_t i = 0; i < arr.size(); ++i) {
      const std::string w = "/sprites/" + std::to_string(i);
      const json& s = arr[i];
      if (!s.is_object()) r.Fail(w, "expected an object");
      auto sp = std::make_shared<Sprite>();
      sp->name = r.Name(s, w);
      if (s.contains("image")) {
        if (!s["image"].is_string()) r.Fail(w + "/image", "expected a file name");
        sp->texturePath = (baseDir / s["image"].get<std::string>()).string();
        if (s.contains("size")) sp->size = r.Point(s["size"], w + "/size");
        if (sp->size.x <= 0 || sp->size.y <= 0) r.Fail(w + "/size", "must be above zero");
        if (s.contains("pivot")) sp->pivot = r.Point(s["pivot"], w + "/pivot");
      } else {
        sp->shapes = r.Shapes(s, w);
      }
      if (s.contains("outline")) sp->outlines.push_back(r.Outline(s["outline"], w + "/outline"));
      if (s.contains("outlines")) {
        const json& o = s["outlines"];
        if (!o.is_array()) r.Fail(w + "/outlines", "expected a list of outlines");
        for (size_t k = 0; k < o.size(); ++k)
          sp->outlines.push_back(r.Outline(o[k], w + "/outlines/" + std::to_string(k)));
      }
      sp->Finish();
      sprites.push_back(std::move(sp));
    }
  }
  if (doc.contains("meshes")) {
    const json& arr = doc["meshes"];
    if (!arr.is_array()) r.Fail("/meshes", "expected a list");
    for (size_t i = 0; i < arr.size(); ++i) {
      const std::string w = "/meshes/" + std::to_string(i);
      if (!arr[i].is_object()) r.Fail(w, "expected an object");
      auto m = std::make_shared<Mesh>();
      m->name = r.Name(arr[i], w);
      for (const auto& s : r.Shapes(arr[i], w)) m->AddPolygon(s.points, s.color);
      meshes.push_back(std::move(m));
    }
  }
  std::map<std::string, AnimationClipPtr, std::less<>> clips;
  if (doc.contains("clips")) {
    const json& arr = doc["clips"];
    if (!arr.is_array()) r.Fail("/clips", "expected a list");
    for (size_t i = 0; i < arr.size(); ++i) {
      const std::string w = "/clips/" + std::to_string(i);
      const json& c = arr[i];
      if (!c.is_object()) r.Fail(w, "expected an object");
      auto clip = std::make_shared<AnimationClip>();
      clip->name = r.Name(c, w);
      clip->length = r.Number(r.Field(c, "length", w), w + "/length");
      if (clip->length <= 0) r.Fail(w + "/length", "must be above zero");
      if (c.contains("loop")) {
        if (!c["loop"].is_boolean()) r.Fail(w + "/loop", "expected true or false");
        clip->loop = c["loop"].get<bool>();
      }
      const json& tracks = r.Field(c, "tracks", w);
      if (!tracks.is_array()) r.Fail(w + "/tracks", "expected a list");
      for (size_t k = 0; k < tracks.size(); ++k) {
        const std::string tw = w + "/tracks/" + std::to_string(k);
        const json& t = tracks[k];
        if (!t.is_object()) r.Fail(tw, "expected an object");
        AnimationClip::Track track;
        if (t.contains("path")) {
          if (!t["path"].is_string()) r.Fail(tw + "/path", "expected a child path");
          track.path = t["path"].get<std::string>();
        }
        const json& prop = r.Field(t, "property", tw);
        if (!prop.is_string() || !AnimationClip::ParseProperty(prop.get<std::string>(), track.property))
          r.Fail(tw + "/property", "expected x, y, rotation, scaleX, scaleY, alpha or active");
        const json& keys = r.Field(t, "keys", tw);
        if (!keys.is_array() || keys.empty()) r.Fail(tw + "/keys", "expected a list of [time, value]");
        for (size_t q = 0; q < keys.size(); ++q) {
          const Vec2 kv = r.Point(keys[q], tw + "/keys/" + std::to_string(q));
          if (!track.keys.empty() && kv.x < track.keys.back().time)
            r.Fail(tw + "/keys/" + std::to_string(q), "times must not go backwards");
          track.keys.push_back({kv.x, kv.y});
        }
        clip->tracks.push_back(std::move(track));
      }
      clips[clip->name] = clip;
    }
  }
  std::vector<AnimatorControllerPtr> animators;
  if (doc.contains("animators")) {
    const json& arr = doc["animators"];
    if (!arr.is_array()) r.Fail("/animators", "expected a list");
    for (size_t i = 0; i < arr.size(); ++i) {
      const std::string w = "/animators/" + std::to_string(i);
      const json& a = arr[i];
      if (!a.is_object()) r.Fail(w, "expected an object");
      auto ctl = std::make_shared<AnimatorController>();
      ctl->name = r.Name(a, w);
      auto str = [&](const json& obj, const char* key, const std::string& at, bool required) {
        if (!obj.contains(key)) {
          if (required) r.Fail(at, std::string("missing \"") + key + "\"");
          return std::string();
        }
        if (!obj[key].is_string()) r.Fail(at + "/" + key, "expected a string");
        return obj[key].get<std::string>();
      };
      const json& states = r.Field(a, "states", w);
      if (!states.is_array() || states.empty()) r.Fail(w + "/states", "expected a list of states");
      for (size_t k = 0; k < states.size(); ++k) {
        const std::string sw = w + "/states/" + std::to_string(k);
        if (!states[k].is_object()) r.Fail(sw, "expected an object");
        AnimatorController::State st;
        st.name = r.Name(states[k], sw);
        const std::string clipName = str(states[k], "clip", sw, true);
        auto it = clips.find(clipName);
        st.clip = it != clips.end() ? it->second : GetClip(clipName);
        if (!st.clip) r.Fail(sw + "/clip", "no clip named \"" + clipName + "\"");
        st.next = str(states[k], "next", sw, false);
        if (states[k].contains("speed")) st.speed = r.Number(states[k]["speed"], sw + "/speed");
        ctl->states.push_back(std::move(st));
      }
      ctl->defaultState = str(a, "default", w, false);
      if (!ctl->defaultState.empty() && !ctl->Find(ctl->defaultState))
        r.Fail(w + "/default", "no state named \"" + ctl->defaultState + "\"");
      for (const auto& st : ctl->states)
        if (!st.next.empty() && !ctl->Find(st.next)) r.Fail(w + "/states", "no state named \"" + st.next + "\"");
      if (a.contains("transitions")) {
        const json& trs = a["transitions"];
        if (!trs.is_array()) r.Fail(w + "/transitions", "expected a list");
        for (size_t k = 0; k < trs.size(); ++k) {
          const std::string tw = w + "/transitions/" + std::to_string(k);
          if (!trs[k].is_object()) r.Fail(tw, "expected an object");
          AnimatorController::Transition tr{str(trs[k], "from", tw, false), str(trs[k], "trigger", tw, true),
                                            str(trs[k], "to", tw, true)};
          if (!ctl->Find(tr.to)) r.Fail(tw + "/to", "no state named \"" + tr.to + "\"");
          if (!tr.from.empty() && !ctl->Find(tr.from)) r.Fail(tw + "/from", "no state named \"" + tr.from + "\"");
          ctl->transitions.push_back(std::move(tr));
        }
      }
      animators.push_back(std::move(ctl));
    }
  }
  for (auto& s : sprites) AddSprite(std::move(s));
  for (auto& m : meshes) AddMesh(std::move(m));
  for (auto& [n, c] : clips) clips_[n] = c;
  for (auto& a : animators) animators_[a->name] = a;
}

AnimationClipPtr SpriteLibrary::GetClip(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

AnimatorControllerPtr SpriteLibrary::GetAnimator(std::string_view name) const {
  auto it = animators_.find(name);
  return it == animators_.end() ? nullptr : it->second;
}

SpritePtr SpriteLibrary::GetSprite(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second;
}

MeshPtr SpriteLibrary::GetMesh(std::string_view name) const {
  auto it = meshes_.find(name);
  return it == meshes_.end() ? nullptr : it->second;
}

void SpriteLibrary::AddSprite(SpritePtr s) {
  if (s) sprites_[s->name] = std::move(s);
}

void SpriteLibrary::AddMesh(MeshPtr m) {
  if (m) meshes_[m->name] = std::move(m);
}

void SpriteLibrary::Clear() {
  sprites_.clear();
  meshes_.clear();
  clips_.clear();
  animators_.clear();
}

}  // namespace inkway
