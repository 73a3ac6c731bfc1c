#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/core/Loop.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "tests/support/Offscreen.h"

namespace engine::test {
namespace {

constexpr Color kRedColor{1, 0, 0, 1};
constexpr Color kBlueColor{0, 0, 1, 1};
constexpr Color kGreenColor{0, 1, 0, 1};
constexpr Color kWhiteColor{1, 1, 1, 1};
constexpr Rgba8 kGreen{0, 255, 0, 255};

// 50 x 50 pixels at 100 pixels per unit: half a world unit square.
std::shared_ptr<const Sprite> Solid(Color color) {
  return std::make_shared<Sprite>(SolidSprite(color, {50, 50}));
}

// 100 x 100 pixels, blue with a red top-left quarter.
std::shared_ptr<const Sprite> Corner() {
  auto sheet = LoadSheet("render/corner");
  return sheet ? std::make_shared<Sprite>(sheet->Main()) : nullptr;
}

// Sets its renderer's colour from the frame number: red, blue, green, red...
class FrameColour : public Component {
 public:
  void Update() override {
    static constexpr Color kColours[] = {kRedColor, kBlueColor, kGreenColor};
    GetComponent<SpriteRenderer>()->color(kColours[(Time::frameCount() - 1) % 3]);
  }
};

// Every case runs on the GL renderer and on the software fallback.
// A 200 x 200 offscreen screen and a black-clearing camera at the origin that shows two world
// units across, so a world unit is 100 pixels and the world origin is pixel (100, 100).
class RenderSystemTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    Scene::Reset();
    Time::Reset();
    Loop::ClearHooks();
    Layers::Define({"Default", "UI", "stage", "bg"});
    RenderSystem::SetSortingLayers({"bg", "Default"});
    testsupport::StartOffscreen({200, 200}, GetParam());
    if (HasFatalFailure()) return;
    camera = MakeCamera("camera", kBlackColor);
  }
  void TearDown() override {
    Scene::Reset();
    RenderSystem::Stop();
    Loop::ClearHooks();
  }

  static Camera* MakeCamera(const char* name, Color background) {
    Camera* c = Node::Create(name)->AddComponent<Camera>();
    c->node()->position({0, 0, -10});
    c->orthographicSize(1.0f);
    c->backgroundColor(background);
    return c;
  }
  static SpriteRenderer* Place(const char* name, glm::vec2 at, std::shared_ptr<const Sprite> sprite,
                               Node* parent = nullptr) {
    Node* node = Node::Create(name, parent);
    node->position({at, 0});
    auto* renderer = node->AddComponent<SpriteRenderer>();
    renderer->sprite(std::move(sprite));
    return renderer;
  }
  // Runs one frame and reads back what it drew.
  static PixelBuffer Frame() {
    Loop::Step(1.0f / 60.0f);
    return RenderSystem::Device()->ReadPixels();
  }

  Camera* camera = nullptr;
};

TEST_P(RenderSystemTest, SpriteShowsItsColourAtItsPlaceOverTheCameraBackground) {
  camera->backgroundColor(kWhiteColor);
  Place("red", {0.5f, 0.5f}, Solid(kRedColor));
  const PixelBuffer pixels = Frame();
  EXPECT_TRUE(Near(pixels.At(150, 150), kRed));
  EXPECT_TRUE(Near(pixels.At(127, 127), kRed));
  EXPECT_TRUE(Near(pixels.At(172, 172), kRed));
  EXPECT_TRUE(Near(pixels.At(122, 150), kWhite));
  EXPECT_TRUE(Near(pixels.At(150, 178), kWhite));
  EXPECT_TRUE(Near(pixels.At(100, 100), kWhite));
}

