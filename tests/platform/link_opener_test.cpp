/*
 * Links are passed to an opener that either opens them or returns false and logs one error. A
 * table of accepted and refused links runs against the fake, which lists what it opened. The
 * desktop opener is then given a program that exists and one that does not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/common_log_capture.h"
#include "platform/link/DesktopLinkOpener.h"
#include "platform/link/FakeLinkOpener.h"

namespace inkway {
namespace {

TEST(LinkOpenerTest, OnlyHttpsLinksAreOpened) {
  struct Case {
    std::string url;
    bool opened;
  };
  // The scheme matches in either case, but a host must follow the slashes, and a space or newline
  // in the link is refused.
  const Case cases[] = {
      {"https://play.example.com/store/apps/details?id=com.inkway.game", true},
      {"HTTPS://example.com/", true},
      {"http://example.com/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"https://example.com/a b", false},
      {"https://example.com/\nforged log line", false},
      {"--help https://example.com", false},
      {"", false},
  };
  for (const auto& c : cases) {
    // A new opener and log capture per link keep the counts at 0 or 1.
    FakeLinkOpener opener;
    std::vector<std::string> observed;
    opener.SetObserver([&](const std::string& url) { observed.push_back(url); });
    test::LogCapture capture;
    EXPECT_EQ(opener.Open(c.url), c.opened) << c.url;
    EXPECT_EQ(opener.Opened().size(), c.opened ? 1u : 0u) << c.url;
    EXPECT_EQ(observed, opener.Opened()) << c.url;
    const auto errors = capture.Errors();
    ASSERT_EQ(errors.size(), c.opened ? 0u : 1u) << c.url;
    if (!c.opened) {
      // One refused link contains a newline, which must not split the log entry in two.
      EXPECT_EQ(errors[0].find('\n'), std::string::npos);
    }
  }
}

TEST(LinkOpenerTest, DesktopOpenerStartsTheProgramAndReportsAMissingOne) {
  // The standard command "true" ignores its arguments and succeeds, so no browser appears during
  // the test.
  DesktopLinkOpener opener("true");
  EXPECT_TRUE(opener.Open("https://example.com/"));

  test::LogCapture capture;
  DesktopLinkOpener missing("inkway-no-such-opener");
  EXPECT_FALSE(missing.Open("https://example.com/"));
  EXPECT_EQ(capture.Errors().size(), 1u);

  // This program can be started, so the false must come from the link check.
  DesktopLinkOpener refusing("true");
  EXPECT_FALSE(refusing.Open("http://example.com/"));
}

}  // namespace
}  // namespace inkway
