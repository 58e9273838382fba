/*
 * Checks that LocalAttributionSdk writes advert revenue to revenue.jsonl with exact digits, and
 * that it writes nothing until a Start has been accepted.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "common/common_temp_dir.h"
#include "platform/attribution/LocalAttributionSdk.h"

namespace inkway {
namespace {

TEST(AttributionTest, RevenueOf1500MicrosUsdIsRecordedAsTheWidenedFloat) {
  test::TempDir dir;
  LocalAttributionSdk sdk(dir.Path());
  sdk.Start({"a1b2c3d4e5f6", AttributionEnvironment::Production});
  ASSERT_TRUE(sdk.Started());

  AdRevenue record(AdRevenue::kSourceAdvertisingSdk);
  record.SetRevenue(AdRevenue::FromMicros(1500), "USD");
  // 1500 micros is 0.0015, and the float nearest to that widens to the double
  // 0.001500000013038516. EXPECT_EQ is exact, so a value computed purely in double would fail.
  EXPECT_EQ(record.revenue, 0.001500000013038516);
  sdk.TrackAdRevenue(record);

  const auto lines = dir.Lines("revenue.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  // Checks the digits in the text itself; the parsed value below would match any spelling of the
  // same double.
  EXPECT_NE(lines[0].find(R"("revenue":0.001500000013038516)"), std::string::npos) << lines[0];
  const auto json = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(json["currency"], "USD");
  EXPECT_EQ(json["source"], AdRevenue::kSourceAdvertisingSdk);
  EXPECT_EQ(json["revenue"].get<double>(), 0.001500000013038516);
}

TEST(AttributionTest, NothingIsRecordedWithoutAValidStart) {
  test::TempDir dir;
  LocalAttributionSdk sdk(dir.Path());
  AdRevenue record(AdRevenue::kSourceAdvertisingSdk);
  record.SetRevenue(0.5, "EUR");
  sdk.TrackAdRevenue(record);
  // A refused Start leaves recording off, so the second record is dropped like the first.
  sdk.Start({"short", AttributionEnvironment::Production});
  EXPECT_FALSE(sdk.Started());
  sdk.TrackAdRevenue(record);
  EXPECT_TRUE(dir.Lines("revenue.jsonl").empty());
}

}  // namespace
}  // namespace inkway
