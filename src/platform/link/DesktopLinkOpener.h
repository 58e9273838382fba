#pragma once

#include <string>

#include "platform/link/ILinkOpener.h"

namespace inkway {

// Hands the link to the desktop's opener program, started directly with the
// link as its only argument: no shell ever reads the link.
class DesktopLinkOpener : public ILinkOpener {
 public:
  explicit DesktopLinkOpener(std::string program = "xdg-open") : program(std::move(program)) {}

 protected:
  bool Launch(const std::string& url) override;

 private:
  std::string program;
};

}  // namespace inkway
