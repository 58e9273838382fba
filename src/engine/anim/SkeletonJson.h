#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/anim/SkeletonData.h"

namespace inkway {

// Reads skeleton data from JSON (the files under assets/anim/). Every fault
// throws AnimationDataError naming the file and the place in it.
//
// {"name": s,
//  "bones": [{"name": s, "parent": s, "x", "y", "rotation" (degrees), "scaleX", "scaleY"}],
//  "slots": [{"name": s, "bone": s, "color": c, "attachment": s}],
//  "skins": {skin: {slot: {attachment: {"polygon": [[x, y], ...], "color": c}}}},
//  "events": {name: {"int": n, "float": f, "string": s}},
//  "animations": {name: {"duration": f,
//     "bones": {bone: {"translate" | "scale": [{"time", "x", "y", "curve"}],
//                      "rotate": [{"time", "angle", "curve"}]}},
//     "slots": {slot: {"color": [{"time", "color", "curve"}],
//                      "attachment": [{"time", "name": s | null}]}},
//     "events": [{"time", "name", "int", "float", "string"}]}}}
// Colours are "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1; "curve":
// "stepped" holds a key until the next, otherwise keys are linear. A
// missing "duration" is the time of the last key.
class SkeletonJson {
 public:
  static std::shared_ptr<const SkeletonData> Read(const nlohmann::json& root,
                                                  const std::string& file);
  static std::shared_ptr<const SkeletonData> ReadFile(const std::filesystem::path& path);
};

}  // namespace inkway
