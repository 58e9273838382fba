/*
 * Draws shapes, lines and text on an offscreen canvas and reads single pixels back, then checks
 * the triangulation of polygon outlines by itself. Each drawing test paints a white frame, draws
 * on it, ends the frame and only then samples pixels. The triangulation tests add up signed
 * triangle areas and compare the sum with the outline's area. One of them also limits the total
 * size of the triangles' bounding boxes, a measure of the work a software renderer does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/render/OffscreenBackend.h"
#include "engine/render/Triangulate.h"
#include "render_test_util.h"

namespace inkway {
namespace {

using testing::ColorNear;

class OffscreenTest : public ::testing::Test {
 protected:
  static BackendOptions Size() {
    BackendOptions o;
    o.width = 200;
    o.height = 100;
    return o;
  }
  OffscreenTest() : gfx(Size()) {}
  OffscreenBackend gfx;
  const Color white{1, 1, 1}, red{1, 0, 0}, blue{0, 0, 1}, green{0, 1, 0};
};

TEST_F(OffscreenTest, ConcavePolygonFillsOnlyItsInside) {
  ASSERT_TRUE(gfx.ok());
  gfx.BeginFrame(white);
  // A "U": the notch between the arms must stay white.
  const Vec2 u[] = {{10, 10}, {90, 10}, {90, 90}, {70, 90}, {70, 30}, {30, 30}, {30, 90}, {10, 90}};
  gfx.FillPolygon(u, red);
  gfx.EndFrame();
  EXPECT_TRUE(ColorNear(gfx.ReadPixel(20, 80), red));    // left arm
  EXPECT_TRUE(ColorNear(gfx.ReadPixel(80, 80), red));    // right arm
  EXPECT_TRUE(ColorNear(gfx.ReadPixel(50, 20), red));    // base
  EXPECT_TRUE(ColorNear(gfx.ReadPixel(50, 60), white));  // notch
  EXPECT_TRUE(ColorNear(gfx.ReadPixel(150, 50), white));
}

// With the origin at the top left the two samples would swap colours.
TEST_F(OffscreenTest, OriginIsBottomLeft) {
  gfx.BeginFrame(white);
  gfx.FillRect({0, 0, 20, 10}, blue);
  gfx.EndFrame();
  EXPECT_TRUE(ColorNear(gfx.ReadPixel(5, 5), blue));
  EXPECT_TRUE(ColorNear(gfx.ReadPixel(5, 95), white));
}

TEST_F(OffscreenTest, PolylineHasWidthAndRoundCaps) {
  gfx.BeginFrame(white);
  // Width 10 reaches 5 to each side, so y = 53 is inside and y = 58 outside. The cap sample at x =
  // 36 lies 4 before the first point. The joint sample (102, 47) is beside both segments but about
  // 3.6 from the corner, so just the round joint covers it.
  const Vec2 pts[] = {{40, 50}, {100, 50}, {100, 80}};
  gfx.DrawPolyline(pts, 10, green);
  gfx.EndFrame();
  EXPECT_TRUE(ColorNear(gfx.ReadPixel(70, 53), green));
  EXPECT_TRUE(ColorNear(gfx.ReadPixel(70, 58), white));
  EXPECT_TRUE(ColorNear(gfx.ReadPixel(36, 50), green));   // round cap beyond the first point
  EXPECT_TRUE(ColorNear(gfx.ReadPixel(102, 47), green));  // round joint at the corner
  EXPECT_TRUE(ColorNear(gfx.ReadPixel(103, 65), green));
}

// The software renderer leaves hairlines between triangles that meet on an
// edge lying exactly along an axis; a line along either axis, at any
// fraction of a pixel, must show none inside its width.
TEST_F(OffscreenTest, PolylineAlongAnAxisShowsNoHairline) {
  int holes = 0;
  for (bool upright : {false, true}) {
    // A sixteenth is exact in binary, so this runs for exactly 16 offsets.
    for (float off = 0; off < 1; off += 1.0f / 16) {
      gfx.BeginFrame(white);
      std::vector<Vec2> pts;
      for (int i = 0; i < 6; ++i)
        pts.push_back(upright ? Vec2{100 + off, 10 + off + 16.3f * i}
                              : Vec2{20 + off + 27.3f * i, 50 + off});
      gfx.DrawPolyline(pts, 28, blue);
      gfx.EndFrame();
      // The samples stay inside the line: 130 pixels of its 136.5 when flat, and half as many of
      // its 81.5 when upright. Going 12 to each side of a half width of 14 keeps clear of the
      // softened edges.
      for (int along = 0; along < 130; ++along) {
        for (int across = -12; across <= 12; ++across) {
          const int x =
              upright ? static_cast<int>(pts[0].x) + across : static_cast<int>(pts[0].x) + along;
          const int y = upright ? static_cast<int>(pts[0].y) + along / 2
                                : static_cast<int>(pts[0].y) + across;
          if (!ColorNear(gfx.ReadPixel(x, y), blue)) ++holes;
        }
      }
    }
  }
  EXPECT_EQ(holes, 0);
}

TEST_F(OffscreenTest, ClipRectLimitsDrawing) {
  gfx.BeginFrame(white);
  gfx.SetClipRect(RectF{0, 0, 100, 100});
  gfx.FillRect({0, 0, 200, 100}, red);
  // Passing nullopt removes the clip, so it does not carry on into later drawing.
  gfx.SetClipRect(std::nullopt);
  gfx.EndFrame();
  EXPECT_TRUE(ColorNear(gfx.ReadPixel(50, 50), red));
  EXPECT_TRUE(ColorNear(gfx.ReadPixel(150, 50), white));
}

TEST_F(OffscreenTest, TextDrawsDarkPixelsInItsBoxAndSavesPng) {
  gfx.BeginFrame(white);
  TextStyle style;
  style.size = 60;
  gfx.DrawText("HI", {0, 0, 200, 100}, style);
  gfx.FillCircle({180, 20}, 8, blue);
  gfx.EndFrame();
  int dark = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      if (gfx.ReadPixel(x, y).r < 0.3f) ++dark;
  // The blue circle has no red and counts as dark too, but it covers only about 201 pixels (pi * 8
  // * 8). Passing 300 therefore needs the text.
  EXPECT_GT(dark, 300);
  EXPECT_TRUE(ColorNear(gfx.ReadPixel(180, 20), blue));
  const Vec2 size = gfx.MeasureText("HI", 60);
  EXPECT_GT(size.x, 40);
  EXPECT_GT(size.y, 50);
  const auto file = std::filesystem::temp_directory_path() / "inkway_backend_test.png";
  // ASSERT stops here on failure, because file_size would throw for a missing file.
  ASSERT_TRUE(gfx.SavePNG(file.string()));
  EXPECT_GT(std::filesystem::file_size(file), 100u);
  std::filesystem::remove(file);
}

TEST(Triangulate, CoversTheAreaOfConvexAndConcaveOutlines) {
  struct Case {
    std::vector<Vec2> outline;
    float area;
  };
  // The expected areas can be worked out by hand: 7 is a 3 by 3 square less a 1 by 2 notch, and 10
  // is a 4 by 4 square less a 3 by 2 opening.
  const std::vector<Case> cases = {
      {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
      {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},  // clockwise
      {{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 7},
      {{{0, 0}, {1, 0}, {2, 0}, {2, 2}, {2, 2}, {0, 2}}, 4},  // collinear and repeated points
      {{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {4, 3}, {4, 4}, {0, 4}}, 10},
  };
  for (const auto& c : cases) {
    const auto idx = Triangulate(c.outline);
    ASSERT_EQ(idx.size() % 3, 0u);
    float area = 0;
    for (size_t i = 0; i < idx.size(); i += 3) {
      const Vec2 a = c.outline[idx[i]], b = c.outline[idx[i + 1]], d = c.outline[idx[i + 2]];
      // Half the cross product is the signed area, positive for counter-clockwise corners. The
      // clockwise outline must give such triangles too. Zero is allowed, as collinear or repeated
      // points can produce flat triangles.
      const float t = Vec2::Cross(b - a, d - a) * 0.5f;
      EXPECT_GE(t, 0) << "triangles are counter-clockwise";
      area += t;
    }
    EXPECT_NEAR(area, c.area, 1e-4f);
  }
}

TEST(Triangulate, ConvexShapesComeInBandsThatScanEachPixelAboutOnce) {
  // A software rasteriser scans every triangle's bounding box; a fan from one
  // corner of an ellipse scans the shape over and over.
  std::vector<Vec2> ellipse, star;
  for (int i = 0; i < 48; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 48;
    ellipse.push_back({300 * std::cos(a), 500 * std::sin(a)});
  }
  for (int i = 0; i < 10; ++i) {
    // The radius alternates between 100 and 40, which makes the star concave.
    const float a = 2 * kPi * static_cast<float>(i) / 10, r = i % 2 ? 40.f : 100.f;
    star.push_back({r * std::cos(a), r * std::sin(a)});
  }
  for (const bool convex : {true, false}) {
    const std::vector<Vec2>& outline = convex ? ellipse : star;
    const auto idx = Triangulate(outline);
    float area = 0, scanned = 0;
    for (size_t i = 0; i < idx.size(); i += 3) {
      const Vec2 a = outline[idx[i]], b = outline[idx[i + 1]], c = outline[idx[i + 2]];
      area += Vec2::Cross(b - a, c - a) * 0.5f;
      // A triangle fills at most half of its bounding box, so this sum is at least twice the area.
      // The limit of 2.2 below leaves a tenth of slack and applies to the ellipse alone.
      scanned += (std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x})) *
                 (std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y}));
    }
    // SignedArea2 gives twice the area, hence the half. The tolerance is wide because the ellipse
    // covers about 470000 units, where float sums lose precision.
    EXPECT_NEAR(area, SignedArea2(outline) * 0.5f, 1.0f);
    if (convex) {
      EXPECT_LT(scanned, 2.2f * area);
    }
  }
}

}  // namespace
}  // namespace inkway
