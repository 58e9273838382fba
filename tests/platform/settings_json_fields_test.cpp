#include <gtest/gtest.h>

#include <string>

#include "platform/settings/ConfigError.h"
#include "platform/settings/JsonFields.h"

namespace inkway {
namespace {

// A missing optional field falls back to its default, but a file whose
// holders are the wrong kind of value is broken and says where.
TEST(JsonFieldsTest, WrongKindOfHolderIsAFaultNotAnAbsentField) {
  const struct {
    const char* text;
    const char* where;
  } broken[] = {
      {"null", "/ must be an object"},
      {"[1, 2]", "/ must be an object"},
      {R"({"car": 5})", "/car must be an object"},
      {R"({"car": {"wheels": [1]}})", "/car/wheels must be an object"},
  };
  for (const auto& c : broken) {
    const nlohmann::json data = nlohmann::json::parse(c.text);
    const JsonFields fields(data, "game.json");
    try {
      fields.Has("/car/wheels/speed");
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const ConfigError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("game.json: ") + c.where), std::string::npos)
          << e.what();
    }
  }
  const nlohmann::json good = nlohmann::json::parse(R"({"car": {"list": [{"a": 1}]}})");
  const JsonFields fine(good, "game.json");
  EXPECT_FALSE(fine.Has("/car/speed"));
  EXPECT_FALSE(fine.Has("/line/width"));
  EXPECT_TRUE(fine.Has("/car/list/0/a"));
  EXPECT_FALSE(fine.Has("/car/list/3/a"));
}

}  // namespace
}  // namespace inkway
