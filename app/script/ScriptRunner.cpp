/*
 * Plays a parsed script: boots the host, visits each step with the lambda for its type, then
 * writes a last state event and shuts the host down. Steps that take game time spend it through
 * Frame, which keeps the event stamps and the game in step. A failing step only sets code and
 * problem; the check after the visit reports them, shuts down and returns. pointerWorld_ lives
 * across steps, so a move or release goes on from where the last press, move or stroke left the
 * pointer.
 */
#include "script/ScriptRunner.h"

#include <cmath>
#include <ostream>

#include "engine/input/Input.h"

namespace inkway::script {

namespace {
// Joins the lambdas into one callable for std::visit, which picks by the type of the step. A new
// type in Step without a lambda here fails to compile.
template <class... Ts>
struct Overload : Ts... {
  using Ts::operator()...;
};
// Lets Overload{...} deduce its types from the lambdas, which have no names to write out.
template <class... Ts>
Overload(Ts...) -> Overload<Ts...>;
}  // namespace

// The sink gets the new number before the host runs, so events of the first frame are stamped 1.
void ScriptRunner::Frame() {
  events_.SetFrame(++frame_);
  host_.RunFrame();
}

// Remembers the world point and converts it on each call, so the screen position follows the
// host's current mapping.
void ScriptRunner::MovePointer(Vec2 world) {
  pointerWorld_ = world;
  Input::PointerMove(host_.WorldToScreen(world));
}

int ScriptRunner::Run(const Script& script) {
  host_.Boot(script.start, events_, true);
  for (size_t i = 0; i < script.steps.size(); ++i) {
    const std::string& name = script.stepNames[i];
    // An `until` looks only at what happens from its own step on.
    events_.ForgetBefore(events_.Count());
    int code = kOk;
    std::string problem;
    std::visit(Overload{
                   [&](const Wait& w) {
                     for (int f = 0; f < w.frames; ++f) Frame();
                   },
                   [&](const Until& u) {
                     // Needed besides ForgetBefore: a sink that keeps all its events still holds
                     // the older ones, and this index skips them.
                     const size_t from = events_.Count();
                     const int64_t limit = std::lround(u.timeout * 60.0);
                     // The match is tested before the limit, so an event from the very last frame
                     // still counts. A timeout of 0.5 s gives a limit of 30 and fails only after
                     // 30 frames without a match.
                     for (int64_t f = 0; !events_.MatchSince(from, u.match); ++f) {
                       if (f >= limit) {
                         code = kTimeout;
                         problem = "timed out after " + std::to_string(u.timeout) +
                                   " s waiting for " + u.match.dump();
                         return;
                       }
                       Frame();
                     }
                   },
                   [&](const Stroke& s) {
                     pointerWorld_ = s.points.front();
                     Input::PointerDown(host_.WorldToScreen(pointerWorld_));
                     Frame();
                     const float perFrame = s.speed / 60.0f;
                     for (size_t k = 1; k < s.points.size(); ++k) {
                       const Vec2 target = s.points[k];
                       // Full steps are taken while more than one remains, then the pointer is put
                       // exactly on the target. Rounding does not build up from point to point,
                       // and Normalized never gets a zero vector. A repeated point skips the loop
                       // and costs one frame.
                       while (Vec2::Distance(pointerWorld_, target) > perFrame) {
                         const Vec2 dir = (target - pointerWorld_).Normalized();
                         MovePointer(pointerWorld_ + dir * perFrame);
                         Frame();
                       }
                       MovePointer(target);
                       Frame();
                     }
                     Input::PointerUp(host_.WorldToScreen(pointerWorld_));
                     Frame();
                   },
                   [&](const Press& p) {
                     pointerWorld_ = p.at;
                     Input::PointerDown(host_.WorldToScreen(p.at));
                     Frame();
                   },
                   [&](const Move& m) {
                     const Vec2 from = pointerWorld_;
                     for (int f = 1; f <= m.frames; ++f) {
                       // Measured from the fixed start and not from the last position, so errors
                       // do not add up. With 4 frames the pointer is 1/4, 2/4, 3/4 and then all of
                       // the way there.
                       MovePointer(from + (m.to - from) * (static_cast<float>(f) / m.frames));
                       Frame();
                     }
                   },
                   [&](const Release&) {
                     Input::PointerUp(host_.WorldToScreen(pointerWorld_));
                     Frame();
                   },
                   [&](const Tap& t) {
                     auto at = host_.TapPoint(t.object);
                     if (!at) {
                       code = kBadScript;
                       problem = "no active object named \"" + t.object + "\"";
                       // Leaves only this lambda; the check after the visit ends the run.
                       return;
                     }
                     // TapPoint already gives screen pixels, so nothing is converted and
                     // pointerWorld_ keeps its value. The frame between down and up lets the game
                     // see the press before the release.
                     Input::PointerDown(*at);
                     Frame();
                     Input::PointerUp(*at);
                     Frame();
                   },
                   [&](const Type& t) {
                     if (!host_.SetText(t.object, t.text)) {
                       code = kBadScript;
                       problem = "no text field named \"" + t.object + "\"";
                     }
                   },
                   [&](const Network& n) { host_.SetNetwork(n.on); },
                   [&](const Focus& f) { host_.SetFocus(f.on); },
                   [&](const Clock& c) {
                     if (!host_.ShiftClock(c.shift)) {
                       code = kBadScript;
                       problem = "cannot read the clock change \"" + c.shift +
                                 "\" (a local time from 1970 to 2200, or a shift such as +1d)";
                     }
                   },
                   [&](const Restart&) {
                     // The old game must be gone before the new one is built, and input is cleared
                     // in between so that a held pointer does not reach it. frame_ is not reset:
                     // event stamps go on rising over a restart.
                     host_.Shutdown();
                     Input::Reset();
                     host_.Boot(script.start, events_, false);
                   },
                   [&](const Screenshot& s) {
                     if (!host_.Screenshot(s.path)) {
                       code = kBadScript;
                       problem = "cannot write the screenshot " + s.path;
                     }
                   },
                   [&](const Ad& a) {
                     if (!host_.AdAction(a)) {
                       code = kBadScript;
                       problem = "no full-screen advert on screen takes \"" + a.action +
                                 "\" (a reward needs a rewarded advert)";
                     }
                   },
                   [&](const AdLoad& a) { host_.AdLoadResult(a); },
                   [&](const AdPaid& p) { host_.AdPaidEvent(p); },
                   [&](const Key& k) {
                     // ParseStep lets through only "r" and "escape", so whatever is not "r" is
                     // escape.
                     Input::KeyDown(k.name == "r" ? KeyCode::R : KeyCode::Escape);
                     Frame();
                   },
               },
               script.steps[i]);
    if (code != kOk) {
      err_ << name << ": " << problem << '\n';
      if (code == kTimeout) {
        // The state has to be read before Shutdown takes the game down. It is written for a
        // timeout only, to show what the game was doing while the step waited.
        nlohmann::json st = host_.State();
        st["kind"] = "state";
        events_.Emit(st);
      }
      host_.Shutdown();
      return code;
    }
  }
  nlohmann::json st = host_.State();
  st["kind"] = "state";
  events_.Emit(st);
  host_.Shutdown();
  return kOk;
}

}  // namespace inkway::script
