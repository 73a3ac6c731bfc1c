#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Messages.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::test {
namespace {

// The panel of tests/data/engine/ui/panel.json: fills its list with labelled rows and answers
// its close button by name.
class ListPanel : public Component, public ScrollDataSource {
 public:
  int closes = 0;
  void Start() override {
    ScrollList* list = node()->Find("list")->GetComponent<ScrollList>();
    list->dataSource(this);
    list->totalCount(20);
    list->Refill();
  }
  void ProvideData(Node* row, int index) override {
    row->Find("label")->GetComponent<Text>()->text("第" + std::to_string(index + 1) + "关");
  }
  void OnClickClose() { ++closes; }
};

constexpr Color kRedColor{1, 0, 0, 1};
constexpr Color kBlueColor{0, 0, 1, 1};
constexpr Color kGreenColor{0, 1, 0, 1};
constexpr Rgba8 kGreen{0, 255, 0, 255};

class CanvasTest : public UiTest {
 protected:
  static PixelBuffer Frame(const char* screenshot = nullptr) {
    Step();
    PixelBuffer pixels = RenderSystem::Device()->ReadPixels();
    if (screenshot)
      pixels.SavePng((std::filesystem::path(::testing::TempDir()) / screenshot).string());
    return pixels;
  }

  static Image* MakeImage(const char* name, Node* parent, const RectSpec& layout, Color color) {
    RectTransform* rect = MakeRect(name, parent, layout);
    Image* image = rect->node()->AddComponent<Image>();
    image->color(color);
    return image;
  }

  // Pixels in `area` brighter than grey.
  static int BrightPixels(const PixelBuffer& pixels, const Rect& area) {
    int bright = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.Top()); ++y) {
      for (int x = static_cast<int>(area.x); x < static_cast<int>(area.Right()); ++x) {
        const Rgba8 p = pixels.At(x, y);
        bright += (p.r + p.g + p.b) > 3 * 128 ? 1 : 0;
      }
    }
    return bright;
  }
};

TEST_F(CanvasTest, AnImageAndAChineseTextDrawAtTheirPlaces) {
  Fresh({375, 675});
  Canvas* canvas = MakeCanvas();  // half the design scale
  // 200 x 100 canvas units from (40, 60): pixels x 20..120, y 30..80.
  MakeImage("box", canvas->node(), {{0, 0}, {0, 0}, {0, 0}, {200, 100}, {40, 60}}, kRedColor);
  // A 600 x 200 text box hung 100 units below the top: pixels x 37.5..337.5, y 525..625.
  RectTransform* box =
      MakeRect("title", canvas->node(), {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {600, 200}, {0, -100}});
  Text* text = box->node()->AddComponent<Text>();
  text->text("你好，世界");
  text->fontSize(80);
  text->alignment(TextAnchor::middleCenter);

  const PixelBuffer pixels = Frame("canvas-image-text.png");
  EXPECT_TRUE(Near(pixels.At(21, 31), kRed));
  EXPECT_TRUE(Near(pixels.At(118, 78), kRed));
  EXPECT_TRUE(Near(pixels.At(18, 55), kBlack));
  EXPECT_TRUE(Near(pixels.At(122, 55), kBlack));
  EXPECT_TRUE(Near(pixels.At(70, 82), kBlack));
  // The glyphs (40 pixels high here) fill the middle of the text box and nothing outside it.
  EXPECT_GT(BrightPixels(pixels, {37.5f, 525, 300, 100}), 800);
  EXPECT_EQ(BrightPixels(pixels, {0, 400, 375, 125}), 0);
  EXPECT_EQ(BrightPixels(pixels, {0, 625, 375, 50}), 0);
  // Centred: about as much ink left of the middle as right of it.
  const int left = BrightPixels(pixels, {37.5f, 525, 150, 100});
  const int right = BrightPixels(pixels, {187.5f, 525, 150, 100});
  EXPECT_NEAR(left, right, (left + right) / 5);
}

