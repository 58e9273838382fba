/*
 * Reads art from JSON into maps of shared sprites, meshes, clips and animators. LoadDirectory
 * calls LoadFile for each file, which parses the text and hands it to LoadJson; that builds
 * everything in local containers and stores it only when the whole document has passed. Lookups
 * return shared pointers, so art already handed out outlives a replacement or Clear, and its
 * holders keep the old object.
 */
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/render/ArtReader.h"

namespace inkway {

using nlohmann::json;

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
  } catch (const json::out_of_range& e) {
    throw AssetError(file.string() + ": not valid JSON (" + e.what() + ")");
  }
  LoadJson(doc, file.string(), file.parent_path());
}

void SpriteLibrary::LoadDirectory(const std::filesystem::path& dir) {
  std::error_code ec;
  // The error_code overload returns false instead of throwing, so a failing check also ends in an
  // AssetError.
  if (!std::filesystem::is_directory(dir, ec)) throw AssetError(dir.string() + ": no such folder");
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  // Directory iteration has no set order. Sorting makes it predictable which definition of a name
  // wins, and lets an animator use clips from an earlier file. If one file fails, those loaded
  // before it stay.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) LoadFile(f);
}

void SpriteLibrary::LoadJson(const json& doc, const std::string& fileName,
                             const std::filesystem::path& baseDir) {
  const ArtReader r(fileName);
  if (!doc.is_object()) r.Fail("", "expected an object with \"sprites\" and/or \"meshes\"");
  // Parsed in full before anything is added, so a bad file changes nothing.
  std::vector<SpritePtr> sprites;
  std::vector<MeshPtr> meshes;
  if (doc.contains("sprites")) {
    const json& arr = doc["sprites"];
    if (!arr.is_array()) r.Fail("/sprites", "expected a list");
    for (size_t i = 0; i < arr.size(); ++i) {
      // The place inside the document, such as /sprites/3, that error messages quote.
      const std::string w = "/sprites/" + std::to_string(i);
      const json& s = arr[i];
      if (!s.is_object()) r.Fail(w, "expected an object");
      auto sp = std::make_shared<Sprite>();
      sp->name = r.Name(s, w);
      if (s.contains("image")) {
        if (!s["image"].is_string()) r.Fail(w + "/image", "expected a file name");
        // Joined to the folder of the JSON file; an absolute image path replaces that folder.
        sp->texturePath = (baseDir / s["image"].get<std::string>()).string();
        if (s.contains("size")) sp->size = r.Point(s["size"], w + "/size");
        // Checked even when no size was given, in which case the default of 1 by 1 passes.
        if (sp->size.x <= 0 || sp->size.y <= 0) r.Fail(w + "/size", "must be above zero");
        if (s.contains("pivot")) sp->pivot = r.Point(s["pivot"], w + "/pivot");
      } else {
        sp->shapes = r.Shapes(s, w);
      }
      // Both keys may appear together, and their outlines are then all kept.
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
  std::vector<AnimatorControllerPtr> animators;
  // This can fail too, so it comes before the first change to the library.
  ReadAnimations(doc, r, clips, animators);
  for (auto& s : sprites) AddSprite(std::move(s));
  for (auto& m : meshes) AddMesh(std::move(m));
  for (auto& [n, c] : clips) clips_[n] = c;
  for (auto& a : animators) animators_[a->name] = a;
}

// Null for an unknown name, as in the other lookups. The maps compare with std::less<>, so a
// string_view is looked up without building a string.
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

// Replaces a sprite of the same name; a null pointer is ignored.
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
