/*
 * Turns the "clips" and "animators" lists of an art document into objects, checking each field and
 * reporting faults by their place in the document. Clips are read first because animator states
 * refer to them by name. Results go only into the caller's containers; the library itself is read,
 * not changed, so a failure halfway leaves it as it was.
 */
#include <nlohmann/json.hpp>

#include "engine/render/ArtReader.h"
#include "engine/render/SpriteLibrary.h"

namespace inkway {

using nlohmann::json;

void SpriteLibrary::ReadAnimations(const json& doc, const ArtReader& r,
                                   std::map<std::string, AnimationClipPtr, std::less<>>& clips,
                                   std::vector<AnimatorControllerPtr>& animators) const {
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
      // A clip must last some time; zero and negative lengths are both refused.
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
        // The path is optional and stays at the track's default when left out.
        if (t.contains("path")) {
          if (!t["path"].is_string()) r.Fail(tw + "/path", "expected a child path");
          track.path = t["path"].get<std::string>();
        }
        const json& prop = r.Field(t, "property", tw);
        // The type is tested first because get<std::string>() on another type would throw a JSON
        // exception without the file and place. ParseProperty then writes the result into the
        // track.
        if (!prop.is_string() ||
            !AnimationClip::ParseProperty(prop.get<std::string>(), track.property))
          r.Fail(tw + "/property", "expected x, y, rotation, scaleX, scaleY, alpha or active");
        const json& keys = r.Field(t, "keys", tw);
        if (!keys.is_array() || keys.empty())
          r.Fail(tw + "/keys", "expected a list of [time, value]");
        for (size_t q = 0; q < keys.size(); ++q) {
          const Vec2 kv = r.Point(keys[q], tw + "/keys/" + std::to_string(q));
          // Equal times are allowed, so keys at 0, 0.5 and 0.5 pass, while 0.4 after 0.5 fails.
          // The times are not compared with the clip's length.
          if (!track.keys.empty() && kv.x < track.keys.back().time)
            r.Fail(tw + "/keys/" + std::to_string(q), "times must not go backwards");
          track.keys.push_back({kv.x, kv.y});
        }
        clip->tracks.push_back(std::move(track));
      }
      // A later clip of the same name in this file replaces the earlier one.
      clips[clip->name] = clip;
    }
  }
  if (doc.contains("animators")) {
    const json& arr = doc["animators"];
    if (!arr.is_array()) r.Fail("/animators", "expected a list");
    for (size_t i = 0; i < arr.size(); ++i) {
      const std::string w = "/animators/" + std::to_string(i);
      const json& a = arr[i];
      if (!a.is_object()) r.Fail(w, "expected an object");
      auto ctl = std::make_shared<AnimatorController>();
      ctl->name = r.Name(a, w);
      const json& states = r.Field(a, "states", w);
      if (!states.is_array() || states.empty()) r.Fail(w + "/states", "expected a list of states");
      for (size_t k = 0; k < states.size(); ++k) {
        const std::string sw = w + "/states/" + std::to_string(k);
        if (!states[k].is_object()) r.Fail(sw, "expected an object");
        AnimatorController::State st;
        st.name = r.Name(states[k], sw);
        const std::string clipName = r.String(states[k], "clip", sw, true);
        auto it = clips.find(clipName);
        // Clips of this file come before those in the library, so a file that redefines "walk"
        // gets its own version in its animators. The state holds the clip itself, so redefining
        // the name later does not change this animator.
        st.clip = it != clips.end() ? it->second : GetClip(clipName);
        if (!st.clip) r.Fail(sw + "/clip", "no clip named \"" + clipName + "\"");
        // Optional; an empty name skips the check below.
        st.next = r.String(states[k], "next", sw, false);
        if (states[k].contains("speed")) st.speed = r.Number(states[k]["speed"], sw + "/speed");
        ctl->states.push_back(std::move(st));
      }
      // The default state may be left out, but a name that is given must match one of the states
      // just read.
      ctl->defaultState = r.String(a, "default", w, false);
      if (!ctl->defaultState.empty() && !ctl->Find(ctl->defaultState))
        r.Fail(w + "/default", "no state named \"" + ctl->defaultState + "\"");
      // Done after all states are read, so that a state may name one further down the list as its
      // next.
      for (const auto& st : ctl->states)
        if (!st.next.empty() && !ctl->Find(st.next))
          r.Fail(w + "/states", "no state named \"" + st.next + "\"");
      if (a.contains("transitions")) {
        const json& trs = a["transitions"];
        if (!trs.is_array()) r.Fail(w + "/transitions", "expected a list");
        for (size_t k = 0; k < trs.size(); ++k) {
          const std::string tw = w + "/transitions/" + std::to_string(k);
          if (!trs[k].is_object()) r.Fail(tw, "expected an object");
          // "trigger" and "to" are required, while "from" may be missing or empty. Any state name
          // given must exist in this controller: with states "walk" and "hit", a transition to
          // "run" fails at /animators/0/transitions/0/to.
          AnimatorController::Transition tr{r.String(trs[k], "from", tw, false),
                                            r.String(trs[k], "trigger", tw, true),
                                            r.String(trs[k], "to", tw, true)};
          if (!ctl->Find(tr.to)) r.Fail(tw + "/to", "no state named \"" + tr.to + "\"");
          if (!tr.from.empty() && !ctl->Find(tr.from))
            r.Fail(tw + "/from", "no state named \"" + tr.from + "\"");
          ctl->transitions.push_back(std::move(tr));
        }
      }
      // Kept in file order, so when two animators share a name the caller stores the later one
      // last and it wins.
      animators.push_back(std::move(ctl));
    }
  }
}

}  // namespace inkway