TEST_F(CanvasTest, LaterSiblingsDrawOnTopAndSlicedBordersKeepTheirSize) {
  Canvas* canvas = MakeCanvas();
  MakeImage("under", canvas->node(), {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0}}, kRedColor);
  MakeImage("over", canvas->node(), {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {50, 0}}, kBlueColor);

  // A 30 x 30 sprite, blue with a red 10-pixel frame, sliced into a 300 x 100 image.
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      const bool frame = x < 10 || x >= 20 || y < 10 || y >= 20;
      rgba.insert(rgba.end(),
                  {std::uint8_t(frame ? 255 : 0), 0, std::uint8_t(frame ? 0 : 255), 255});
    }
  }
  auto sprite =
      std::make_shared<Sprite>(SpriteImage::FromPixels({30, 30}, std::move(rgba), "framed"));
  sprite->SetBorder({10, 10, 10, 10});
  Image* sliced = MakeImage("sliced", canvas->node(),
                            {{0, 0}, {0, 0}, {0, 0}, {300, 100}, {300, 300}}, Color{});
  sliced->sprite(sprite);
  sliced->type(ImageType::sliced);
  // The same, filled halfway from the left.
  Image* filled = MakeImage("filled", canvas->node(),
                            {{0, 0}, {0, 0}, {0, 0}, {300, 100}, {300, 600}}, Color{});
  filled->sprite(sprite);
  filled->type(ImageType::filled);
  filled->fillAmount(0.5f);

  const PixelBuffer pixels = Frame("canvas-order-sliced.png");
  EXPECT_TRUE(Near(pixels.At(25, 50), kRed));
  EXPECT_TRUE(Near(pixels.At(75, 50), kBlue));   // the later sibling covers the overlap
  EXPECT_TRUE(Near(pixels.At(303, 350), kRed));  // the frame stays 10 wide...
  // ...inside it the centre stretches (its edge texels blend with the frame's, filtered).
  EXPECT_TRUE(Near(pixels.At(330, 350), kBlue));
  EXPECT_TRUE(Near(pixels.At(450, 303), kRed));
  EXPECT_TRUE(Near(pixels.At(450, 330), kBlue));
  EXPECT_TRUE(Near(pixels.At(596, 396), kRed));
  EXPECT_TRUE(Near(pixels.At(440, 650), kBlue));  // filled: the left half of the stretched sprite
  EXPECT_TRUE(Near(pixels.At(460, 650), kBlack));

  // A vector sprite sliced across a wide image is rasterised once, at its corners' scale.
  auto svg = std::make_shared<Sprite>(SpriteImage::FromSvgText(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40"><rect width="40" height="40" fill="#00f"/></svg>)",
      "square"));
  svg->SetBorder({10, 10, 10, 10});
  Image* wide =
      MakeImage("wide", canvas->node(), {{0, 0}, {0, 0}, {0, 0}, {700, 300}, {20, 900}}, Color{});
  wide->sprite(svg);
  wide->type(ImageType::sliced);
  const std::size_t before = RenderSystem::Device()->SpriteTexturesMade();
  EXPECT_TRUE(Near(Frame().At(370, 1050), kBlue));
  EXPECT_EQ(RenderSystem::Device()->SpriteTexturesMade(), before + 1);
}

TEST_F(CanvasTest, AScrollListClipsItsRowsToItsRectangle) {
  Canvas* canvas = MakeCanvas();
  RectTransform* rect =
      MakeRect("list", canvas->node(), {{0, 0}, {0, 0}, {0, 0}, {200, 250}, {100, 100}});
  ScrollList* list = rect->node()->AddComponent<ScrollList>();
  list->rowTemplate(std::make_shared<Template>("test/row", Json::parse(R"({"components": [
    {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "sizeDelta": [0, 100]},
    {"type": "Image", "color": [0, 1, 0, 1]}]})")));
  list->totalCount(10);
  list->Refill();
  // Beside the list, drawn after it: not clipped.
  MakeImage("after", canvas->node(), {{0, 0}, {0, 0}, {0, 0}, {50, 50}, {400, 80}}, kRedColor);

  const PixelBuffer pixels = Frame("canvas-clip.png");
  EXPECT_TRUE(Near(pixels.At(150, 105), kGreen));  // row 2, inside the list
  EXPECT_TRUE(Near(pixels.At(150, 95), kBlack));   // row 2's lower part, below the list
  EXPECT_TRUE(Near(pixels.At(425, 85), kRed));
}

TEST_F(CanvasTest, APanelTemplateWiresItsCameraListAndButtonsByName) {
  ComponentRegistry::Add<ListPanel>("ListPanel");
  Messages::Register<ListPanel>("OnClickClose", &ListPanel::OnClickClose);
  Resources::SetRoot(std::filesystem::path(TestData("engine")));
  Node* eye = Node::Create("uiCamera");
  eye->position({0, 0, -10});
  eye->AddComponent<Camera>()->orthographicSize(6.75f);
  const auto tpl = Resources::Load<Template>("ui/panel");
  ASSERT_TRUE(tpl);
  Node* ui = tpl->Instantiate();
  ASSERT_TRUE(ui);
  Script("3 down 670 1270\n4 up\n");
  const PixelBuffer pixels = Frame("canvas-panel.png");
  EXPECT_EQ(ui->GetComponent<Canvas>()->viewCamera(), eye->GetComponent<Camera>());
  ScrollList* list = ui->Find("panel/list")->GetComponent<ScrollList>();
  EXPECT_EQ(list->rows().size(), 8u);  // 950 units high, rows 130 apart
  EXPECT_EQ(list->RowNode(1)->Find("label")->GetComponent<Text>()->text(), "第2关");
  // Row 0 spans y 1030..1150 and x 50..700; its label's ink sits at its left.
  EXPECT_TRUE(Near(pixels.At(690, 1040), Rgba8{51, 51, 77, 255}));
  EXPECT_GT(BrightPixels(pixels, {70, 1035, 150, 110}), 200);
  EXPECT_EQ(BrightPixels(pixels, {300, 1035, 380, 110}), 0);
  // Row 7 (y 120..240) is cut at the list's bottom edge, y 200.
  EXPECT_TRUE(Near(pixels.At(690, 205), Rgba8{51, 51, 77, 255}));
  EXPECT_FALSE(Near(pixels.At(690, 195), Rgba8{51, 51, 77, 255}));
  Step(3);
  EXPECT_EQ(ui->Find("panel")->GetComponent<ListPanel>()->closes, 1);
}