// A display frame shown halfway between two ticks draws each piece and the camera between
// their two poses: a square that moved a unit right is drawn half a unit right, one the camera
// followed stays where the camera keeps it; the next frame, with no tick, draws the new poses.
TEST_P(RenderSystemTest, AFrameBetweenTwoTicksDrawsBetweenTheirPoses) {
  SpriteRenderer* moving = Place("moving", {-0.5f, 0.5f}, Solid(kRedColor));
  SpriteRenderer* followed = Place("followed", {0.0f, -0.5f}, Solid(kGreenColor));
  Loop::AddHook(LoopPhase::update, [&] {
    if (Time::tickCount() != 1) return;
    moving->node()->position({0.5f, 0.5f, 0});
    followed->node()->position({0.5f, -0.5f, 0});
    camera->node()->position({0.5f, 0, -10});
  });
  Loop::Frame(1.0f / 120.0f);
  ASSERT_EQ(Time::tickCount(), 1u);
  PixelBuffer pixels = RenderSystem::Device()->ReadPixels();
  // The camera halfway, at 0.25: the red square's middle, 0, is 25 pixels left of the centre.
  EXPECT_TRUE(Near(pixels.At(75, 150), kRed));
  EXPECT_TRUE(Near(pixels.At(40, 150), kBlack));
  EXPECT_TRUE(Near(pixels.At(110, 150), kBlack));
  EXPECT_TRUE(Near(pixels.At(100, 50), kGreen));
  Loop::Frame(1.0f / 120.0f);
  ASSERT_EQ(Time::tickCount(), 1u);
  pixels = RenderSystem::Device()->ReadPixels();
  EXPECT_TRUE(Near(pixels.At(100, 150), kRed));
  EXPECT_TRUE(Near(pixels.At(60, 150), kBlack));
  EXPECT_TRUE(Near(pixels.At(100, 50), kGreen));
}

struct Pose {
  const char* name;
  bool flipX, flipY;
  glm::vec3 scale;
  float turn;            // degrees about z
  glm::ivec2 red, blue;  // a pixel that must be red (the marked quarter) and one that must be blue
};

// The corner sprite at the origin spans pixels 50..150 both ways; red starts top-left.
const Pose kPoses[] = {
    {"plain", false, false, {1, 1, 1}, 0, {75, 125}, {125, 125}},
    {"flipX", true, false, {1, 1, 1}, 0, {125, 125}, {75, 125}},
    {"flipY", false, true, {1, 1, 1}, 0, {75, 75}, {75, 125}},
    {"mirroredByScale", false, false, {-1, 1, 1}, 0, {125, 125}, {75, 125}},
    {"flipXUndoesMirroring", true, false, {-1, 1, 1}, 0, {75, 125}, {125, 125}},
    {"turnedQuarterCounterClockwise", false, false, {1, 1, 1}, 90, {75, 75}, {75, 125}},
    {"halfSize", false, false, {0.5f, 0.5f, 1}, 0, {88, 112}, {112, 112}},
};

TEST_P(RenderSystemTest, FlipsMirrorsTurnsAndScalesWithTheNode) {
  for (const Pose& pose : kPoses) {
    SCOPED_TRACE(pose.name);
    SpriteRenderer* r = Place("corner", {0, 0}, Corner());
    r->flipX(pose.flipX);
    r->flipY(pose.flipY);
    r->node()->localScale(pose.scale);
    r->node()->localEulerAngles({0, 0, pose.turn});
    const PixelBuffer pixels = Frame();
    EXPECT_TRUE(Near(pixels.At(pose.red.x, pose.red.y), kRed));
    EXPECT_TRUE(Near(pixels.At(pose.blue.x, pose.blue.y), kBlue));
    Object::Destroy(r->node());
  }
}

struct Stacking {
  const char* name;
  // First and second renderer: sorting layer and order. The second is made after the first,
  // as a child of it when `nested`.
  const char* firstLayer;
  int firstOrder;
  const char* secondLayer;
  int secondOrder;
  bool nested;
  bool firstOnTop;
};

