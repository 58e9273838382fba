/*
 * The settings an attribution service is started with; the environment is production unless set.
 */
#pragma once

#include <string>

namespace inkway {

enum class AttributionEnvironment { Sandbox, Production };

struct AttributionConfig {
  std::string appToken;
  AttributionEnvironment environment = AttributionEnvironment::Production;
};

}  // namespace inkway