TEST_F(CanvasTest, SpritesAndCanvasesUnderAnOverlayCanvasDrawInItsPass) {
  Canvas* overlay = MakeCanvas();
  MakeImage("back", overlay->node(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, kBlueColor);
  RectTransform* holder =
      MakeRect("role", overlay->node(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  holder->node()->localScale({100, 100, 1});  // one world unit of sprite: 100 canvas units
  auto* sprite = holder->node()->AddComponent<SpriteRenderer>();
  sprite->sprite(std::make_shared<Sprite>(SolidSprite(kGreenColor, {100, 100})));
  sprite->sortingOrder(1);
  // A canvas inside the canvas is only a part of its tree: laid out, not re-placed.
  RectTransform* inner =
      MakeRect("inner", overlay->node(), {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0}});
  inner->node()->AddComponent<Canvas>();
  MakeImage("corner", inner->node(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, kRedColor);
  const PixelBuffer pixels = Frame();
  EXPECT_TRUE(Near(pixels.At(375, 675), kGreen));
  EXPECT_TRUE(Near(pixels.At(430, 675), kBlue));
  EXPECT_TRUE(Near(pixels.At(50, 50), kRed));
  EXPECT_TRUE(Near(pixels.At(150, 150), kBlue));
}

TEST_F(CanvasTest, CameraCanvasSortsWithTheWorldAndOverlaysDrawOverEverything) {
  Node* eye = Node::Create("camera");
  eye->position({0, 0, -10});
  Camera* camera = eye->AddComponent<Camera>();
  camera->orthographicSize(6.75f);  // 100 pixels per unit on the design screen
  camera->backgroundColor(kBlackColor);

  Canvas* viewed = MakeCanvas(0.0f, "viewed");
  viewed->renderMode(CanvasRenderMode::camera);
  viewed->worldCamera(camera);
  viewed->sortingOrder(5);
  MakeImage("panel", viewed->node(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -100}, {0, 0}},
            kBlueColor);
  // World sprites: one under the canvas's order, one above it, and one that is a child of
  // the canvas with a higher order (a hero animation inside a panel).
  auto solid = [](Color c) { return std::make_shared<Sprite>(SolidSprite(c, {100, 100})); };
  Node* below = Node::Create("below");
  below->position({-1, 0, 0});
  below->AddComponent<SpriteRenderer>()->sprite(solid(kRedColor));
  Node* above = Node::Create("above");
  above->position({1, 0, 0});
  auto* aboveRenderer = above->AddComponent<SpriteRenderer>();
  aboveRenderer->sprite(solid(kGreenColor));
  aboveRenderer->sortingOrder(6);
  RectTransform* holder = MakeRect("holder", viewed->node(),
                                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 300}});
  holder->node()->localScale({100, 100, 1});
  auto* inside = holder->node()->AddComponent<SpriteRenderer>();
  inside->sprite(solid(kGreenColor));
  inside->sortingOrder(6);

  Canvas* overlay = MakeCanvas(0.0f, "overlay");
  MakeImage("tip", overlay->node(), {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0}}, kRedColor);

  const PixelBuffer pixels = Frame("canvas-camera.png");
  EXPECT_TRUE(Near(pixels.At(275, 675), kBlue));   // the red world sprite is under the panel
  EXPECT_TRUE(Near(pixels.At(475, 675), kGreen));  // the green one above it
  EXPECT_TRUE(Near(pixels.At(375, 975), kGreen));  // the sprite inside the canvas too
  EXPECT_TRUE(Near(pixels.At(20, 675), kBlack));   // outside the panel
  EXPECT_TRUE(Near(pixels.At(50, 50), kRed));      // the overlay over the camera's picture
}

}  // namespace
}  // namespace engine::test
