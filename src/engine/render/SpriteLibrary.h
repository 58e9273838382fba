#pragma once
#include <filesystem>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

namespace inkway {

class ArtReader;

// A bad art file: the message names the file and the place in it.
class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Sprites and meshes by name, read from JSON files such as
// assets/sprites/*.json:
//
//   { "sprites": [ { "name": "car_red",
//                    "shapes": [ { "color": "#d83a3a", "points": [[-1, 0], [1, 0], [0, 1]] },
//                                { "color": "#222222ff", "circle": [0.5, 0, 0.2] },
//                                { "color": "#ffffff80", "rect": [-0.4, 0.1, 0.3, 0.2] } ],
//                    "outline": [[-1, 0], [1, 0], [0, 1]] },          // optional
//                  { "name": "logo", "image": "logo.png", "size": [2, 1], "pivot": [0.5, 0] } ],
//     "meshes":  [ { "name": "car_body", "shapes": [ ...as above... ] } ],
//     "clips":   [ { "name": "walk", "length": 0.8, "loop": true,
//                    "tracks": [ { "path": "legL", "property": "rotation",
//                                  "keys": [[0, 20], [0.4, -20], [0.8, 20]] } ] } ],
//     "animators": [ { "name": "pedestrian", "default": "walk",
//                      "states": [ { "name": "walk", "clip": "walk" },
//                                  { "name": "hit", "clip": "fall", "next": "" } ],
//                      "transitions": [ { "from": "walk", "trigger": "animation_2", "to": "hit" } ]
//                      } ] }
//
// Track properties: x, y, rotation (degrees), scaleX, scaleY, alpha, active.
// An animator's clips come from the same file or one loaded before it.
//
// Colours are "#rrggbb" or "#rrggbbaa"; "outlines" (a list of outlines) may
// stand for "outline"; image paths are relative to the file. A later
// definition of a name replaces the earlier one.
class SpriteLibrary {
 public:
  // The library the game's scene reads its art from.
  static SpriteLibrary& Shared();

  // Throws AssetError naming the file and place of the first fault; a file
  // that fails adds nothing.
  void LoadFile(const std::filesystem::path& file);
  // Every *.json directly in `dir`, in name order. A missing folder is an error.
  void LoadDirectory(const std::filesystem::path& dir);
  void LoadJson(const nlohmann::json& doc, const std::string& fileName,
                const std::filesystem::path& baseDir = {});

  SpritePtr GetSprite(std::string_view name) const;
  MeshPtr GetMesh(std::string_view name) const;
  AnimationClipPtr GetClip(std::string_view name) const;
  AnimatorControllerPtr GetAnimator(std::string_view name) const;
  void AddSprite(SpritePtr s);
  void AddMesh(MeshPtr m);
  size_t spriteCount() const { return sprites_.size(); }
  size_t meshCount() const { return meshes_.size(); }
  void Clear();

 private:
  // The "clips" and "animators" of a file, resolved against it and the library.
  void ReadAnimations(const nlohmann::json& doc, const ArtReader& r,
                      std::map<std::string, AnimationClipPtr, std::less<>>& clips,
                      std::vector<AnimatorControllerPtr>& animators) const;
  std::map<std::string, SpritePtr, std::less<>> sprites_;
  std::map<std::string, MeshPtr, std::less<>> meshes_;
  std::map<std::string, AnimationClipPtr, std::less<>> clips_;
  std::map<std::string, AnimatorControllerPtr, std::less<>> animators_;
};

}  // namespace inkway