const Stacking kStackings[] = {
    {"laterInHierarchyOnTop", "Default", 0, "Default", 0, false, false},
    {"childOverParent", "Default", 0, "Default", 0, true, false},
    {"higherOrderOnTop", "Default", 1, "Default", 0, false, true},
    {"orderBeatsHierarchyForAChild", "Default", 2, "Default", 1, true, true},
    {"bgUnderDefaultWhateverTheOrder", "Default", 0, "bg", 50, false, true},
    {"unknownLayerCountsAsDefault", "nope", 1, "Default", 0, false, true},
};

TEST_P(RenderSystemTest, SortingLayerThenOrderThenHierarchyDecideWhatIsOnTop) {
  for (const Stacking& s : kStackings) {
    SCOPED_TRACE(s.name);
    SpriteRenderer* first = Place("first", {0, 0}, Solid(kRedColor));
    SpriteRenderer* second =
        Place("second", {0, 0}, Solid(kBlueColor), s.nested ? first->node() : nullptr);
    first->sortingLayerName(s.firstLayer);
    first->sortingOrder(s.firstOrder);
    second->sortingLayerName(s.secondLayer);
    second->sortingOrder(s.secondOrder);
    EXPECT_TRUE(Near(Frame().At(100, 100), s.firstOnTop ? kRed : kBlue));
    Object::Destroy(first->node());
    if (!s.nested) Object::Destroy(second->node());
  }
}

TEST_P(RenderSystemTest, SiblingOrderIsDrawingOrder) {
  Node* parent = Node::Create("parent");
  SpriteRenderer* red = Place("red", {0, 0}, Solid(kRedColor), parent);
  Place("blue", {0, 0}, Solid(kBlueColor), parent);
  EXPECT_TRUE(Near(Frame().At(100, 100), kBlue));
  red->node()->SetAsLastSibling();
  EXPECT_TRUE(Near(Frame().At(100, 100), kRed));
}

TEST_P(RenderSystemTest, TintedTransparentSpriteBlendsOverWhatIsUnder) {
  Place("blue", {0, 0}, Solid(kBlueColor));
  Place("tinted", {0, 0}, Solid(kWhiteColor))->color({1, 0, 0, 0.5f});
  EXPECT_TRUE(Near(Frame().At(100, 100), {128, 0, 127, 255}, 4));
}

TEST_P(RenderSystemTest, MovedAndZoomedCameraMovesTheSpriteOnScreen) {
  Place("red", {1.0f, 0.5f}, Solid(kRedColor));
  camera->node()->position({1.0f, 0.0f, -10});  // the sprite is now centred in x
  camera->orthographicSize(2.0f);               // 50 pixels a unit: the sprite is 25 across
  const PixelBuffer pixels = Frame();
  EXPECT_TRUE(Near(pixels.At(100, 125), kRed));
  EXPECT_TRUE(Near(pixels.At(110, 135), kRed));
  EXPECT_TRUE(Near(pixels.At(116, 125), kBlack));
  EXPECT_TRUE(Near(pixels.At(100, 141), kBlack));
  EXPECT_TRUE(Near(pixels.At(150, 150), kBlack));  // where the unmoved camera showed it
}

TEST_P(RenderSystemTest, CullingMaskHidesTheLayersItLeavesOut) {
  SpriteRenderer* bg = Place("bg", {-0.5f, 0}, Solid(kRedColor));
  bg->node()->layer(*Layers::IndexOf("bg"));
  Place("default", {0.5f, 0}, Solid(kBlueColor));
  camera->cullingMaskNames({"Default", "stage"});
  PixelBuffer pixels = Frame();
  EXPECT_TRUE(Near(pixels.At(50, 100), kBlack));
  EXPECT_TRUE(Near(pixels.At(150, 100), kBlue));
  camera->cullingMaskNames({"bg"});
  pixels = Frame();
  EXPECT_TRUE(Near(pixels.At(50, 100), kRed));
  EXPECT_TRUE(Near(pixels.At(150, 100), kBlack));
}

