/*
 * Reachability is decided from a list of network interfaces, which is built by hand here so that
 * the result does not depend on the machine. A forced answer and the fake's settable answer are
 * checked as well.
 */
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include "platform/network/DesktopNetwork.h"
#include "platform/network/FakeNetwork.h"

namespace inkway {
namespace {

TEST(DesktopNetworkTest, OnlyAnInterfaceOtherThanLoopbackThatIsUpCounts) {
  sockaddr_in inet{};
  inet.sin_family = AF_INET;
  sockaddr packet{};
  packet.sa_family = AF_PACKET;
  char lo[] = "lo", eth[] = "eth0";

  // Up, running and holding an IPv4 address, so only the loopback flag can rule it out.
  ifaddrs loopback{};
  loopback.ifa_name = lo;
  loopback.ifa_flags = IFF_UP | IFF_RUNNING | IFF_LOOPBACK;
  loopback.ifa_addr = reinterpret_cast<sockaddr*>(&inet);
  // Copied before the two are linked, so its ifa_next is still null and ends the list. Copied
  // afterwards, it would point to itself.
  ifaddrs ethernet = loopback;
  ethernet.ifa_name = eth;
  ethernet.ifa_flags = IFF_UP;  // cable out: up but not running
  loopback.ifa_next = &ethernet;
  EXPECT_FALSE(DesktopNetwork::HasUsableInterface(&loopback));

  ethernet.ifa_flags = IFF_UP | IFF_RUNNING;
  ethernet.ifa_addr = &packet;  // link layer only, no address yet
  EXPECT_FALSE(DesktopNetwork::HasUsableInterface(&loopback));

  // Running and having an IPv4 address now hold together, where the two steps above each lacked
  // one.
  ethernet.ifa_addr = reinterpret_cast<sockaddr*>(&inet);
  EXPECT_TRUE(DesktopNetwork::HasUsableInterface(&loopback));
  EXPECT_FALSE(DesktopNetwork::HasUsableInterface(nullptr));
}

TEST(DesktopNetworkTest, AForcedAnswerWins) {
  EXPECT_FALSE(DesktopNetwork(false).IsReachable());
  EXPECT_TRUE(DesktopNetwork(true).IsReachable());
  // The detected answer varies by machine, so only agreement between two calls is asked for.
  DesktopNetwork detected;
  EXPECT_EQ(detected.IsReachable(), detected.IsReachable());
}

TEST(FakeNetworkTest, AnswersWhatItWasSet) {
  FakeNetwork network;
  EXPECT_TRUE(network.IsReachable());
  network.SetReachable(false);
  EXPECT_FALSE(network.IsReachable());
}

}  // namespace
}  // namespace inkway
