/*
 * Checks a link before handing it to the implementation's Launch. A link that IsAllowed refuses
 * reaches neither the observer nor Launch, and is logged cleaned and cut to 200 characters.
 */
#include "platform/link/ILinkOpener.h"

#include "engine/log/Log.h"

namespace inkway {
namespace {

constexpr std::string_view kScheme = "https://";
constexpr std::size_t kMaxLength = 2048;

bool IsControlOrSpace(char c) {
  // Where char is signed, bytes from 0x80 up would be negative and pass for control characters.
  const auto u = static_cast<unsigned char>(c);
  return u <= 0x20 || u == 0x7f;
}

// Control characters would let a link forge lines in the log.
std::string Printable(std::string_view url) {
  std::string text(url.substr(0, 200));
  for (char& c : text) {
    if (IsControlOrSpace(c) && c != ' ') c = '?';
  }
  return text;
}

}  // namespace

bool ILinkOpener::IsAllowed(std::string_view url) {
  // Requiring more than the scheme itself keeps the index in the last check within the text.
  if (url.size() <= kScheme.size() || url.size() > kMaxLength) return false;
  for (std::size_t i = 0; i < kScheme.size(); ++i) {
    const char c = url[i];
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != kScheme[i]) return false;
  }
  for (char c : url) {
    if (IsControlOrSpace(c)) return false;
  }
  return url[kScheme.size()] != '/';
}

bool ILinkOpener::Open(std::string_view url) {
  if (!IsAllowed(url)) {
    Log::Error("Refused to open the link \"" + Printable(url) + "\": only https links are opened");
    return false;
  }
  const std::string link(url);
  if (observer) observer(link);
  return Launch(link);
}

}  // namespace inkway
