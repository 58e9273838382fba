#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Physics2D.h"
#include "game/common/Layers.h"

namespace inkway::game {
namespace {

// The code places objects by number and the settings file names the numbers;
// both must tell the same story.
TEST(Layers, NumbersAreTheOnesThePhysicsSettingsName) {
  Physics2D::LoadSettings(std::string(INKWAY_SOURCE_DIR) + "/assets/config/physics.json");
  EXPECT_EQ(Physics2D::NameToLayer("Stroke"), Layers::Stroke);
  EXPECT_EQ(Physics2D::NameToLayer("Ground"), Layers::Ground);
  EXPECT_EQ(Physics2D::NameToLayer("Pusher"), Layers::Pusher);
  EXPECT_EQ(Physics2D::NameToLayer("Car"), Layers::Car);
  EXPECT_EQ(Physics2D::NameToLayer("Zone"), Layers::Zone);
  EXPECT_EQ(Physics2D::NameToLayer("Prop"), Layers::Prop);
  EXPECT_FALSE(Physics2D::LayersCollide(Layers::Stroke, Layers::Stroke));
  Physics2D::ResetSettings();
}

TEST(Layers, OnlyGroundPushersZonesAndPropsAreFriendlyToThePress) {
  for (int layer = -1; layer <= 32; ++layer) {
    const bool friendly = layer == 6 || layer == 7 || layer == 10 || layer == 11;
    EXPECT_EQ(Layers::IsPressFriendly(layer), friendly) << "layer " << layer;
  }
  // Default queries skip the stroke's own layer.
  EXPECT_EQ(Physics2D::DefaultRaycastLayers & Layers::Mask(Layers::Stroke), 0);
}

}  // namespace
}  // namespace inkway::game
