/*
 * Renders a small scene into an offscreen canvas and reads pixels back to check what is drawn,
 * where and in what order. The fixture joins an engine, an offscreen backend and a render system,
 * so stepping the engine by a frame also draws the scene. Tests change a component, step a frame,
 * then compare colours at world points, which are projected through the camera as it stands.
 * Besides placement they cover the layer of kept renderers, dashes, the viewport, sorting,
 * visibility and flipping. The outline test draws nothing and checks the winding directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "render_test_util.h"

namespace inkway {
namespace {

using testing::ColorNear;

const Color kSky{0.6f, 0.8f, 1.0f}, kRed{0.9f, 0.1f, 0.1f}, kGreen{0.1f, 0.7f, 0.2f},
    kBlue{0.1f, 0.2f, 0.9f}, kBlack{0, 0, 0};

BackendOptions Small() {
  BackendOptions o;
  o.width = 270;
  o.height = 480;
  return o;
}

// A camera at z = -10 over a tiny world: a red mesh square on the left, a
// green line across the middle, a blue sprite on the right, a text overlay.
class SceneRenderTest : public ::testing::Test {
 protected:
  SceneRenderTest() : gfx(Small()), renderer(engine, gfx) {
    Time::Reset();
    Scene& s = engine.scene();
    cam = testing::add_main_camera(s, 60, kSky);

    GameObject* m = s.CreateObject("Mesh");
    m->transform()->SetPosition({-2, 2, 0});
    auto* filter = m->AddComponent<MeshFilter>();
    filter->mesh = std::make_shared<Mesh>();
    const Vec2 square[] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    filter->mesh->AddPolygon(square, kRed);
    m->AddComponent<MeshRenderer>();

    GameObject* l = s.CreateObject("Line");
    line = l->AddComponent<LineRenderer>();
    line->startWidth = line->endWidth = 0.3f;
    line->SetColors(kGreen, kGreen);
    const Vec3 pts[] = {{-2.5f, -1, 0}, {2.5f, -1, 0}};
    line->SetPositions(pts);

    GameObject* sp = s.CreateObject("Sprite");
    sp->transform()->SetPosition({2, 2, 0});
    sprite = sp->AddComponent<SpriteRenderer>();
    sprite->sprite = Sprite::Polygon(
        "blue", {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, kBlue);

    // The text box spans y from 380 to 440, counted from the bottom, the same area the text check
    // later scans for dark pixels.
    renderer.AddOverlayPass([](IRenderBackend& g) {
      TextStyle st;
      st.size = 40;
      st.color = kBlack;
      g.DrawText("INKWAY", {0, 380, 270, 60}, st);
    });
  }

  // Reads the pixel under a world point, using the camera's present position and viewport. After a
  // test moves the camera, the same world point still finds the same object, though at another
  // pixel.
  Color At(Vec3 world) {
    const Vec3 sp = cam->WorldToScreenPoint(world);
    return gfx.ReadPixel(static_cast<int>(sp.x), static_cast<int>(sp.y));
  }
  // Counts pixels whose red and blue are both low. Green is not looked at, so kGreen (0.1, 0.7,
  // 0.2) counts as dark too and the scanned area must hold none of it. The upper bounds x1 and y1
  // are exclusive.
  int DarkPixelsIn(int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (gfx.ReadPixel(x, y).r < 0.25f && gfx.ReadPixel(x, y).b < 0.25f) ++n;
    return n;
  }

  // Members are built in this order and destroyed in reverse: the renderer takes both the engine
  // and the backend, so it has to come after them.
  Engine engine;
  OffscreenBackend gfx;
  RenderSystem renderer;
  Camera* cam = nullptr;
  LineRenderer* line = nullptr;
  SpriteRenderer* sprite = nullptr;
};

// Each change must show in the very next frame, even though the static renderers were being copied
// from the layer until then.
TEST_F(SceneRenderTest, StaticRenderersAreCopiedFromTheLayerUntilOneOfThemChanges) {
  auto* mesh = engine.scene().Find("Mesh")->GetComponent<MeshRenderer>();
  mesh->isStatic = sprite->isStatic = true;
  mesh->sortingOrder = sprite->sortingOrder = -1;  // under the line
  struct Case {
    const char* what;
    std::function<void()> change;
    std::vector<std::pair<Vec3, Color>> expect;
  };
  // The cases run in order on one scene and build on each other: the sprite moved in the second
  // case is still at (2, 0) when a later one hides it, and the mesh stays blue once edited.
  // Reordering them changes what the later ones should expect.
  const std::vector<Case> cases = {
      {"first drawn", [] {}, {{{-2, 2, 0}, kRed}, {{2, 2, 0}, kBlue}, {{0, -1, 0}, kGreen}}},
      {"static moved",
       [&] {
         sprite->transform()->SetPosition({2, 0, 0});
       },
       {{{2, 0, 0}, kBlue}, {{2, 2, 0}, kSky}}},
      {"static recoloured", [&] { mesh->color = kGreen; }, {{{-2, 2, 0}, {0.09f, 0.07f, 0.02f}}}},
      {"mesh edited",
       [&] {
         // The white tint undoes the previous case, whose green multiplied the red vertices: 0.9 *
         // 0.1, 0.1 * 0.7 and 0.1 * 0.2 give the expected (0.09, 0.07, 0.02). The vertex colours
         // are then overwritten in place with no call to announce it, so the renderer has to
         // notice the edit by itself.
         mesh->color = {1, 1, 1, 1};
         auto& m = *mesh->gameObject()->GetComponent<MeshFilter>()->mesh;
         for (Color& c : m.colors) c = kBlue;
       },
       {{{-2, 2, 0}, kBlue}}},
      {"hidden", [&] { sprite->gameObject()->SetActive(false); }, {{{2, 0, 0}, kSky}}},
      {"shown", [&] { sprite->gameObject()->SetActive(true); }, {{{2, 0, 0}, kBlue}}},
      {"camera moved",
       [&] {
         cam->transform()->SetPosition({1, 0, -10});
       },
       {{{2, 0, 0}, kBlue}, {{-2, 2, 0}, kBlue}}},
      {"moving one above",
       [&] {
         // With a width of 0.3 the line now covers y from -0.1 to 0.2 and crosses the sprite at
         // (2, 0). The point (2, 0.1) lies in both, and green there shows the line still drawn
         // over the layer.
         line->SetPositions(std::vector<Vec3>{{-2.5f, 0.05f, 0}, {2.5f, 0.05f, 0}});
       },
       {{{0, 0.05f, 0}, kGreen}, {{0, -1, 0}, kSky}, {{2, 0.1f, 0}, kGreen}}},
  };
  for (const Case& c : cases) {
    // Two still frames let the layer settle after the previous case, so the check below proves
    // that it was in use just before this change.
    engine.Frame(1.0f / 60);
    engine.Frame(1.0f / 60);
    EXPECT_GT(renderer.lastFromLayer(), 0u) << c.what;
    c.change();
    engine.Frame(1.0f / 60);
    for (const auto& [at, colour] : c.expect)
      EXPECT_TRUE(ColorNear(At(at), colour)) << c.what << " " << at.x << "," << at.y;
  }
  // A dynamic renderer under a static one keeps the static one out of the layer.
  line->sortingOrder = -2;
  // Copying the layer first would put the static mesh and sprite under the line, which now sorts
  // below them. They must be drawn one by one instead, and the mesh must still appear.
  engine.Frame(1.0f / 60);
  EXPECT_EQ(renderer.lastFromLayer(), 0u);
  EXPECT_TRUE(ColorNear(At({-2, 2, 0}), kBlue));
}

// Renderers not marked static join the layer once they have kept still a
// few frames, and leave it as soon as they change.
TEST_F(SceneRenderTest, ARendererThatKeepsStillJoinsTheLayerAndLeavesItWhenItMoves) {
  line->sortingOrder = 1;  // keyless, so over everything kept
  // Runs one frame more than kSettleFrames, because the loop includes its upper bound.
  for (int i = 0; i <= RenderSystem::kSettleFrames; ++i) engine.Frame(1.0f / 60);
  EXPECT_EQ(renderer.lastFromLayer(), 2u) << "the mesh and the sprite";
  sprite->transform()->SetPosition({2, 0, 0});
  engine.Frame(1.0f / 60);
  // Only the sprite has to leave at once. Whether the mesh is still copied in this frame is left
  // open, so the check asks for fewer than two and not for exactly one.
  EXPECT_LT(renderer.lastFromLayer(), 2u);
  EXPECT_TRUE(ColorNear(At({2, 0, 0}), kBlue));
  EXPECT_TRUE(ColorNear(At({2, 2, 0}), kSky));
  EXPECT_TRUE(ColorNear(At({-2, 2, 0}), kRed));
  for (int i = 0; i <= RenderSystem::kSettleFrames; ++i) engine.Frame(1.0f / 60);
  EXPECT_EQ(renderer.lastFromLayer(), 2u);
  EXPECT_TRUE(ColorNear(At({2, 0, 0}), kBlue));
  EXPECT_TRUE(ColorNear(At({0, -1, 0}), kGreen));
}

// The line is 0.3 wide, so its ink reaches 0.15 either side of y = -1: the point at -1.1 is
// covered and the one at -1.4 is clear. The overlay text is not counted among the drawn renderers,
// which leaves the mesh, the line and the sprite.
TEST_F(SceneRenderTest, MeshLineSpriteAndTextLandWhereTheyShould) {
  engine.Frame(1.0f / 60);
  EXPECT_EQ(Screen::width(), 270);
  EXPECT_EQ(Screen::height(), 480);
  EXPECT_TRUE(ColorNear(At({-2, 2, 0}), kRed));
  EXPECT_TRUE(ColorNear(At({0, -1, 0}), kGreen));
  EXPECT_TRUE(ColorNear(At({0, -1.1f, 0}), kGreen));
  EXPECT_TRUE(ColorNear(At({0, -1.4f, 0}), kSky));  // beyond half the width
  EXPECT_TRUE(ColorNear(At({2, 2, 0}), kBlue));
  EXPECT_TRUE(ColorNear(At({0, 2, 0}), kSky));
  EXPECT_GT(DarkPixelsIn(0, 380, 270, 440), 200);  // the text
  EXPECT_EQ(renderer.lastDrawnRenderers(), 3u);

  const auto file = std::filesystem::temp_directory_path() / "inkway_render_scene.png";
  ASSERT_TRUE(gfx.SavePNG(file.string()));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
  std::filesystem::remove(file);
}

// Dashes of 0.4 with gaps of 0.6 from x = -2.5: ink at -2.3 and -1.3, sky
// at -1.8 and -0.8; a turn in the line does not restart the pattern.
TEST_F(SceneRenderTest, DashedLineLeavesItsGapsClear) {
  line->dashLength = 0.4f;
  line->gapLength = 0.6f;
  const Vec3 pts[] = {{-2.5f, -1, 0}, {-1.5f, -1, 0}, {2.5f, -1, 0}};
  line->SetPositions(pts);
  engine.Frame(1.0f / 60);
  for (float x : {-2.3f, -1.3f, -0.3f, 0.7f})
    EXPECT_TRUE(ColorNear(At({x, -1, 0}), kGreen)) << "dash at " << x;
  for (float x : {-1.8f, -0.8f, 0.2f, 1.2f})
    EXPECT_TRUE(ColorNear(At({x, -1, 0}), kSky)) << "gap at " << x;
  // The gap length is still 0.6 here, so a zero dash length alone is enough to make the line
  // solid.
  line->dashLength = 0;
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(ColorNear(At({-1.8f, -1, 0}), kGreen)) << "no dash length: solid";
}

// The viewport starts 7 % up, at 480 * 0.07 = 33.6 pixels. Row 10 lies below it and shows the
// renderer's clear colour, while row 40 lies inside and shows the camera's own background.
TEST_F(SceneRenderTest, BannerViewportLeavesTheBottomStripToTheClearColour) {
  cam->rect = RectF{0, 0.07f, 1, 1};
  renderer.clearColor = kBlack;
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(ColorNear(gfx.ReadPixel(135, 10), kBlack));  // inside the bottom 7 %
  EXPECT_TRUE(ColorNear(gfx.ReadPixel(135, 40), kSky));    // just above it
  EXPECT_TRUE(ColorNear(At({-2, 2, 0}), kRed));
  EXPECT_TRUE(ColorNear(At({2, 2, 0}), kBlue));
}

// The smaller red cover sits on the same centre as the blue sprite and is created after it. Blue
// wins while its order is 5 against the cover's untouched one, and red wins once the cover has 6.
TEST_F(SceneRenderTest, HigherSortingOrderDrawsOnTopWhateverTheCreationOrder) {
  GameObject* o = engine.scene().CreateObject("Cover");
  o->transform()->SetPosition({2, 2, 0});
  auto* cover = o->AddComponent<SpriteRenderer>();
  cover->sprite =
      Sprite::Polygon("red", {{-0.3f, -0.3f}, {0.3f, -0.3f}, {0.3f, 0.3f}, {-0.3f, 0.3f}}, kRed);
  sprite->sortingOrder = 5;
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(ColorNear(At({2, 2, 0}), kBlue));
  cover->sortingOrder = 6;
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(ColorNear(At({2, 2, 0}), kRed));
}

// Checks both ways to hide something: switching off the whole object and disabling the one
// component. Switching the object back on brings the sprite back in the next frame.
TEST_F(SceneRenderTest, InactiveOrDisabledRenderersAreNotDrawn) {
  sprite->gameObject()->SetActive(false);
  line->SetEnabled(false);
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(ColorNear(At({2, 2, 0}), kSky));
  EXPECT_TRUE(ColorNear(At({0, -1, 0}), kSky));
  sprite->gameObject()->SetActive(true);
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(ColorNear(At({2, 2, 0}), kBlue));
}

TEST_F(SceneRenderTest, LocalSpaceLineMovesWithItsObject) {
  // The points stay at y = -1 but now count from the object, so moving it up by 3 puts the line at
  // y = 2.
  line->useWorldSpace = false;
  line->transform()->SetPosition({0, 3, 0});
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(ColorNear(At({0, 2, 0}), kGreen));
  EXPECT_TRUE(ColorNear(At({0, -1, 0}), kSky));
}

TEST_F(SceneRenderTest, FlippedSpriteMirrorsAboutItsOrigin) {
  // The shape lies wholly to the right of its origin, from 0 to 1. With the object at x = 2 it
  // covers 2 to 3, and mirrored about the origin it covers 1 to 2, so a flip about the shape's own
  // centre would fail here.
  sprite->sprite = Sprite::Polygon("wedge", {{0, -0.5f}, {1, -0.5f}, {1, 0.5f}, {0, 0.5f}}, kBlue);
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(ColorNear(At({2.5f, 2, 0}), kBlue));
  EXPECT_TRUE(ColorNear(At({1.5f, 2, 0}), kSky));
  sprite->flipX = true;
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(ColorNear(At({2.5f, 2, 0}), kSky));
  EXPECT_TRUE(ColorNear(At({1.5f, 2, 0}), kBlue));
}

TEST(SpriteOutline, FollowsFlipsAndStaysCounterClockwise) {
  Engine engine;
  auto* sr = engine.scene().CreateObject("s")->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::Polygon("p", {{0, 0}, {0, 1}, {2, 1}, {2, 0}}, Color{});  // clockwise in
  // Sums the cross products around the outline, which gives twice the signed area: positive when
  // the points run counter-clockwise. The clockwise 2 x 1 input would give -4.
  auto area = [](const std::vector<Vec2>& o) {
    float a = 0;
    for (size_t i = 0; i < o.size(); ++i) a += Vec2::Cross(o[i], o[(i + 1) % o.size()]);
    return a;
  };
  const ShapeSource& src = *sr;
  auto out = src.Outlines();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_GT(area(out[0]), 0);
  EXPECT_FLOAT_EQ(std::max({out[0][0].x, out[0][1].x, out[0][2].x, out[0][3].x}), 2);
  // Mirroring reverses the winding of a polygon, so the outline has to be turned round again to
  // stay counter-clockwise. The extreme x moves from 2 to -2, which shows that the flip itself
  // took effect.
  sr->flipX = true;
  out = src.Outlines();
  EXPECT_GT(area(out[0]), 0);
  EXPECT_FLOAT_EQ(std::min({out[0][0].x, out[0][1].x, out[0][2].x, out[0][3].x}), -2);
  // Found through the object, the way a new polygon collider looks for it.
  EXPECT_EQ(sr->gameObject()->GetComponent<ShapeSource>(), &src);
}

}  // namespace
}  // namespace inkway

namespace inkway {
namespace {

// An image sprite: a PNG whose left half is red and right half blue, shown
// 2 x 1 world units; the halves must land on their sides, and swap with flipX.
TEST_F(SceneRenderTest, ImageSpriteShowsTheFileTheRightWayRound) {
  const auto png = std::filesystem::temp_directory_path() / "inkway_sprite_image.png";
  {
    BackendOptions o;
    o.width = 64;
    o.height = 32;
    OffscreenBackend painter(o);
    // Without antialiasing the colours meet at hard pixel edges.
    painter.SetAntialias(false);
    painter.BeginFrame(kRed);
    painter.FillRect({32, 0, 32, 32}, kBlue);
    painter.FillRect({0, 24, 64, 8}, kGreen);  // a top stripe shows which way is up
    painter.EndFrame();
    ASSERT_TRUE(painter.SavePNG(png.string()));
  }
  // The 64 x 32 picture is shown 2 x 1 around (2, 2), 32 pixels to the unit. Its top 8 rows become
  // y from 2.25 to 2.5, so the sample at 2.45 hits the stripe and those at 1.8 hit the halves
  // below it.
  sprite->sprite = Sprite::Image("picture", png.string(), {2, 1});
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(ColorNear(At({1.5f, 1.8f, 0}), kRed));
  EXPECT_TRUE(ColorNear(At({2.5f, 1.8f, 0}), kBlue));
  EXPECT_TRUE(ColorNear(At({2.5f, 2.45f, 0}), kGreen));
  sprite->flipX = true;
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(ColorNear(At({1.5f, 1.8f, 0}), kBlue));
  EXPECT_TRUE(ColorNear(At({2.5f, 1.8f, 0}), kRed));
  std::filesystem::remove(png);
}

}  // namespace
}  // namespace inkway
