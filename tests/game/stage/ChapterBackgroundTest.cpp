// Each chapter's play-field background, drawn by the booted main scene on a real offscreen
// screen: no two neighbouring chapters look alike, so a player sees a new chapter begin.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/progress/Chapter.h"
#include "game/stage/Stage.h"
#include "tests/game/ui/PanelTestSupport.h"

using namespace game;

namespace {

struct Mean {
  double r = 0, g = 0, b = 0;
  double DistanceTo(const Mean& o) const {
    return std::sqrt((r - o.r) * (r - o.r) + (g - o.g) * (g - o.g) + (b - o.b) * (b - o.b));
  }
};

class ChapterBackgroundTest : public paneltest::PanelTest {
 protected:
  // The mean colour of the screen with chapter `chapter`'s background on the play field.
  static Mean Drawn(uint32_t chapter) {
    auto* bg = engine::Scene::Current().FindActive("stage")->Find("camera/bg");
    bg->GetComponent<engine::SpriteRenderer>()->sprite(Stage::ChapterBackground(chapter));
    Frames(1);
    const engine::PixelBuffer shot = engine::RenderSystem::Device()->ReadPixels();
    Mean m;
    const glm::ivec2 size = shot.Size();
    for (int y = 0; y < size.y; ++y)
      for (int x = 0; x < size.x; ++x) {
        const engine::Rgba8 p = shot.At(x, y);
        m.r += p.r;
        m.g += p.g;
        m.b += p.b;
      }
    const double n = static_cast<double>(size.x) * size.y;
    return {m.r / n, m.g / n, m.b / n};
  }
};

// Mean colours this far apart (of 441) read as other skies; the lilac and grey-lilac
// backgrounds that once sat side by side were 11 apart.
constexpr double kApart = 20;

}  // namespace

TEST_F(ChapterBackgroundTest, NeighbouringChaptersDrawBackgroundsOfOtherColours) {
  Screen({75, 135});
  Boot();
  // Only the play field: the panels over it are the same in every chapter.
  engine::Scene::Current().FindActive("ui")->SetActive(false);
  const uint32_t chapters = Chapter::Of(SettingInForce().maxStage);
  ASSERT_GE(chapters, 10u);
  std::vector<Mean> means;
  for (uint32_t c = 1; c <= chapters; ++c) {
    ASSERT_TRUE(Stage::ChapterBackground(c)) << "chapter " << c;
    means.push_back(Drawn(c));
  }
  for (size_t i = 1; i < means.size(); ++i)
    EXPECT_GE(means[i].DistanceTo(means[i - 1]), kApart)
        << "chapters " << i << " and " << i + 1 << " look alike";
}
