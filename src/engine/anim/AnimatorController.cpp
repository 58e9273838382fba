/*
 * Looks up states and triggers by name, and builds a controller from JSON. Read loads the states
 * first, since the later checks of `next`, the default state and the transitions all look names up
 * among them. A name that matches no state stops the read with an error giving its place, so a
 * controller that comes out of Read has no dangling state names.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/JsonReader.h"

namespace inkway {

const AnimatorController::State* AnimatorController::Find(const std::string& name) const {
  // The result points into `states` and holds only while that vector is unchanged.
  for (const State& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

bool AnimatorController::HasTrigger(const std::string& name) const {
  if (std::find(triggers.begin(), triggers.end(), name) != triggers.end()) return true;
  for (const Transition& t : transitions)
    if (t.trigger == name) return true;
  return false;
}

std::shared_ptr<const AnimatorController> AnimatorController::Read(const nlohmann::json& root,
                                                                   const std::string& file) {
  JsonReader r{file};
  r.Object(root, "");
  auto c = std::make_shared<AnimatorController>();
  const auto& states = r.Array(root, "states", "");
  for (size_t i = 0; i < states.size(); ++i) {
    const std::string at = "/states/" + std::to_string(i);
    const auto& s = r.Object(states[i], at);
    State st;
    st.name = r.String(s, "name", at);
    // Find returns the first match, so a second state of the same name could not be reached.
    if (c->FindState(st.name)) r.Fail(at + "/name", "duplicate state \"" + st.name + "\"");
    if (s.contains("animation")) st.animation = r.String(s, "animation", at);
    st.loop = r.Bool(s, "loop", at, true);
    st.speed = r.Number(s, "speed", at, 1);
    if (s.contains("next")) st.next = r.String(s, "next", at);
    c->states.push_back(std::move(st));
  }
  if (c->states.empty()) r.Fail("/states", "an animator needs at least one state");
  // A separate pass, because `next` may name a state that comes later in the array.
  for (size_t i = 0; i < c->states.size(); ++i)
    if (!c->states[i].next.empty() && !c->FindState(c->states[i].next))
      r.Fail("/states/" + std::to_string(i) + "/next",
             "no state named \"" + c->states[i].next + "\"");
  // Always filled in here, falling back to the first state, which exists because an empty list has
  // failed above.
  c->defaultState =
      root.contains("defaultState") ? r.String(root, "defaultState", "") : c->states.front().name;
  if (!c->FindState(c->defaultState))
    r.Fail("/defaultState", "no state named \"" + c->defaultState + "\"");
  if (root.contains("triggers")) {
    const auto& triggers = r.Array(root, "triggers", "");
    for (size_t i = 0; i < triggers.size(); ++i) {
      if (!triggers[i].is_string()) r.Fail("/triggers/" + std::to_string(i), "expected a string");
      c->triggers.push_back(triggers[i].get<std::string>());
    }
  }
  if (root.contains("transitions")) {
    const auto& transitions = r.Array(root, "transitions", "");
    for (size_t i = 0; i < transitions.size(); ++i) {
      const std::string at = "/transitions/" + std::to_string(i);
      const auto& t = r.Object(transitions[i], at);
      // A missing `from` becomes empty and so matches any state, while `trigger` and `to` are
      // required. The trigger need not appear under "triggers", as HasTrigger searches the
      // transitions too.
      Transition tr{t.contains("from") ? r.String(t, "from", at) : "", r.String(t, "trigger", at),
                    r.String(t, "to", at)};
      if (!tr.FromAny() && !c->FindState(tr.from))
        r.Fail(at + "/from", "no state named \"" + tr.from + "\"");
      if (!c->FindState(tr.to)) r.Fail(at + "/to", "no state named \"" + tr.to + "\"");
      c->transitions.push_back(std::move(tr));
    }
  }
  return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::ReadFile(
    const std::filesystem::path& path) {
  // The path doubles as the file name in error messages.
  return Read(JsonReader::Load(path), path.string());
}

}  // namespace inkway
