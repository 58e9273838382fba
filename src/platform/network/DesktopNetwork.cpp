/*
 * Judges reachability from the system's interface list and reuses the answer for kRecheck. A
 * forced answer skips both the lock and the list.
 */
#include "platform/network/DesktopNetwork.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace inkway {

bool DesktopNetwork::HasUsableInterface(const ifaddrs* list) {
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    // getifaddrs may list an interface without an address, leaving this pointer null.
    if (!entry->ifa_addr) continue;
    const int family = entry->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    const unsigned flags = entry->ifa_flags;
    if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) return true;
  }
  return false;
}

bool DesktopNetwork::IsReachable() {
  if (forced) return *forced;
  std::lock_guard lock(mutex);
  const auto now = std::chrono::steady_clock::now();
  if (checkedAt && now - *checkedAt < kRecheck) return lastAnswer;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) == 0) {
    lastAnswer = HasUsableInterface(list);
    freeifaddrs(list);
  } else {
    // A failed query is cached like any other answer, so it is retried only after kRecheck.
    lastAnswer = false;
  }
  checkedAt = now;
  return lastAnswer;
}

}  // namespace inkway
