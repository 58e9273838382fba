#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "render_test_util.h"

namespace inkway {
namespace {

const Color kPaper{1, 1, 1}, kInk{0.1f, 0.1f, 0.3f};

// A 160 x 160 canvas over the world's plane, 16 pixels to the unit, and
// one line on it of 1 unit's width: 8 pixels either side of its path.
class LineBandTest : public ::testing::Test {
 protected:
  LineBandTest() : gfx(Options()), renderer(engine, gfx) {
    Time::Reset();
    Scene& s = engine.scene();
    cam = testing::add_main_camera(s, 2 * std::atan(0.5f) * 180 / kPi,  // 10 units tall at z = 0
                                   kPaper);
    line = s.CreateObject("Line")->AddComponent<LineRenderer>();
    line->startWidth = line->endWidth = 1;
    line->SetColors(kInk, kInk);
  }
  static BackendOptions Options() {
    BackendOptions o;
    o.width = o.height = 160;
    return o;
  }
  // Pixel centre (x, y from the bottom) in world units.
  static Vec2 World(int x, int y) {
    return {(static_cast<float>(x) + 0.5f - 80) / 16, (static_cast<float>(y) + 0.5f - 80) / 16};
  }
  // How much of the way from paper to ink the pixel is, 0..1.
  float Coverage(int x, int y) {
    const Color c = gfx.ReadPixel(x, y);
    return (kPaper.r - c.r) / (kPaper.r - kInk.r);
  }
  static float Distance(Vec2 p, const std::vector<Vec3>& path) {
    float best = Vec2::Distance(p, path[0].xy());
    for (size_t i = 1; i < path.size(); ++i) {
      const Vec2 a = path[i - 1].xy(), ab = path[i].xy() - a;
      const float t =
          std::clamp(Vec2::Dot(p - a, ab) / std::max(Vec2::Dot(ab, ab), 1e-9f), 0.f, 1.f);
      best = std::min(best, Vec2::Distance(p, a + ab * t));
    }
    return best;
  }
  void Frame() { engine.Frame(1.0f / 60); }

  Engine engine;
  OffscreenBackend gfx;
  RenderSystem renderer;
  Camera* cam = nullptr;
  LineRenderer* line = nullptr;
};

struct Shape {
  const char* name;
  std::vector<Vec3> path;
};

std::vector<Shape> Shapes() {
  std::vector<Shape> out = {
      {"straight", {{-3, 0, 0}, {3, 0, 0}}},
      // Many points on one straight run: nothing may show between them.
      {"straight in steps", {}},
      {"right angle", {{-3, -2, 0}, {1, -2, 0}, {1, 3, 0}}},
      {"u-turn", {{-3, -1, 0}, {2, -1, 0}, {2, 0.4f, 0}, {-3, 0.4f, 0}}},
      {"back and forth", {{-3, 1, 0}, {3, 1, 0}, {-2, 1, 0}, {2.5f, 1.2f, 0}}},
      {"zigzag", {}},
      {"loop", {}},
  };
  for (int i = 0; i <= 24; ++i) out[1].path.push_back({-3.f + 0.25f * i, 0.3f, 0});
  for (int i = 0; i <= 10; ++i)
    out[5].path.push_back({-3.f + 0.55f * i, (i % 2 == 0) ? -1.5f : 1.5f, 0});
  for (int i = 0; i <= 40; ++i) {
    const float a = -kPi / 2 + 2.2f * kPi * static_cast<float>(i) / 40;
    out[6].path.push_back({1.8f * std::cos(a) + 0.05f * i, 1.8f * std::sin(a), 0});
  }
  return out;
}

// Whether the line is painted (world space) or meshed and moved with its
// object, every pixel well inside the band is wholly inked, every pixel well
// outside untouched, and the soft rim nowhere darker than a single rim (no
// piece drawn over another's edge), at corners, caps and crossings alike.
TEST_F(LineBandTest, CoversItsShapeOnceWithoutHolesOrBulges) {
  for (bool local : {false, true}) {
    for (const Shape& shape : Shapes()) {
      const std::string what = std::string(shape.name) + (local ? " (meshed)" : " (painted)");
      line->useWorldSpace = !local;
      line->SetPositions(shape.path);
      Frame();
      int holes = 0, spills = 0, heavyRim = 0;
      // The software renderer fills triangles by pixel corners, not centres:
      // a mesh lies up to a pixel off the painted picture.
      const float slack = local ? 1.0f : 0.0f;
      for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < 160; ++x) {
          const float d = Distance(World(x, y), shape.path) * 16;  // pixels from the path
          const float c = Coverage(x, y);
          if (d <= 7.5f - slack && c < 0.97f) ++holes;
          if (d >= 9.5f + slack && c > 0.03f) ++spills;
          // A single soft rim fades from full at 8 pixels out to none at 9.
          if (d > 8.0f && c > std::clamp(9.0f + slack - d, 0.0f, 1.0f) + 0.3f) ++heavyRim;
        }
      }
      EXPECT_EQ(holes, 0) << what;
      EXPECT_EQ(spills, 0) << what;
      EXPECT_EQ(heavyRim, 0) << what;
    }
  }
}