TEST_P(RenderSystemTest, CamerasDrawByDepthIntoTheirViewports) {
  // A UI camera drawn after the main one, over the right half only.
  Camera* ui = MakeCamera("ui", kGreenColor);
  ui->rect({0.5f, 0.0f, 0.5f, 1.0f});
  ui->cullingMaskNames({"UI"});
  ui->depth(1);
  camera->depth(0);
  camera->cullingMaskNames({"Default"});
  Place("world", {0.5f, 0.5f}, Solid(kRedColor));  // pixels 125..175 both ways
  SpriteRenderer* button = Place("button", {0, 0}, Solid(kBlueColor));
  button->node()->layer(*Layers::IndexOf("UI"));
  // The right-half camera is 100 x 200 pixels showing one unit across: its centre is (150, 100).
  PixelBuffer pixels = Frame();
  EXPECT_TRUE(Near(pixels.At(150, 100), kBlue));
  EXPECT_TRUE(Near(pixels.At(185, 100), kGreen));  // the UI camera's background...
  EXPECT_TRUE(Near(pixels.At(140, 150), kGreen));  // ...covers the world sprite there
  EXPECT_TRUE(Near(pixels.At(90, 100), kBlack));   // the left half is the main camera's

  // Without clearing, the UI camera draws over what the main camera left.
  ui->clear(false);
  pixels = Frame();
  EXPECT_TRUE(Near(pixels.At(150, 100), kBlue));
  EXPECT_TRUE(Near(pixels.At(140, 150), kRed));
  EXPECT_TRUE(Near(pixels.At(185, 100), kBlack));

  // Swapping depths: the main camera now clears the whole screen after the UI one drew.
  ui->clear(true);
  ui->depth(-1);
  pixels = Frame();
  EXPECT_TRUE(Near(pixels.At(140, 150), kRed));
  EXPECT_TRUE(Near(pixels.At(150, 100), kBlack));
  EXPECT_TRUE(Near(pixels.At(185, 100), kBlack));
}

TEST_P(RenderSystemTest, OnlyActiveEnabledLiveRenderersAndCamerasDraw) {
  SpriteRenderer* disabled = Place("disabled", {-0.5f, 0.5f}, Solid(kRedColor));
  disabled->enabled(false);
  Node* inactive = Node::Create("inactive");
  Place("underInactive", {0.5f, 0.5f}, Solid(kRedColor), inactive);
  inactive->SetActive(false);
  SpriteRenderer* destroyed = Place("destroyed", {-0.5f, -0.5f}, Solid(kRedColor));
  Object::Destroy(destroyed);
  Place("empty", {0.5f, -0.5f}, nullptr);
  PixelBuffer pixels = Frame();
  for (glm::ivec2 at : {glm::ivec2{50, 150}, {150, 150}, {50, 50}, {150, 50}})
    EXPECT_TRUE(Near(pixels.At(at.x, at.y), kBlack)) << at.x << "," << at.y;

  // With no camera left, the screen is black.
  camera->backgroundColor(kWhiteColor);
  EXPECT_TRUE(Near(Frame().At(5, 5), kWhite));
  camera->node()->SetActive(false);
  EXPECT_TRUE(Near(Frame().At(5, 5), kBlack));
}

TEST_P(RenderSystemTest, TiledSpriteRepeatsAtItsOwnSizeAndSimpleOneStretches) {
  // Two units wide, one high: the corner sprite twice side by side, or once stretched.
  SpriteRenderer* r = Place("rope", {0, 0}, Corner());
  r->size({2.0f, 1.0f});
  r->drawMode(DrawMode::tiled);
  PixelBuffer pixels = Frame();
  EXPECT_TRUE(Near(pixels.At(25, 125), kRed));
  EXPECT_TRUE(Near(pixels.At(75, 125), kBlue));
  EXPECT_TRUE(Near(pixels.At(125, 125), kRed));
  EXPECT_TRUE(Near(pixels.At(175, 125), kBlue));
  EXPECT_TRUE(Near(pixels.At(100, 160), kBlack));
  r->drawMode(DrawMode::simple);
  pixels = Frame();
  EXPECT_TRUE(Near(pixels.At(75, 125), kRed));
  EXPECT_TRUE(Near(pixels.At(125, 125), kBlue));
}

