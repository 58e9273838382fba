/*
 * Records links instead of opening them; Open passes on only those that IsAllowed accepts, and
 * each launch reports success.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/link/ILinkOpener.h"

namespace inkway {

class FakeLinkOpener : public ILinkOpener {
 public:
  const std::vector<std::string>& Opened() const { return opened; }

 protected:
  bool Launch(const std::string& url) override {
    opened.push_back(url);
    return true;
  }

 private:
  std::vector<std::string> opened;
};

}  // namespace inkway
