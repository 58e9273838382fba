#include "game/ui/SaveWatcher.h"

#include "engine/prefs/PrefStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "game/ui/UIController.h"

namespace inkway::game {

void SaveWatcher::Start() {
  PrefStore* store = Prefs::Bound();
  if (!store) return;
  // The store may fail inside any write, deep in a game call; the banner
  // waits for this component's own frame.
  store->SetSaveFailureObserver([this](const std::string&) { tell_ = true; });
  watching_ = true;
  if (store->HasUnsaved()) tell_ = true;
}

void SaveWatcher::Update() {
  PrefStore* store = Prefs::Bound();
  if (!store || !watching_) return;
  if (store->HasUnsaved()) {
    sinceRetry_ += Time::unscaledDeltaTime();
    if (sinceRetry_ >= kRetrySeconds) {
      sinceRetry_ = 0;
      store->RetryUnsaved();
    }
  } else {
    sinceRetry_ = 0;
  }
  if (!tell_) return;
  tell_ = false;
  if (UIController* ui = UIController::Instance())
    ui->ShowMessage("save", "failed", kBannerSeconds);
}

void SaveWatcher::OnDestroyed() {
  if (!watching_) return;
  if (PrefStore* store = Prefs::Bound()) store->SetSaveFailureObserver(nullptr);
  watching_ = false;
}

}  // namespace inkway::game
