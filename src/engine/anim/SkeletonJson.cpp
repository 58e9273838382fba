/*
 * Turns a parsed JSON tree into skeleton data, replacing names with list indices as it goes. The
 * sections are read in dependency order: bones, then the slots that name them, then skins, events
 * and finally animations, which refer to bones, slots and events. Each reader appends to the same
 * SkeletonData and searches what is already there, so moving a reader earlier would make valid
 * names fail. Paths are built up alongside the descent so that a failure can name the exact value.
 * A fault throws before the data is returned, so callers never receive a partly filled skeleton.
 */
#include "engine/anim/SkeletonJson.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationError.h"
#include "engine/anim/JsonReader.h"

namespace inkway {

namespace {

using json = nlohmann::json;

// Passes a found index through and turns the -1 of a failed lookup into an error at the given
// path, so no negative index from these lookups is stored in the data.
int NeedIndex(const JsonReader& r, const std::string& where, int index, const char* what,
              const std::string& name) {
  if (index < 0) r.Fail(where, std::string("no ") + what + " named \"" + name + "\"");
  return index;
}

void ReadBones(const JsonReader& r, const json& root, SkeletonData& data) {
  const json& bones = r.Array(root, "bones", "");
  for (size_t i = 0; i < bones.size(); ++i) {
    const std::string at = "/bones/" + std::to_string(i);
    const json& b = r.Object(bones[i], at);
    BoneData bone;
    bone.name = r.String(b, "name", at);
    // Checked before the bone is appended, so it is compared only with earlier ones. Lookups
    // return the first match, which would leave a second bone of the same name out of reach.
    if (data.FindBone(bone.name) >= 0) r.Fail(at + "/name", "duplicate bone \"" + bone.name + "\"");
    if (b.contains("parent")) {
      // The bone itself is not in the list yet, so naming itself or a later bone fails here. This
      // rules out cycles, and UpdateWorldTransform depends on it, since it reads the parent's
      // finished matrix. For bones "hip" then "leg", the leg gets parent 0; in the opposite order,
      // loading stops.
      const std::string parent = r.String(b, "parent", at);
      // Parents first: posing then takes one pass in list order.
      bone.parent = NeedIndex(r, at + "/parent", data.FindBone(parent), "earlier bone", parent);
    }
    bone.x = r.Number(b, "x", at, 0);
    bone.y = r.Number(b, "y", at, 0);
    bone.rotation = r.Number(b, "rotation", at, 0);
    bone.scaleX = r.Number(b, "scaleX", at, 1);
    bone.scaleY = r.Number(b, "scaleY", at, 1);
    data.bones.push_back(std::move(bone));
  }
  // A missing "parent" is allowed for more than one bone, so a skeleton may have several roots,
  // but it cannot have none.
  if (data.bones.empty()) r.Fail("/bones", "a skeleton needs at least one bone");
}

void ReadSlots(const JsonReader& r, const json& root, SkeletonData& data) {
  if (!root.contains("slots")) return;
  const json& slots = r.Array(root, "slots", "");
  for (size_t i = 0; i < slots.size(); ++i) {
    const std::string at = "/slots/" + std::to_string(i);
    const json& s = r.Object(slots[i], at);
    SlotData slot;
    slot.name = r.String(s, "name", at);
    if (data.FindSlot(slot.name) >= 0) r.Fail(at + "/name", "duplicate slot \"" + slot.name + "\"");
    const std::string bone = r.String(s, "bone", at);
    slot.bone = NeedIndex(r, at + "/bone", data.FindBone(bone), "bone", bone);
    slot.color = s.contains("color") ? r.ColorAt(s["color"], at + "/color") : Color{};
    // An explicit null counts the same as a missing key: the name stays empty and the slot shows
    // nothing in the setup pose.
    if (s.contains("attachment") && !s["attachment"].is_null())
      slot.attachment = r.String(s, "attachment", at);
    data.slots.push_back(std::move(slot));
  }
}

void ReadSkins(const JsonReader& r, const json& root, SkeletonData& data) {
  if (root.contains("skins")) {
    const json& skins = r.Object(root["skins"], "/skins");
    for (auto [skinName, skinJson] : skins.items()) {
      const std::string at = "/skins/" + skinName;
      Skin skin;
      skin.name = skinName;
      for (auto [slotName, slotJson] : r.Object(skinJson, at).items()) {
        const std::string slotAt = at + "/" + slotName;
        // Skins are keyed by slot index rather than slot name, matching what Skin::Find receives
        // from AttachmentOf. Slots must therefore be loaded before skins.
        const int slot = NeedIndex(r, slotAt, data.FindSlot(slotName), "slot", slotName);
        for (auto [attName, attJson] : r.Object(slotJson, slotAt).items()) {
          const std::string attAt = slotAt + "/" + attName;
          PolygonAttachment a;
          a.name = attName;
          const json& att = r.Object(attJson, attAt);
          const json& poly = r.Array(att, "polygon", attAt);
          // Fewer than three points enclose no area to fill.
          if (poly.size() < 3) r.Fail(attAt + "/polygon", "a polygon needs at least three points");
          for (size_t k = 0; k < poly.size(); ++k)
            a.vertices.push_back(r.PointAt(poly[k], attAt + "/polygon/" + std::to_string(k)));
          a.color = att.contains("color") ? r.ColorAt(att["color"], attAt + "/color") : Color{};
          skin.attachments.emplace(std::make_pair(slot, attName), std::move(a));
        }
      }
      data.skins.push_back(std::move(skin));
    }
  }
  // Guarantees that DefaultSkin is non-null for loaded data, even when the file has no skins.
  // Skeleton relies on it both for its initial skin and as the fallback in AttachmentOf.
  if (!data.DefaultSkin()) data.skins.push_back(Skin{"default", {}});
}

void ReadEvents(const JsonReader& r, const json& root, SkeletonData& data) {
  if (!root.contains("events")) return;
  // The JSON library iterates object members sorted by key, so event indices follow the names and
  // not their order in the file. Timelines look the index up by name, so the order does not matter
  // to them.
  for (auto [name, ev] : r.Object(root["events"], "/events").items()) {
    const std::string at = "/events/" + name;
    const json& e = r.Object(ev, at);
    EventData d;
    d.name = name;
    // The conversion drops the fraction, so 2.9 becomes 2.
    d.intValue = static_cast<int>(r.Number(e, "int", at, 0));
    d.floatValue = r.Number(e, "float", at, 0);
    d.stringValue = e.contains("string") ? r.String(e, "string", at) : "";
    data.events.push_back(std::move(d));
  }
}

// A missing "curve" means linear. Other words are rejected, so a misspelt curve stops the load and
// does not silently interpolate.
bool Stepped(const JsonReader& r, const json& key, const std::string& at) {
  if (!key.contains("curve")) return false;
  const std::string curve = r.String(key, "curve", at);
  if (curve != "stepped" && curve != "linear")
    r.Fail(at + "/curve", "curve must be \"linear\" or \"stepped\"");
  return curve == "stepped";
}

// Reads the key list at `at`, checking that times ascend, and tracks the last time.
template <class F>
void ReadKeys(const JsonReader& r, const json& keys, const std::string& at, float& lastTime,
              F each) {
  // Starts below the lowest allowed time, so the first key passes the order check even at 0.
  float prev = -1;
  for (size_t i = 0; i < keys.size(); ++i) {
    const std::string keyAt = at + "/" + std::to_string(i);
    const json& k = r.Object(keys[i], keyAt);
    const float time = r.Number(k, "time", keyAt, 0);
    if (time < 0) r.Fail(keyAt + "/time", "time must not be negative");
    // Equal times pass: 0, 0.5, 0.5 is accepted, while 0, 0.5, 0.2 fails. A key without "time"
    // counts as 0, so it also fails once an earlier key lies above 0.
    if (time < prev) r.Fail(keyAt + "/time", "key times must ascend");
    prev = time;
    // The caller hands the same variable to every key list of an animation, so it ends up as the
    // latest time across all of them.
    lastTime = std::max(lastTime, time);
    each(k, keyAt, time);
  }
}

Animation ReadAnimation(const JsonReader& r, const std::string& name, const json& a,
                        const SkeletonData& data) {
  const std::string at = "/animations/" + name;
  // Must come before the lookups below, which expect an object.
  r.Object(a, at);
  Animation anim;
  anim.name = name;
  float lastTime = 0;
  if (a.contains("bones")) {
    for (auto [boneName, props] : r.Object(a["bones"], at + "/bones").items()) {
      const std::string boneAt = at + "/bones/" + boneName;
      const int bone = NeedIndex(r, boneAt, data.FindBone(boneName), "bone", boneName);
      for (auto [prop, keys] : r.Object(props, boneAt).items()) {
        const std::string propAt = boneAt + "/" + prop;
        BoneTimeline tl;
        tl.bone = bone;
        if (prop == "translate")
          tl.property = BoneTimeline::Property::Translate;
        else if (prop == "rotate")
          tl.property = BoneTimeline::Property::Rotate;
        else if (prop == "scale")
          tl.property = BoneTimeline::Property::Scale;
        else
          r.Fail(propAt, "bone timelines are translate, rotate or scale");
        // A component left out of a key takes the neutral value of its property. A scale key with
        // only "x": 2 becomes (2, 1), where a default of 0 would flatten the bone; a translate key
        // with only "x": 2 becomes (2, 0).
        const float def = tl.property == BoneTimeline::Property::Scale ? 1.0f : 0.0f;
        ReadKeys(r, r.ArrayAt(keys, propAt), propAt, lastTime,
                 [&](const json& k, const std::string& keyAt, float time) {
                   BoneTimeline::Key key;
                   key.time = time;
                   // A rotation has one number, so the angle goes into the first component and the
                   // second stays 0.
                   if (tl.property == BoneTimeline::Property::Rotate)
                     key.value = {r.Number(k, "angle", keyAt, 0), 0};
                   else
                     key.value = {r.Number(k, "x", keyAt, def), r.Number(k, "y", keyAt, def)};
                   key.stepped = Stepped(r, k, keyAt);
                   tl.keys.push_back(key);
                 });
        // Moved only after ReadKeys has returned, because the callback fills this timeline by
        // reference. An empty key list still adds a timeline, with no keys.
        anim.bones.push_back(std::move(tl));
      }
    }
  }
  if (a.contains("slots")) {
    for (auto [slotName, props] : r.Object(a["slots"], at + "/slots").items()) {
      const std::string slotAt = at + "/slots/" + slotName;
      const int slot = NeedIndex(r, slotAt, data.FindSlot(slotName), "slot", slotName);
      for (auto [prop, keys] : r.Object(props, slotAt).items()) {
        const std::string propAt = slotAt + "/" + prop;
        if (prop == "color") {
          SlotColorTimeline tl;
          tl.slot = slot;
          ReadKeys(r, r.ArrayAt(keys, propAt), propAt, lastTime,
                   [&](const json& k, const std::string& keyAt, float time) {
                     // Unlike the bone values, a colour has no default here, so a key without one
                     // is an error.
                     if (!k.contains("color")) r.Fail(keyAt, "a colour key needs \"color\"");
                     tl.keys.push_back(
                         {time, r.ColorAt(k["color"], keyAt + "/color"), Stepped(r, k, keyAt)});
                   });
          anim.colors.push_back(std::move(tl));
        } else if (prop == "attachment") {
          SlotAttachmentTimeline tl;
          tl.slot = slot;
          ReadKeys(r, r.ArrayAt(keys, propAt), propAt, lastTime,
                   [&](const json& k, const std::string& keyAt, float time) {
                     // A missing or null name becomes an empty string, which AttachmentOf treats
                     // as showing nothing. Other names are not looked up in the skins while
                     // loading, since the skin in use is chosen later for each skeleton; one found
                     // in no skin makes AttachmentOf return null.
                     const bool hidden = !k.contains("name") || k["name"].is_null();
                     tl.keys.push_back({time, hidden ? std::string() : r.String(k, "name", keyAt)});
                   });
          anim.attachments.push_back(std::move(tl));
        } else {
          r.Fail(propAt, "slot timelines are color or attachment");
        }
      }
    }
  }
  if (a.contains("events")) {
    ReadKeys(r, r.Array(a, "events", at), at + "/events", lastTime,
             [&](const json& k, const std::string& keyAt, float time) {
               EventKey key;
               key.time = time;
               const std::string evName = r.String(k, "name", keyAt);
               key.event = NeedIndex(r, keyAt + "/name", data.FindEvent(evName), "event", evName);
               // Only the values present in the key are assigned, so the others keep EventKey's
               // initial state.
               if (k.contains("int")) key.intValue = static_cast<int>(r.Number(k, "int", keyAt, 0));
               if (k.contains("float")) key.floatValue = r.Number(k, "float", keyAt, 0);
               if (k.contains("string")) key.stringValue = r.String(k, "string", keyAt);
               anim.events.push_back(std::move(key));
             });
  }
  // A stated duration is taken as it is, even if it is shorter than the last key. With keys ending
  // at 1.5 and no "duration", the result is 1.5; with no keys at all it is 0.
  anim.duration = r.Number(a, "duration", at, lastTime);
  if (anim.duration < 0) r.Fail(at + "/duration", "duration must not be negative");
  return anim;
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonJson::Read(const json& root, const std::string& file) {
  JsonReader r{file};
  r.Object(root, "");
  auto data = std::make_shared<SkeletonData>();
  // The file string stands in for a missing name, so messages that quote the skeleton's name still
  // identify it.
  data->name = root.contains("name") ? r.String(root, "name", "") : file;
  ReadBones(r, root, *data);
  ReadSlots(r, root, *data);
  ReadSkins(r, root, *data);
  ReadEvents(r, root, *data);
  if (root.contains("animations"))
    for (auto [name, a] : r.Object(root["animations"], "/animations").items())
      data->animations.push_back(ReadAnimation(r, name, a, *data));
  return data;
}

std::shared_ptr<const SkeletonData> SkeletonJson::ReadFile(const std::filesystem::path& path) {
  // The full path becomes the file name used in errors, and the skeleton's name if the JSON gives
  // none.
  return Read(JsonReader::Load(path), path.string());
}

}  // namespace inkway
