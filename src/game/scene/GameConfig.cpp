/*
 * Reads the game's tuning from JSON files into one GameConfig. Load starts from the defaults in
 * the structs, then applies game.json, skins.json, the optional messages.json and, if a folder is
 * given, the animation files. Reader sits on top of JsonFields and turns paths such as
 * "/car/speed" into range-checked numbers, points, polygons and colours. Errors go through Fail,
 * which must not return, since the code after it uses the value without checking again. The config
 * is a local until the end, so a failed load hands back nothing half filled.
 */
#include "game/scene/GameConfig.h"

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonJson.h"
#include "platform/settings/ConfigError.h"
#include "platform/settings/JsonFields.h"
#include "platform/settings/JsonFile.h"

namespace inkway::game {

namespace {

using nlohmann::json;

// Car parts and skin outlines are drawn in a car's own few metres; the caps
// keep a typo from becoming a car the size of the world or an outline that
// costs a frame to fill.
constexpr double kMaxCarCoordinate = 10;
// Applies to skin outlines and detail polygons alike, since Points reads both.
constexpr std::size_t kMaxOutlinePoints = 64;
constexpr std::size_t kMaxSkinDetails = 32;

// Holds references only. `root` must be the document `f` was made from, because Node looks up in
// one what it has checked in the other, and both must outlive the reader.
struct Reader {
  const JsonFields& f;
  const json& root;