// A see-through line shows the same shade wherever it lies over itself.
TEST_F(LineBandTest, SeeThroughPaintedLineIsOneShadeWhereItCrossesItself) {
  const Color glass{0.1f, 0.1f, 0.3f, 0.5f};
  line->SetColors(glass, glass);
  const float once = (kPaper.r - (kPaper.r * 0.5f + kInk.r * 0.5f)) / (kPaper.r - kInk.r);
  for (const Shape& shape : Shapes()) {
    line->SetPositions(shape.path);
    Frame();
    int off = 0;
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < 160; ++x)
        if (Distance(World(x, y), shape.path) * 16 <= 7.5f &&
            std::fabs(Coverage(x, y) - once) > 0.03f)
          ++off;
    EXPECT_EQ(off, 0) << shape.name;
  }
}

// A line that grows a point a frame looks exactly like the same line given
// whole, and only the first frame paints it from the start.
TEST_F(LineBandTest, GrowingPointByPointPaintsWhatTheWholeLinePaints) {
  const std::vector<Vec3> path = Shapes()[6].path;
  std::vector<Color> whole;
  line->SetPositions(path);
  Frame();
  for (int y = 0; y < 160; ++y)
    for (int x = 0; x < 160; ++x) whole.push_back(gfx.ReadPixel(x, y));
  line->SetPositionCount(0);
  const int before = line->rebuilds();
  for (const Vec3& p : path) {
    line->AddPosition(p);
    Frame();
  }
  EXPECT_EQ(line->rebuilds() - before, 1);
  int differ = 0;
  for (int y = 0; y < 160; ++y)
    for (int x = 0; x < 160; ++x)
      if (!(gfx.ReadPixel(x, y) == whole[static_cast<size_t>(y * 160 + x)])) ++differ;
  EXPECT_EQ(differ, 0);
  // Moving a point it already painted paints it all again.
  line->SetPosition(0, {-3, -3, 0});
  Frame();
  EXPECT_EQ(line->rebuilds() - before, 2);
  EXPECT_GT(Coverage(32, 32), 0.97f);
}

// A line in its object's coordinates keeps its mesh while the object moves
// and turns, and is drawn where the object now puts it.
TEST_F(LineBandTest, MeshInOwnCoordinatesFollowsItsObject) {
  line->useWorldSpace = false;
  line->SetPositions(std::vector<Vec3>{{0, 0, 0}, {2, 0, 0}});
  Frame();
  const int built = line->rebuilds();
  EXPECT_GT(Coverage(80 + 24, 80), 0.97f);
  line->transform()->SetPosition({-1, 1, 0});
  line->transform()->SetLocalEulerAngles({0, 0, 90});
  Frame();
  EXPECT_EQ(line->rebuilds(), built);
  // Turned a quarter about (-1, 1): the line now runs up from there.
  EXPECT_GT(Coverage(80 - 16, 80 + 16 + 24), 0.97f);
  EXPECT_LT(Coverage(80 + 24, 80), 0.03f);
  line->AddPosition({2, 1, 0});
  Frame();
  EXPECT_EQ(line->rebuilds(), built + 1);
}

}  // namespace
}  // namespace inkway
