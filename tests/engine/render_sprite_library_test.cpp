/*
 * Feeds sprite and mesh descriptions to the sprite library as JSON and checks both the geometry it
 * builds and the errors it raises. Good documents are loaded and looked up by name. Bad ones must
 * throw an AssetError that says where the fault is and must leave the library empty. The last test
 * loads the project's own art directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/render/SpriteLibrary.h"

namespace inkway {
namespace {

using nlohmann::json;

TEST(SpriteLibrary, ReadsPolygonsCirclesRectsImagesAndMeshes) {
  SpriteLibrary lib;
  // The second argument is the name used in error messages, and the third is the directory against
  // which relative image paths are resolved.
  lib.LoadJson(json::parse(R"({
    "sprites": [
      { "name": "car", "shapes": [
          { "color": "#ff0000", "points": [[0, 0], [0, 1], [2, 1], [2, 0]] },
          { "color": "#00000080", "circle": [0.5, 0, 0.25] },
          { "color": "#ffffff", "rect": [0, 0, 0.5, 0.5] } ] },
      { "name": "logo", "image": "logo.png", "size": [2, 1], "pivot": [0.5, 0] } ],
    "meshes": [ { "name": "ground", "shapes": [ { "color": "#00ff00", "points": [[0, 0], [4, 0], [4, 1], [2, 0.3], [0, 1]] } ] } ]
  })"),
               "art.json", "/assets/sprites");
  auto car = lib.GetSprite("car");
  ASSERT_TRUE(car);
  ASSERT_EQ(car->shapes.size(), 3u);
  EXPECT_EQ(car->shapes[0].color, Color(1, 0, 0, 1));
  // The last two hex digits are the alpha: 80 is 128 of 255.
  EXPECT_NEAR(car->shapes[1].color.a, 128 / 255.0f, 1e-6f);
  EXPECT_EQ(car->shapes[1].points.size(), 32u);
  // A polygon of n points gives n - 2 triangles of three indices each: 6 for this rectangle, and 9
  // for the five-point ground, which is concave at (2, 0.3).
  EXPECT_EQ(car->shapes[0].triangles.size(), 6u);
  // Without an outline the biggest shape gives it, turned counter-clockwise.
  ASSERT_EQ(car->Outlines().size(), 1u);
  const auto& o = car->Outlines()[0];
  float area = 0;
  for (size_t i = 0; i < o.size(); ++i) area += Vec2::Cross(o[i], o[(i + 1) % o.size()]);
  // The sum is twice the signed area, so the 2 x 1 rectangle gives 4, positive because the
  // clockwise points were turned round.
  EXPECT_NEAR(area, 4, 1e-5f);
  auto logo = lib.GetSprite("logo");
  ASSERT_TRUE(logo && logo->isImage());
  EXPECT_EQ(std::filesystem::path(logo->texturePath),
            std::filesystem::path("/assets/sprites/logo.png"));
  // The pivot is a fraction of the size: 0.5 of a width of 2 puts the left edge at -1, and 0 puts
  // the bottom edge at 0.
  EXPECT_EQ(logo->Outlines()[0][0], Vec2(-1, 0));
  auto ground = lib.GetMesh("ground");
  ASSERT_TRUE(ground);
  EXPECT_EQ(ground->triangles.size(), 9u);
  EXPECT_EQ(lib.GetSprite("nope"), nullptr);
}

TEST(SpriteLibrary, FaultsNameTheFileAndThePlaceAndAddNothing) {
  struct Case {
    const char* doc;
    const char* where;
  };
  const Case cases[] = {
      {R"([])", "art.json: /: "},
      {R"({"sprites": [{"shapes": []}]})", "art.json: /sprites/0: missing \"name\""},
      {R"({"sprites": [{"name": "a", "shapes": [{"color": "red", "points": [[0,0],[1,0],[0,1]]}]}]})",
       "art.json: /sprites/0/shapes/0/color: "},
      {R"({"sprites": [{"name": "a", "shapes": [{"color": "#ffffff", "points": [[0,0],[1,0]]}]}]})",
       "art.json: /sprites/0/shapes/0/points: "},
      {R"({"sprites": [{"name": "a", "shapes": [{"color": "#ffffff", "points": [[0,0],[1,"x"],[0,1]]}]}]})",
       "art.json: /sprites/0/shapes/0/points/1/1: "},
      {R"({"sprites": [{"name": "a", "shapes": [{"color": "#ffffff", "circle": [0, 0, -1]}]}]})",
       "art.json: /sprites/0/shapes/0/circle/2: "},
      {R"({"sprites": [{"name": "ok", "shapes": []}], "meshes": [{"name": "m", "shapes": [{"color": "#fff"}]}]})",
       "art.json: /meshes/0/shapes/0/color: "},
  };
  for (const Case& c : cases) {
    SpriteLibrary lib;
    try {
      lib.LoadJson(json::parse(c.doc), "art.json");
      ADD_FAILURE() << "accepted " << c.doc;
    } catch (const AssetError& e) {
      // A match at position 0 means the message starts with the file name and the path to the
      // fault.
      EXPECT_EQ(std::string(e.what()).rfind(c.where, 0), 0u) << e.what();
    }
    // The last case holds a valid sprite before its faulty mesh, so loading must be all or nothing
    // across both lists.
    EXPECT_EQ(lib.spriteCount() + lib.meshCount(), 0u) << c.doc;
  }
}

TEST(SpriteLibrary, BrokenJsonFileIsNamed) {
  const auto file = std::filesystem::temp_directory_path() / "inkway_bad_sprites.json";
  // Cut short, and a number too large for a double.
  for (const char* text : {"{ \"sprites\": [ ", "{ \"sprites\": [1e400] }"}) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // library opens the file.
    std::ofstream(file, std::ios::trunc) << text;
    SpriteLibrary lib;
    try {
      lib.LoadFile(file);
      ADD_FAILURE() << text;
    } catch (const AssetError& e) {
      EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove(file);
}

TEST(SpriteLibrary, ShippedArtLoads) {
  SpriteLibrary lib;
  lib.LoadDirectory(std::filesystem::path(INKWAY_SOURCE_DIR) / "assets" / "sprites");
  EXPECT_TRUE(lib.GetSprite("demo_car"));
  EXPECT_TRUE(lib.GetMesh("demo_ground"));
}

}  // namespace
}  // namespace inkway