  float Num(const std::string& p, float fallback, float min, float max) const {
    return static_cast<float>(f.Number(p, fallback, min, max));
  }
  // A missing path gives a shared null value instead of the exception that at() would throw.
  const json& Node(const std::string& p) const {
    return f.Has(p) ? root.at(json::json_pointer(p)) : Null();
  }
  // A static object, because Node returns a reference and a temporary would be gone by the time
  // the caller used it.
  static const json& Null() {
    static const json n;
    return n;
  }
  // Only a missing point takes the fallback; one that is present but malformed is an error. The
  // coordinates are read by path, as "/car/frontWheel/0" and "/car/frontWheel/1", so an error can
  // name the exact one.
  Vec2 Point(const std::string& p, Vec2 fallback) const {
    if (!f.Has(p)) return fallback;
    const json& v = Node(p);
    if (!v.is_array() || v.size() != 2) f.Fail(p, "expected a point [x, y]");
    return {Num(p + "/0", 0, -kMaxCarCoordinate, kMaxCarCoordinate),
            Num(p + "/1", 0, -kMaxCarCoordinate, kMaxCarCoordinate)};
  }
  // Has no fallback: a polygon that is asked for must be there, and fewer than three points would
  // enclose no area.
  std::vector<Vec2> Points(const std::string& p) const {
    if (!f.Has(p)) f.Fail(p, "missing");
    const json& v = Node(p);
    if (!v.is_array() || v.size() < 3 || v.size() > kMaxOutlinePoints)
      f.Fail(p, "expected a polygon of 3 to " + std::to_string(kMaxOutlinePoints) + " points");
    std::vector<Vec2> out;
    for (size_t i = 0; i < v.size(); ++i) out.push_back(Point(p + "/" + std::to_string(i), {}));
    return out;
  }
  // Accepts exactly six hex digits after the '#', in either case, so short forms and an alpha part
  // are refused.
  Color Colour(const std::string& p, Color fallback) const {
    if (!f.Has(p)) return fallback;
    std::string s = f.String(p);
    if (s.size() != 7 || s[0] != '#') f.Fail(p, "expected a colour \"#RRGGBB\"");
    unsigned v = 0;
    for (size_t i = 1; i < 7; ++i) {
      char c = s[i];
      int d = (c >= '0' && c <= '9')   ? c - '0'
              : (c >= 'a' && c <= 'f') ? c - 'a' + 10
              : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                       : -1;
      if (d < 0) f.Fail(p, "expected a colour \"#RRGGBB\"");
      // Each digit moves the earlier ones up one hex place: after "#A1" the value is 10 * 16 + 1 =
      // 161, or 0xA1.
      v = v * 16 + static_cast<unsigned>(d);
    }
    return Color::Hex(v);
  }
};

}  // namespace

GameConfig GameConfig::Load(const std::filesystem::path& folder,
                            const std::filesystem::path& animFolder) {
  GameConfig c;
  {
    // Each document gets its own block, so the reader and fields that refer to it end together
    // with it.
    const auto file = folder / "game.json";
    json root = JsonFile::Read(file);
    JsonFields f(root, file);
    Reader r{f, root};
    // The current value doubles as the fallback, so a key left out of the file keeps the default
    // from the struct, here 20. The upper bound also keeps the cast to int lossless. The settings
    // below follow the same pattern.
    c.coinReward = static_cast<int>(f.Integer("/coinReward", c.coinReward, 0, 1000000));
    c.coinWatchAds = static_cast<int>(f.Integer("/coinWatchAds", c.coinWatchAds, 0, 1000000));
    c.hintPrice = static_cast<int>(f.Integer("/hintPrice", c.hintPrice, 0, 1000000));
    c.speedCar = r.Num("/car/speed", c.speedCar, 0, 10000);
    c.torqueCar = r.Num("/car/torque", c.torqueCar, 0, 100000);
    // The lower bound keeps out a zero step, with which physics time could not advance.
    c.fixedDeltaTime = r.Num("/physics/fixedDeltaTime", c.fixedDeltaTime, 0.001f, 0.1f);
    c.car.bodyDensity = r.Num("/car/bodyDensity", c.car.bodyDensity, 0.01f, 1000);
    c.car.bodyFriction = r.Num("/car/bodyFriction", c.car.bodyFriction, 0, 10);
    c.car.angularDrag = r.Num("/car/angularDrag", c.car.angularDrag, 0, 100);
    c.car.wheelRadius = r.Num("/car/wheelRadius", c.car.wheelRadius, 0.02f, 2);
    c.car.wheelDensity = r.Num("/car/wheelDensity", c.car.wheelDensity, 0.01f, 1000);
    c.car.wheelFriction = r.Num("/car/wheelFriction", c.car.wheelFriction, 0, 10);
    c.car.frontWheel = r.Point("/car/frontWheel", c.car.frontWheel);
    c.car.backWheel = r.Point("/car/backWheel", c.car.backWheel);
    c.car.suspensionFrequency = r.Num("/car/suspensionFrequency", c.car.suspensionFrequency, 0, 60);
    c.car.suspensionDamping = r.Num("/car/suspensionDamping", c.car.suspensionDamping, 0, 10);
    c.car.rideHeight = r.Num("/car/rideHeight", c.car.rideHeight, 0, 5);
    // Assigned only when present, so that an absent key stays distinct from a centre of mass at
    // (0, 0).
    if (f.Has("/car/centerOfMass")) c.car.centerOfMass = r.Point("/car/centerOfMass", {});
    c.car.torqueRampSeconds = r.Num("/car/torqueRampSeconds", c.car.torqueRampSeconds, 0, 10);
    c.line.width = r.Num("/line/width", c.line.width, 0.01f, 1);
    c.line.pointsMinDistance = r.Num("/line/pointsMinDistance", c.line.pointsMinDistance, 0.01f, 2);
    c.line.colorStart = r.Colour("/line/colorStart", c.line.colorStart);
    c.line.colorEnd = r.Colour("/line/colorEnd", c.line.colorEnd);
    c.line.density = r.Num("/line/density", c.line.density, 0.01f, 1000);
    c.line.friction = r.Num("/line/friction", c.line.friction, 0, 10);
    c.line.gravityScale = r.Num("/line/gravityScale", c.line.gravityScale, 0, 10);
    c.line.angularDrag = r.Num("/line/angularDrag", c.line.angularDrag, 0, 100);
    c.tip.radius = r.Num("/tip/radius", c.tip.radius, 0.01f, 1);
    c.tip.density = r.Num("/tip/density", c.tip.density, 0.01f, 1000);
    c.camera.fieldOfView = r.Num("/camera/fieldOfView", c.camera.fieldOfView, 10, 150);
    // Always negative, which keeps the camera off the z = 0 plane where the cars are placed.
    c.camera.z = r.Num("/camera/z", c.camera.z, -1000, -0.5f);
    c.camera.y = r.Num("/camera/y", c.camera.y, -100, 100);
  }
  {
    const auto file = folder / "skins.json";
    json root = JsonFile::Read(file);
    JsonFields f(root, file);
    Reader r{f, root};
    // The order matters: contains() is asked only of an object, and [] is used only once the key
    // is known to exist.
    if (!root.is_object() || !root.contains("skins") || !root["skins"].is_array())
      f.Fail("/skins", "expected a list of skins");
    const json& skins = root["skins"];
    if (skins.size() != kSkinCount)
      f.Fail("/skins",
             "expected exactly " + std::to_string(kSkinCount) + " skins, one per shop car");
    // The file's order is kept and has meaning: the first skin dresses a newly built car, and
    // GameScene fills its skin lists by the same index.
    for (size_t i = 0; i < skins.size(); ++i) {
      const std::string p = "/skins/" + std::to_string(i);
      CarSkinConfig s;
      s.name = f.String(p + "/name");
      s.bodyColor = r.Colour(p + "/color", Color{0.8f, 0.2f, 0.2f, 1});
      s.outline = r.Points(p + "/outline");
      s.meshOffset = r.Point(p + "/meshOffset", {});
      if (f.Has(p + "/details")) {
        // Used only for its type and length. The contents are read by path below, so an error
        // names the detail it came from.
        const json& details = r.Node(p + "/details");
        if (!details.is_array() || details.size() > kMaxSkinDetails)
          f.Fail(p + "/details",
                 "expected a list of at most " + std::to_string(kMaxSkinDetails) + " details");
        for (size_t k = 0; k < details.size(); ++k) {
          const std::string dp = p + "/details/" + std::to_string(k);
          s.details.push_back({r.Points(dp + "/polygon"), r.Colour(dp + "/color", Color{})});
        }
      }
      c.skins.push_back(std::move(s));
    }
  }
  // This file may be absent, which leaves `messages` empty, so a lookup must cope with a missing
  // group or key. If it exists, it has to be well formed.
  if (const auto file = folder / "messages.json"; std::filesystem::exists(file)) {
    json root = JsonFile::Read(file);
    JsonFields f(root, file);
    if (!root.is_object()) f.Fail("", "expected an object of message groups");
    for (auto& [group, texts] : root.items()) {
      if (!texts.is_object()) f.Fail("/" + group, "expected an object of texts");
      // Read again by path so that a text of the wrong type is reported with its place. Group and
      // key names become parts of a JSON pointer and so must not contain '/' or '~'.
      for (auto& [key, text] : texts.items())
        c.messages[group][key] = f.String("/" + group + "/" + key);
    }
  }
  // Without a folder the three skeletons and the animator stay null.
  if (!animFolder.empty()) {
    c.springSkeleton = SkeletonJson::ReadFile(animFolder / "spring_lift.json");
    c.buttonSkeleton = SkeletonJson::ReadFile(animFolder / "button.json");
    c.pedestrianSkeleton = SkeletonJson::ReadFile(animFolder / "pedestrian.json");
    c.pedestrianAnimator = AnimatorController::ReadFile(animFolder / "pedestrian.animator.json");
  }
  // levelsFolder is still empty here; GameScene::LoadConfig fills it in.
  return c;
}

}  // namespace inkway::game