// The screenshot file drawn back onto the screen at one pixel per pixel.
PixelBuffer ReadPng(const std::string& file) {
  std::string error;
  auto image = SpriteImage::Load(file, file, &error);
  EXPECT_NE(image, nullptr) << error;
  if (!image) return {};
  RenderDevice& device = *RenderSystem::Device();
  device.Clear(kBlackColor);
  device.DrawSprite(Sprite(image, 100.0f, {0, 0}), SpriteDraw{});
  return device.ReadPixels();
}

TEST_P(RenderSystemTest, ScreenshotsKeepTheFrameTheyAskForAndTheLastOne) {
  SpriteRenderer* r = Place("flashing", {0, 0}, Solid(kWhiteColor));
  r->node()->AddComponent<FrameColour>();
  const std::string dir = ::testing::TempDir() + "shots" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  RenderSystem::RequestScreenshot(dir + "/two.png", 2);
  RenderSystem::RequestScreenshot(dir + "/last.png", std::nullopt);
  for (int i = 0; i < 4; ++i) Loop::Step(1.0f / 60.0f);  // red, blue, green, red
  EXPECT_TRUE(std::filesystem::exists(dir + "/two.png"));
  EXPECT_FALSE(std::filesystem::exists(dir + "/last.png"));
  EXPECT_TRUE(RenderSystem::Finish());

  PixelBuffer two = ReadPng(dir + "/two.png");
  ASSERT_EQ(two.Size(), glm::ivec2(200, 200));
  EXPECT_TRUE(Near(two.At(100, 100), kBlue));
  EXPECT_TRUE(Near(two.At(100, 140), kBlack));
  PixelBuffer last = ReadPng(dir + "/last.png");
  EXPECT_TRUE(Near(last.At(100, 100), kRed));
  std::filesystem::remove_all(dir);
}

TEST_P(RenderSystemTest, ScreenshotOfAFrameNeverDrawnIsReported) {
  const std::string file = ::testing::TempDir() + "never" + std::to_string(::getpid()) + ".png";
  RenderSystem::RequestScreenshot(file, 9);
  Loop::Step(1.0f / 60.0f);
  EXPECT_FALSE(RenderSystem::Finish());
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_P(RenderSystemTest, WithoutADeviceFramesRunAndScreenshotsFail) {
  RenderSystem::Stop();
  Loop::ClearHooks();
  // The hook alone, as when no device could be made.
  Loop::AddHook(LoopPhase::render, &RenderSystem::RenderFrame);
  Place("red", {0, 0}, Solid(kRedColor));
  RenderSystem::RequestScreenshot(::testing::TempDir() + "nodevice.png", std::nullopt);
  Loop::Step(1.0f / 60.0f);
  EXPECT_EQ(RenderSystem::Device(), nullptr);
  EXPECT_FALSE(RenderSystem::Finish());
}

TEST_P(RenderSystemTest, ScreenSizeIsTheTargetsAndReachesTheCameras) {
  EXPECT_EQ(RenderSystem::ScreenSize(), glm::ivec2(200, 200));
  EXPECT_EQ(camera->pixelWidth(), 200);
  EXPECT_EQ(camera->pixelHeight(), 200);
}

// A stopped system forgets the screen it was asked for: whatever runs next without one lays
// out on the default window, not on the last screen someone opened.
TEST_P(RenderSystemTest, AfterStopTheScreenIsTheDefaultWindowAgain) {
  RenderSystem::Stop();
  EXPECT_EQ(RenderSystem::ScreenSize(), Window::kDefaultSize);
}

INSTANTIATE_TEST_SUITE_P(Drivers, RenderSystemTest, ::testing::Values("opengl", "software"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace engine::test
