#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace inkway {

// Opens web links outside the game. Only https links are opened, whatever the
// implementation: a link comes from settings, and settings are outside input.
class ILinkOpener {
 public:
  using Observer = std::function<void(const std::string& url)>;

  virtual ~ILinkOpener() = default;
  // False when the link is refused or could not be handed over.
  bool Open(std::string_view url);
  void SetObserver(Observer newObserver) { observer = std::move(newObserver); }

  static bool IsAllowed(std::string_view url);

 protected:
  virtual bool Launch(const std::string& url) = 0;

 private:
  Observer observer;
};

}  // namespace inkway
