#include "game/common/TweenControl.h"

#include <algorithm>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "game/common/UsageError.h"

namespace inkway::game {

namespace {
Handle KeyOf(const Transform* trans, const char* op) {
  if (!trans) throw UsageError(std::string("TweenControl::") + op + ": no key transform");
  return trans->GetHandle();
}
}  // namespace

TweenControl* TweenControl::GetInstance() {
  if (TweenControl* p = _instance.Get()) return p;
  Scene* scene = Scene::Current();
  if (!scene) throw UsageError("TweenControl::GetInstance with no scene running");
  GameObject* go = scene->CreateObject(NAME);
  go->SetKeepAcrossLoads(true);
  TweenControl* made = go->AddComponent<TweenControl>();
  _instance = made;
  return made;
}

void TweenControl::DelayCall(Transform* trans, float delay, TweenCallback action,
                             TweenCallback onComplete, bool ignoreTimeScale) {
  const Handle key = KeyOf(trans, "DelayCall");
  const TweenHandle h = TweenEngine::Main().DelayedCall(delay, std::move(action),
                                                        std::move(onComplete), ignoreTimeScale);
  tweenDic[key].push_back(h);
  if (tweenDic.size() >= pruneAt_) PruneDeadKeys();
}

void TweenControl::Move(Transform* trans, Vec3 targetPoi, float time, TweenCallback onComplete,
                        EaseType easeType, float delay) {
  KeyOf(trans, "Move");
  TweenEngine::Main().Move(*trans, targetPoi, time, ToEase(easeType), delay, std::move(onComplete));
}

void TweenControl::KillTween(Transform* trans, bool complete) {
  const Handle key = KeyOf(trans, "KillTween");
  auto it = tweenDic.find(key);
  if (it == tweenDic.end()) return;
  // Taken out first: a completing call that schedules under the same key
  // starts a fresh list instead of landing in the one being dropped.
  std::vector<TweenHandle> calls = std::move(it->second);
  tweenDic.erase(it);
  TweenEngine& engine = TweenEngine::Main();
  for (TweenHandle h : calls) engine.Kill(h, complete);
  engine.KillTarget(key, complete);
}

int TweenControl::RecordedCount(const Transform* trans) const {
  if (!trans) return -1;
  auto it = tweenDic.find(trans->GetHandle());
  return it == tweenDic.end() ? -1 : static_cast<int>(it->second.size());
}

// A key whose object is gone can never be named again, so once none of its
// calls is pending its list is dead weight.
void TweenControl::PruneDeadKeys() {
  const TweenEngine& engine = TweenEngine::Main();
  for (auto it = tweenDic.begin(); it != tweenDic.end();) {
    bool pending = false;
    for (TweenHandle h : it->second) pending = pending || engine.IsActive(h);
    if (!ObjectRegistry::Resolve(it->first) && !pending)
      it = tweenDic.erase(it);
    else
      ++it;
  }
  pruneAt_ = std::max<size_t>(64, tweenDic.size() * 2);
}

}  // namespace inkway::game
