/*
 * Each round turns the state of the pointer into calls on handler components. The canvas is laid
 * out and raycast first, then hover, press and release run in that order on one event record,
 * which the later stages fill in further. A press stores its target in a member that the release
 * of the same or a later round reads back. Objects remembered between rounds are kept as Ref and
 * resolved again on use, because handlers may destroy them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace inkway {
namespace {

bool Live(const GameObject* go) {
  return go && !go->IsDestroying() && go->activeInHierarchy();
}

// A button that is not interactable takes nothing, for itself or on behalf
// of the other handlers on its object.
bool Blocked(const GameObject* go) {
  const Button* b = go->GetComponent<Button>();
  return b && b->isActiveAndEnabled() && !b->interactable();
}

// The raw pointers hold only until a handler runs, which is why Deliver turns them into Refs
// first.
template <class I>
std::vector<I*> HandlersOn(const GameObject* go) {
  std::vector<I*> out;
  for (const auto& c : go->components())
    if (!c->IsDestroying() && c->isActiveAndEnabled())
      if (auto* h = dynamic_cast<I*>(c.get())) out.push_back(h);
  return out;
}

// The search starts at the object itself. It does not ask Blocked, so a handler object with a
// non-interactable button still ends the climb and keeps the event from its parents.
template <class I>
GameObject* FindHandler(GameObject* from) {
  for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent())
    if (!HandlersOn<I>(t->gameObject()).empty()) return t->gameObject();
  return nullptr;
}

// Handlers are gathered before any runs, and each is checked again before
// its turn, so one that destroys or disables another is safe.
template <class I, class F>
void Deliver(GameObject* go, F&& call) {
  if (!Live(go)) return;
  std::vector<Ref<Component>> refs;
  for (I* h : HandlersOn<I>(go)) refs.emplace_back(dynamic_cast<Component*>(h));
  for (auto& r : refs) {
    Component* c = r.Get();
    if (!c || c->IsDestroying() || !c->isActiveAndEnabled()) continue;
    call(*dynamic_cast<I*>(c));
  }
}

// The walk follows paint order and each hit overwrites top, so the last one found is the topmost.
// Children are tested even when the point misses their parent.
void RaycastTree(const GameObject* go, Vec2 p, GameObject*& top) {
  if (!go->activeSelf() || go->IsDestroying()) return;
  for (const auto& c : go->components())
    if (auto* g = dynamic_cast<const Graphic*>(c.get()))
      if (g->raycastTarget && !g->IsDestroying() && g->enabled() && g->Raycast(p)) {
        top = const_cast<GameObject*>(go);
        break;
      }
  for (Transform* ch : go->transform()->children()) RaycastTree(ch->gameObject(), p, top);
}

}  // namespace

EventSystem* EventSystem::current() {
  Scene* s = Scene::Current();
  return s ? s->FindObjectOfType<EventSystem>() : nullptr;
}

Canvas* EventSystem::FindCanvas() const {
  if (Canvas* c = canvas.Get()) return c;
  return scene() ? scene()->FindObjectOfType<Canvas>() : nullptr;
}

GameObject* EventSystem::RaycastScreen(Vec2 px) const {
  Canvas* c = FindCanvas();
  if (!c || !c->gameObject()->activeInHierarchy()) return nullptr;
  GameObject* top = nullptr;
  RaycastTree(c->gameObject(), c->ScreenToCanvas(px), top);
  return top;
}

void EventSystem::Process() {
  Canvas* c = FindCanvas();
  // The layout must match the current screen size before the raycast, or the hit would be judged
  // against old rectangles.
  if (c) c->Refresh();
  const Vec2 px = Input::mousePosition().xy();
  GameObject* hit = RaycastScreen(px);

  PointerEventData e;
  e.position = px;
  e.canvasPosition = c ? c->ScreenToCanvas(px) : px;
  e.pressed = Input::GetMouseButton(0);
  e.pointerEnter = hit;

  UpdateHover(hit, e);
  // Both button tests run in one round, so a press and release within a single frame still make a
  // click.
  if (Input::GetMouseButtonDown(0)) HandlePress(hit, e);
  // If earlier handlers switched the hit object off, the release sees no hit: the pressed target
  // can still get its up event, but no click follows.
  if (Input::GetMouseButtonUp(0)) HandleRelease(Live(hit) ? hit : nullptr, e);
}

void EventSystem::UpdateHover(GameObject* hit, const PointerEventData& e) {
  hovered_ = hit;
  std::vector<GameObject*> chain;
  for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
    chain.push_back(t->gameObject());
  // The chain holds the hit object and its ancestors, so moving between two children of one parent
  // does not make the parent exit and enter again.
  auto inChain = [&](GameObject* go) {
    return std::find(chain.begin(), chain.end(), go) != chain.end();
  };

  // Exits first, innermost first, then enters, so a handler sees the
  // pointer leave one element before it reaches the next.
  std::vector<Ref<GameObject>> stay;
  for (auto& r : entered_) {
    GameObject* go = r.Get();
    if (!go) continue;
    if (inChain(go) && Live(go)) {
      stay.push_back(r);
      continue;
    }
    // Blocked is not asked for exits, so a button made non-interactable while hovered still hears
    // the pointer leave. An object that is no longer live is forgotten without a call.
    Deliver<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
  }
  entered_ = std::move(stay);
  for (GameObject* go : chain) {
    const bool already = std::any_of(entered_.begin(), entered_.end(),
                                     [&](const Ref<GameObject>& r) { return r.Get() == go; });
    // A blocked object is not recorded as entered, so it gets its enter event in the first round
    // after it becomes interactable with the pointer still over it.
    if (already || Blocked(go) || HandlersOn<IPointerEnterHandler>(go).empty()) continue;
    entered_.emplace_back(go);
    Deliver<IPointerEnterHandler>(go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
  }
}

void EventSystem::HandlePress(GameObject* hit, PointerEventData& e) {
  GameObject* target = FindHandler<IPointerDownHandler>(hit);
  // A press handler anywhere up the chain wins over a nearer object that handles just clicks. A
  // blocked target is still stored, though no press is delivered to it.
  if (!target) target = FindHandler<IPointerClickHandler>(hit);
  pressed_ = target;
  pressPosition_ = e.position;
  e.pressPosition = e.position;
  e.pointerPress = target;
  e.rawPointerPress = hit;
  if (target && !Blocked(target))
    Deliver<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void EventSystem::HandleRelease(GameObject* hit, PointerEventData& e) {
  GameObject* target = pressed_.Get();
  // Cleared before any handler runs, so a handler that asks for the pressed object gets null.
  pressed_.Reset();
  if (!target) return;
  // The event record is new each round, so the press position has to be carried over from the
  // member.
  e.pressPosition = pressPosition_;
  e.pointerPress = target;
  if (Blocked(target)) return;
  Deliver<IPointerUpHandler>(target, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  // The release handlers may have changed what is under the pointer or
  // disabled the button, so both are asked again.
  if (Live(target) && !Blocked(target) && FindHandler<IPointerClickHandler>(hit) == target)
    Deliver<IPointerClickHandler>(target, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
}

}  // namespace inkway
